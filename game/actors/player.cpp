/*
 * Moves the hero and decides how a level ends for him. StartMove and StartMoveTarget only record a
 * speed, a direction or target and a flag, each clearing the other's flag; Update acts on them for
 * a hero without a body, FixedUpdate for one with a body. The deaths by cause play their own sound
 * and animation and then meet in Dead, which reports Lose to the GameController. Space doors and
 * break holes reach him through static hooks joined in Start and left in OnDisable, and their pull
 * is a target move with gravity off. Awake has to come first, since it finds the components the
 * rest reads.
 */
#include "game/actors/player.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/effector2d.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "game/actors/player_animation.h"
#include "game/actors/player_level.h"
#include "game/core/game_controller.h"
#include "game/foundation/audio_manager.h"
#include "game/items/break_hole_item.h"
#include "game/items/door_space_item.h"

namespace game {

namespace Log = engine::Log;
using engine::Vec2;

namespace {
float Dot(Vec2 a, Vec2 b) { return Vec2::Dot(a, b); }
float Length(Vec2 a) { return a.Length(); }
// Gives 0 when there is no runtime; steps scaled by it then come to nothing, and FixedUpdate skips
// its division by dt.
float FrameTime() {
  engine::Runtime* rt = engine::Runtime::Current();
  return rt ? static_cast<float>(rt->clock.DeltaTime()) : 0.f;
}
}  // namespace

// --- created, started, disabled ---------------------------------------------------

void Player::Awake() {
  playerAnimation = myAnimation.Get() ? myAnimation.Get() : GetComponent<PlayerAnimation>();
  if (!playerLevel) playerLevel = GetComponent<PlayerLevel>();
  rigidbody = GetComponent<engine::Rigidbody2D>();
  platformEffector = GetComponent<engine::PlatformEffector2D>();
  // A starting direction, in force until StartMove picks one along the same axis.
  moveDirection = transform().Right();
}

void Player::Start() {
  // The collider mask stays off during play; WinAction and Dead switch it on.
  SetPlatformEffector(false);
  // The ids are kept because OnDisable needs them to take these lambdas, which capture this, off
  // the static hooks.
  doorHandler_ = DoorSpaceItem::OnChangedState.Add(
      this, [this](bool isOpen, engine::Transform* door) { DoorSpaceChanged(isOpen, door); });
  holeHandler_ = BreakHoleItem::OnChangedState.Add(
      this, [this](bool isBreak, BreakHoleItem* hole) { BreakHoleChanged(isBreak, hole); });
}

void Player::OnDisable() {
  DoorSpaceItem::OnChangedState.Remove(doorHandler_);
  BreakHoleItem::OnChangedState.Remove(holeHandler_);
  doorHandler_ = holeHandler_ = 0;
}

// --- every frame ---------------------------------------------------------------------

void Player::Update() {
  float dt = FrameTime();
  if (isMoveTarget && !isMove) {
    TimeSoundRun(dt);
    // Without a body the hero is moved here; with one, in the fixed step.
    if (!rigidbody) {
      engine::SceneObject* t = target.Get();
      if (!t) {
        isMoveTarget = false;
      } else {
        engine::Vec3 p = transform().Position();
        engine::Vec3 goal = t->transform.Position();
        // MoveTowards doesn't pass the goal: at speed 2 and dt 0.02 a step covers up to 0.04
        // units, and the last, shorter one lands on the goal and ends the move.
        Vec2 next = engine::MoveTowards(Vec2{p.x, p.y}, Vec2{goal.x, goal.y}, speed * dt);
        transform().SetPosition(engine::Vec3{next, 0});
        if (Length(Vec2{goal.x, goal.y} - next) < 0.001f) isMoveTarget = false;
      }
    }
  }
  // Death ends a run, but the target move above doesn't test isDead, so a pull goes on drawing a
  // dead hero.
  if (!isDead && isMove && !isMoveTarget) {
    TimeSoundRun(dt);
    if (!rigidbody) transform().Translate(engine::Vec3{moveDirection * (speed * dt), 0});
  }
  if (!checkOnGround) return;
  engine::Vec3 p = transform().Position();
  Vec2 origin = Vec2{p.x, p.y} + raycastGroundOffset;
  onGround = static_cast<bool>(engine::Physics2D::Raycast(origin, Vec2{0, -1}, groundDistance, groundLayerMask));
  AudioManager* audio = AudioManager::Instance();
  // isFrighten holds the last reaction, so the sound loop and animation change only when the
  // ground is lost or found again, not on every frame. It starts false, so a hero who begins on
  // the ground triggers nothing.
  if (onGround && isFrighten) {
    isFrighten = false;
    if (audio) audio->StopSoundLoop();
    if (playerAnimation) playerAnimation->PlayIdle();
  } else if (!onGround && !isFrighten) {
    isFrighten = true;
    if (audio && frightenClip) audio->PlaySoundLoop(frightenClip, 1, 0);
    if (playerAnimation) playerAnimation->PlayFrighten();
  }
}

// The run and the target move drive the body's velocity, so walls, floors and
// contacts act on the hero as on any other body.
void Player::FixedUpdate() {
  engine::Rigidbody2D* rb = rigidbody.Get();
  if (!rb) return;
  float dt = FrameTime();
  Vec2 v = rb->Velocity();
  Vec2 drive;
  bool targetMove = false;
  if (isMoveTarget && !isMove) {
    engine::SceneObject* t = target.Get();
    if (!t) {
      isMoveTarget = false;
    } else {
      engine::Vec3 goal3 = t->transform.Position();
      Vec2 delta = Vec2{goal3.x, goal3.y} - rb->Position();
      float dist = Length(delta);
      if (dist < 0.001f) {
        isMoveTarget = false;
      } else if (dt > 0) {
        // Capping the step at the remaining distance keeps the body from overshooting. With speed
        // 2, dt 0.02 and dist 0.03 the step is 0.03 and the velocity 1.5; from farther away it is
        // the full 2.
        float step = std::min(speed * dt, dist);
        drive = delta * (step / dist / dt);
        targetMove = true;
      }
      engine::Vec3 p = transform().Position();
      if (p.z != 0) transform().localPosition.z -= p.z;
    }
  }
  // Reached with targetMove false on arrival too; drive then stays zero and the last branch below
  // cancels the pull.
  if (!targetMove && !isDead && isMove && !isMoveTarget) drive = moveDirection * speed;

  if (targetMove) {
    // being drawn in: the pull alone moves the hero
    rb->SetVelocity(drive);
  } else if (drive.x != 0 || drive.y != 0) {
    float len = Length(drive);
    // Only the velocity along the drive is replaced, so falling carries on during a run: v (1, -3)
    // with drive (2, 0) loses its 1 along x and becomes (2, -3).
    Vec2 d = drive * (1 / len);
    rb->SetVelocity(v - d * Dot(v, d) + drive);
  } else if (driveVelocity_.x != 0 || driveVelocity_.y != 0) {
    // the drive just ended: take back what it gave
    float len = Length(driveVelocity_);
    // Whatever is left along the old drive goes and the rest stays: (1.5, -3) after a drive of (2,
    // 0) becomes (0, -3).
    Vec2 d = driveVelocity_ * (1 / len);
    rb->SetVelocity(v - d * Dot(v, d));
  }
  // Storing a zero drive makes the cancelling above happen once; later idle steps leave the
  // velocity to other forces.
  driveVelocity_ = drive;
}

// Collects run time and plays the clip when it reaches delaySoundRun, then counts from 0 again.
// With a delay of 0.5 and frames of 0.2 the sound comes on every third frame. Stopping doesn't
// clear the count, so the next run continues it.
void Player::TimeSoundRun(float dt) {
  if (!runClip || !isMove) return;
  timeSoundRun += dt;
  if (timeSoundRun < delaySoundRun) return;
  timeSoundRun = 0;
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(runClip, 1);
}

// --- body ------------------------------------------------------------------------------

void Player::FlipX() { transform().localScale.x = -transform().localScale.x; }

void Player::LockPosition() {
  // Assigns the whole constraint set, replacing flags set elsewhere. Rotation stays frozen here
  // and in UnLockPosition.
  if (engine::Rigidbody2D* rb = rigidbody.Get())
    rb->constraints = engine::RigidbodyConstraints2D::FreezePosition | engine::RigidbodyConstraints2D::FreezeRotation;
}

void Player::UnLockPosition() {
  if (engine::Rigidbody2D* rb = rigidbody.Get()) rb->constraints = engine::RigidbodyConstraints2D::FreezeRotation;
}

void Player::SetGravityScale(float scale) {
  if (engine::Rigidbody2D* rb = rigidbody.Get()) rb->gravityScale = scale;
}
void Player::OnGravity() { SetGravityScale(1); }
void Player::OffGravity() { SetGravityScale(0); }

void Player::SetPlatformEffector(bool _state) {
  engine::PlatformEffector2D* e = platformEffector.Get();
  if (!e) return;
  // The mask is chosen at the moment of the call, so isDead must already be up to date.
  if (_state) e->colliderMask = isDead ? loseLayerMask : winLayerMask;
  e->useColliderMask = _state;
}

// --- moves -------------------------------------------------------------------------------

void Player::StartMove(float _speed, DIRECTION _dir) {
  if (isDead) return;
  speed = _speed;
  Vec2 right = transform().Right();
  // Facing is the sign of localScale.x. Flipping only when it disagrees with the direction lets
  // repeated calls for the same side leave him as he is.
  float sx = transform().localScale.x;
  if (_dir == DIRECTION::Left) {
    moveDirection = right * -1.f;
    if (sx > 0) FlipX();
  } else {
    moveDirection = right;
    if (sx < 0) FlipX();
  }
  // With both flags set, neither Update nor FixedUpdate would move him, so the target move has to
  // end first.
  StopMoveTarget();
  isMove = true;
}

void Player::StopMove() { isMove = false; }

// The target's position is read again at each step, so a moving target is followed. A null target
// is stored as null, and the next step that looks it up ends the move.
void Player::StartMoveTarget(float _speed, engine::Transform* _target) {
  speed = _speed;
  target = _target ? &_target->Owner() : nullptr;
  StopMove();
  isMoveTarget = true;
}

void Player::StopMoveTarget() { isMoveTarget = false; }

void Player::CheckFaceToEnemy(engine::Transform* enemy) {
  if (!enemy) return;
  float sx = transform().localScale.x;
  float dx = enemy->Position().x - transform().Position().x;
  // With scale 1, the hero at x 5 and the enemy at x 3, dx is -2 and he flips. An equal x leaves
  // him as he is.
  if ((sx < 0 && dx > 0) || (sx > 0 && dx < 0)) FlipX();
}

// --- mask and weapons ----------------------------------------------------------------------

void Player::OnFaceMask() {
  PlayerAnimation* anim = playerAnimation.Get();
  if (!anim || isOnFaceMask) return;
  // From here on ToxicSmokeDead returns without effect.
  isOnFaceMask = true;
  anim->SetNormalFaceMaskSkin();
  anim->PlayOnFaceMask();
}

void Player::OnWeapon(AttackType _type) {
  GameController* gc = GameController::Instance();
  // One weapon is accepted, and only during Play. Once isOnWeapon is set, NormalDead and
  // ZombileDead do nothing.
  if (isOnWeapon || !gc || gc->GetGameState() != GameState::Play) return;
  StopMove();
  PlayerAnimation* anim = playerAnimation.Get();
  // During a pull the target move and the current animation are left running; otherwise he halts
  // and idles.
  if (!isHale) {
    StopMoveTarget();
    if (anim) anim->PlayIdle();
    Log::Info("ON HERE----------");
  }
  isOnWeapon = true;
  attackType = _type;
  if (!anim) {
    // The hook fires without an animation component too, so listeners learn of the bat either way.
    if (_type == AttackType::BaseballBat) EquippedBaseBallBat.Fire();
    return;
  }
  switch (_type) {
    case AttackType::WoodenStick: anim->SetWeaponWoodenStickSkin(); break;
    case AttackType::BaseballBat:
      anim->SetNormalBaseballBatWeaponSkin();
      EquippedBaseBallBat.Fire();
      break;
    default: anim->SetNormalSwordWeaponSkin(); break;
  }
}

// --- win ------------------------------------------------------------------------------------

void Player::WinAction() {
  if (isDead) return;
  StopMove();
  if (PlayerAnimation* anim = playerAnimation.Get()) anim->PlayWin();
  SetPlatformEffector(true);
  AudioManager* audio = AudioManager::Instance();
  if (audio && firstWinClip) audio->PlaySound(firstWinClip, 1);
  if (!lstWinClip.empty()) StartRoutine(IEWinSound());
}

engine::Routine Player::IEWinSound() {
  co_await engine::WaitForSeconds{1};
  AudioManager* audio = AudioManager::Instance();
  // A second has passed since WinAction tested the list, so it is tested again before an index is
  // drawn from it.
  if (!audio || lstWinClip.empty()) co_return;
  audio->PlaySound(lstWinClip[engine::Random::Range(0, static_cast<int>(lstWinClip.size()))], 1);
}

// --- deaths -------------------------------------------------------------------------------------

void Player::PlayDeadSound(const engine::AudioClip& clip) {
  AudioManager* audio = AudioManager::Instance();
  if (audio && clip) audio->PlaySound(clip, 1);
}

void Player::NormalDead() {
  if (isOnWeapon) return;
  PlayDeadSound(deadNormalClip);
  if (PlayerAnimation* anim = playerAnimation.Get()) anim->Lose();
  Dead();
}

void Player::FireDead() {
  PlayDeadSound(deadFireClip);
  if (PlayerAnimation* anim = playerAnimation.Get()) anim->LoseFire();
  Dead();
}

void Player::ItemDead() {
  PlayDeadSound(deadItemClip);
  if (PlayerAnimation* anim = playerAnimation.Get()) anim->LoseItem();
  Dead();
}

void Player::ZombileDead() {
  if (isOnWeapon) return;
  PlayDeadSound(deadToxicClip);
  if (PlayerAnimation* anim = playerAnimation.Get()) anim->LoseZombie();
  Dead();
}

void Player::ToxicSmokeDead() {
  if (isOnFaceMask) return;
  PlayDeadSound(deadToxicClip);
  if (PlayerAnimation* anim = playerAnimation.Get()) anim->LoseZombie();
  Dead();
}

void Player::ShockWaveDead() {
  PlayDeadSound(deadShockWaveClip);
  if (PlayerAnimation* anim = playerAnimation.Get()) anim->LoseShockwave();
  Dead();
}

void Player::GirlDead() {
  PlayDeadSound(deadGirlClip);
  if (PlayerAnimation* anim = playerAnimation.Get()) anim->LoseGirlDead();
  Dead();
}

void Player::DoorSpaceDead() {
  if (isSwallowed_) return;
  isSwallowed_ = true;
  // The callback finds the hero through a Ref instead of a captured this, and skips Dead if it no
  // longer resolves. Until the shrinking ends isDead stays false; isSwallowed_ marks that time and
  // blocks a second tween.
  engine::Ref<Player> self(this);
  engine::Tweens::Scale(transform(), 0.f, 0.25f)->SetEase(engine::Ease::Linear)->OnComplete([self] {
    if (Player* p = self.Get()) p->Dead();
  });
}

void Player::Dead() {
  // Set before SetPlatformEffector, which would otherwise pick the win mask.
  isDead = true;
  isHale = false;
  SetPlatformEffector(true);
  StopMove();
  if (GameController* gc = GameController::Instance()) gc->SetGameState(GameState::Lose);
}

// --- doors and holes ----------------------------------------------------------------------------

void Player::DoorSpaceChanged(bool isOpen, engine::Transform* door) {
  if (isDead) return;
  isHale = isOpen;
  // Read by BreakHoleChanged, so that the closing of the last hole doesn't end the pull of an open
  // door.
  isDoorSpaceOpen = isOpen;
  PlayerAnimation* anim = playerAnimation.Get();
  if (isOpen) {
    StopMove();
    OffGravity();
    if (anim) anim->PlayFrighten();
    StartMoveTarget(2, door);
  } else {
    OnGravity();
    if (anim) anim->PlayIdle();
    if (isMoveTarget) StopMoveTarget();
  }
}

void Player::BreakHoleChanged(bool isBreak, BreakHoleItem* hole) {
  if (!hole) return;
  PlayerAnimation* anim = playerAnimation.Get();
  if (isBreak) {
    lstBreakHole.push_back(engine::Ref<BreakHoleItem>(hole));
    // Highest ID first, with dead references last: 3, 7, 5 becomes 7, 5, 3. The front is the hole
    // to turn to when another closes.
    std::stable_sort(lstBreakHole.begin(), lstBreakHole.end(), [](const auto& a, const auto& b) {
      BreakHoleItem* x = a.Get();
      BreakHoleItem* y = b.Get();
      return (x ? x->ID() : INT32_MIN) > (y ? y->ID() : INT32_MIN);
    });
    isHale = true;
    OffGravity();
    engine::SceneObject* t = hole->target.Get();
    // The newest hole takes over the pull at once, whatever its ID.
    StartMoveTarget(2.5f, t ? &t->transform : nullptr);
    if (anim) anim->PlayFrighten();
    countBreakHole += 1;
    return;
  }
  // a hole that never drew the hero (opened before it came) leaves it alone
  auto known = std::find_if(lstBreakHole.begin(), lstBreakHole.end(), [hole](const auto& r) { return r.Get() == hole; });
  if (known == lstBreakHole.end()) return;
  countBreakHole -= 1;
  // References to holes that are gone leave as well, so the front entry below is a live one.
  std::erase_if(lstBreakHole, [hole](const auto& r) { return !r.Get() || r.Get() == hole; });
  if (isDead) {
    BreakHoleItem::OnChangedState.Remove(holeHandler_);
    holeHandler_ = 0;
    for (engine::Collider2D* c : gameObject().GetComponentsInChildren<engine::Collider2D>(true)) c->SetEnabled(false);
    return;
  }
  if (lstBreakHole.empty()) {
    if (isMoveTarget && !isDoorSpaceOpen) {
      if (anim) anim->PlayIdle();
      isHale = false;
      OnGravity();
      StopMoveTarget();
    }
  } else if (BreakHoleItem* first = lstBreakHole.front().Get()) {
    // Other holes are still open, so only the target changes; speed, gravity and isHale stay as
    // they were.
    target = first->target;
  }
}

PINFOLD_COMPONENT(Player);

}  // namespace game
