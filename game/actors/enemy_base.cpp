/*
 * Carries an enemy from ready to dead through a few shared flags. Update or FixedUpdate, depending
 * on the body, runs Move for the walk and MoveTarget for the pull, which isMove and isMoveTarget
 * switch on. Contacts are filtered by layer and tag, then handed to the hooks that kinds override
 * to strike. TakeDamage tests the hit zone, runs the handler of the cause and finishes with
 * SetDead; Init makes the enemy ready again. Door and hole events take over the pull and the
 * gravity.
 */
#include "game/actors/enemy_base.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/contact.h"
#include "engine/physics/effector2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "game/actors/enemy_animation_base.h"
#include "game/actors/player.h"
#include "game/core/game_controller.h"
#include "game/foundation/audio_manager.h"
#include "game/items/break_hole_item.h"
#include "game/items/door_space_item.h"
#include "game/items/target_pull.h"

namespace game {

namespace Log = engine::Log;
using engine::Vec2;

namespace {
bool TagIn(const std::vector<std::string>& tags, const engine::SceneObject* o) {
  // A null object has no tag, so it is in no list.
  if (!o) return false;
  return std::find(tags.begin(), tags.end(), o->tag) != tags.end();
}
float WorldY(const engine::SceneObject& o) { return o.transform.Position().y; }
}  // namespace

// --- created, every frame ---------------------------------------------------------

void EnemyBase::Awake() {
  // a template names no animation component: the object's own is meant
  if (!myAnimBase) myAnimBase = GetComponent<EnemyAnimationBase>();
  platformEffector = GetComponent<engine::PlatformEffector2D>();
  rig2D = GetComponent<engine::Rigidbody2D>();
  // The first trigger collider found is the one SetColliderTrigger switches; the enemy's other
  // colliders are not touched by it.
  for (engine::Collider2D* c : gameObject().GetComponents<engine::Collider2D>()) {
    if (c->isTrigger) {
      myTriggerCollider = c;
      break;
    }
  }
}

void EnemyBase::Update() {
  // FixedUpdate tests the same condition the other way round, so the enemy is not moved by both.
  if (MovesByBody()) return;
  Move();
  MoveTarget();
}

// With a dynamic body the walk and the pull drive its velocity, so floors and
// walls act on the enemy as on any other body.
void EnemyBase::FixedUpdate() {
  if (!MovesByBody()) return;
  Move();
  MoveTarget();
}

bool EnemyBase::MovesByBody() const { return TargetPull::ByBody(rig2D.Get()); }

EnemyAnimationBase* EnemyBase::Anim() const { return myAnimBase.Get(); }

void EnemyBase::PlaySound(const engine::AudioClip& clip) const {
  if (!clip) return;
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(clip, 1);
}

// --- damage ---------------------------------------------------------------------------

void EnemyBase::TakeDamage(DeadType _deadType, engine::SceneObject* _Instigator, const engine::AudioClip& _clip) {
  // Once dead, the enemy ignores further blows until Init clears the flag.
  if (isDead) return;
  if (!CheckHitAttack(_Instigator)) {
    Log::Info("KHONG THE HANH DONG");
    return;
  }
  if (_clip) PlaySound(_clip);
  OnEnemyDie.Fire();
  // Set before the death handler and SetDead run, so an Attack, StartMove or StopAttack reached
  // from them does nothing in this class.
  isDead = true;
  // Some causes share a death: MineTrap burns like Fire, and WaterElectric shocks like ShockWave.
  // Zombie and Enemy have no case of their own and end in DeadNormal.
  switch (_deadType) {
    case DeadType::Fire:
    case DeadType::MineTrap: DeadFire(); break;
    case DeadType::WaterElectric:
    case DeadType::ShockWave: DeadShockWave(); break;
    case DeadType::Stone: DeadStone(); break;
    case DeadType::Player: DeadPlayer(); break;
    case DeadType::ToxicSmoke: DeadToxicSmoke(); break;
    case DeadType::Trap: DeadTrap(); break;
    case DeadType::DoorSpace: DeadDoorSpace(); break;
    default: DeadNormal(); break;
  }
  SetDead();
}

// --- ready, triggers, effector --------------------------------------------------------

void EnemyBase::Init() {
  // An attack routine still waiting from before sees a changed serial when it wakes, and gives up.
  ++attackSerial_;
  isAttack = false;
  isDead = false;
  if (EnemyAnimationBase* a = Anim()) a->PlayIdle();
  // This and the next call undo what SetDead did to the effector and the trigger collider.
  OffPlatformEffector();
  SetColliderTrigger(true);
}

void EnemyBase::SetColliderTrigger(bool _isActive) {
  if (engine::Collider2D* c = myTriggerCollider.Get()) c->SetEnabled(_isActive);
}

void EnemyBase::OnPlatformEffector() {
  if (engine::PlatformEffector2D* e = platformEffector.Get()) e->useColliderMask = true;
}

void EnemyBase::OffPlatformEffector() {
  if (engine::PlatformEffector2D* e = platformEffector.Get()) e->useColliderMask = false;
}

// --- the attack cycle -----------------------------------------------------------------

void EnemyBase::Attack(float _speed, ATTACKDIRECTION _direction, float _durationStop, float _delayAttack) {
  // A running attack is not replaced: isAttack holds until StopAttack, Init or SetIsAttack clears
  // it.
  if (isDead || isAttack) return;
  speed = _speed;
  attackDirection = _direction;
  durationAttackStop = _durationStop;
  delayAttack = _delayAttack;
  isAttack = true;
  // The bump has to come before the routine starts, because IEAttack copies the serial as its own.
  ++attackSerial_;
  StartRoutine(IEAttack());
}

void EnemyBase::MoveOnStory(float _speed, ATTACKDIRECTION _direction, float _durationStop, float _delayAttack) {
  speed = _speed;
  attackDirection = _direction;
  durationAttackStop = _durationStop;
  delayAttack = _delayAttack;
  // Walks at once, without IEAttack's delay or timed stop, and the story flag leaves the current
  // animation alone.
  StartMove(_speed, true);
}

// With a delay of 1 and a stop duration of 2, the walk starts after 1 second and ends after 3. A
// duration of 0 or less sets no end, and the walk lasts until something else stops it.
engine::Routine EnemyBase::IEAttack() {
  uint64_t serial = attackSerial_;
  co_await engine::WaitForSeconds{delayAttack};
  // an attack stopped (or restarted) during the wait is over
  if (serial != attackSerial_) co_return;
  StartMove(speed, false);
  if (durationAttackStop <= 0) co_return;
  co_await engine::WaitForSeconds{durationAttackStop};
  if (serial != attackSerial_) co_return;
  StopAttack();
}

void EnemyBase::StopAttack() {
  if (isDead) return;
  // Cancels the waiting routine in either of its waits, before the walk or during it.
  ++attackSerial_;
  isMove = false;
  isAttack = false;
  if (EnemyAnimationBase* a = Anim()) a->PlayIdle();
}

// --- walking ----------------------------------------------------------------------------

void EnemyBase::StartMove(float _speed, bool _isStory) {
  if (isDead) return;
  speed = _speed;
  if (!_isStory)
    if (EnemyAnimationBase* a = Anim()) a->PlayWalk();
  // These hooks only prepare the look: here Left and Right mirror the sprite and the others do
  // nothing. The motion itself comes from Move, which reads attackDirection again.
  switch (attackDirection) {
    case ATTACKDIRECTION::Up: MoveUp(); break;
    case ATTACKDIRECTION::Down: MoveDown(); break;
    case ATTACKDIRECTION::Left: MoveLeft(); break;
    case ATTACKDIRECTION::Right: MoveRight(); break;
    default: MoveDefault(); break;
  }
  // Comes after the hook, so a StopMove called inside a hook does not prevent the walk.
  isMove = true;
}

void EnemyBase::MoveRight() {
  engine::Vec3& s = transform().localScale;
  // Flips only on the wrong sign, so repeated calls are harmless and the size is kept: -2 becomes
  // 2, and 2 stays 2.
  if (!(s.x > 0)) s.x = -s.x;
}

void EnemyBase::MoveLeft() {
  engine::Vec3& s = transform().localScale;
  if (!(s.x < 0)) s.x = -s.x;
}

// Ends the walk alone; a pull under isMoveTarget goes on.
void EnemyBase::StopMove() { isMove = false; }

void EnemyBase::Move() {
  Vec2 dir;
  // A dead or standing enemy keeps a zero direction but does not return here, since the body
  // branch must still take back the velocity of the last walk.
  if (!isDead && isMove) {
    // The directions are the transform's own axes, so a rotated enemy walks along its slant.
    switch (attackDirection) {
      case ATTACKDIRECTION::Up: dir = transform().Up(); break;
      case ATTACKDIRECTION::Down: dir = -transform().Up(); break;
      case ATTACKDIRECTION::Left: dir = -transform().Right(); break;
      default: dir = transform().Right(); break;
    }
  }
  Vec2 drive = dir * speed;
  engine::Rigidbody2D* rb = rig2D.Get();
  if (!MovesByBody()) {
    // Speed is in units per second: speed 3 over a step of 0.02 seconds moves 0.06.
    transform().Translate(engine::Vec3{drive * TargetPull::DeltaTime(), 0});
    return;
  }
  // a pull carries the body alone
  if (isMoveTarget) {
    // The walk's share is forgotten, not subtracted, as a later subtraction would cut into the
    // velocity of the pull.
    walkVelocity_ = {};
    return;
  }
  Vec2 v = rb->Velocity();
  if (drive.x != 0 || drive.y != 0) {
    Vec2 d = drive / drive.Length();
    // Replaces only the part of the velocity that lies along the walk, so falling and sideways
    // pushes survive. With v (1, -5), d (1, 0) and drive (3, 0) the dot product is 1, and the
    // result is (1, -5) - (1, 0) + (3, 0) = (3, -5).
    rb->SetVelocity(v - d * Vec2::Dot(v, d) + drive);
  } else if (walkVelocity_.x != 0 || walkVelocity_.y != 0) {
    // the walk just ended: take back what it gave
    Vec2 d = walkVelocity_ / walkVelocity_.Length();
    // From v (3, -5) and a last walk of (3, 0) this leaves (0, -5). walkVelocity_ then becomes
    // zero, so it happens in one step only and later pushes along that line are left alone.
    rb->SetVelocity(v - d * Vec2::Dot(v, d));
  }
  walkVelocity_ = drive;
}

// Changes the target without switching the pull on.
void EnemyBase::SetTargetMove(engine::Transform* _target) { targetMove = _target ? &_target->Owner() : nullptr; }

// --- the pull toward a target ----------------------------------------------------------

void EnemyBase::StartMoveTarget(engine::Transform* _target, float _speed) {
  // The walk must end first, or an enemy without a driven body would be moved twice a frame. Walk
  // and pull share the speed field, so whichever starts last sets it.
  StopMove();
  targetMove = _target ? &_target->Owner() : nullptr;
  isMoveTarget = true;
  speed = _speed;
}

// Runs even when the enemy is dead: a dead body still drifts into a hole.
void EnemyBase::MoveTarget() {
  if (!isMoveTarget) return;
  engine::SceneObject* t = targetMove.Get();
  if (!t) {
    // the target is gone: nothing to be pulled toward
    isMoveTarget = false;
    TargetPull::Halt(rig2D.Get());
    return;
  }
  // Read anew at each step, so a moving target is followed.
  engine::Vec3 goal = t->transform.Position();
  if (TargetPull::Step(transform(), rig2D.Get(), Vec2{goal.x, goal.y}, speed, TargetPull::DeltaTime()))
    isMoveTarget = false;
}

void EnemyBase::SetGravityScale(float _scale) {
  if (engine::Rigidbody2D* rb = rig2D.Get()) rb->gravityScale = _scale;
}

// --- contacts ---------------------------------------------------------------------------

void EnemyBase::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!isTrigger || isDead || !other) return;
  engine::SceneObject& o = other->gameObject();
  // The mask admits whole layers, and the tag list then exempts single kinds of object within
  // them.
  if (!InLayerMask(attackLayerMask, &o) || CheckNotAttack(&o)) return;
  Log::Info("=================> This: " + name() + "/ Collider: " + o.name);
  StopMove();
  if (EnemyAnimationBase* a = Anim()) a->PlayAttack();
  // The victim is picked now but struck timeDelayAttack seconds later; the routine checks the Ref
  // again at that point.
  StartRoutine(IEStartAttack(engine::Ref<engine::Collider2D>(other)));
}

engine::Routine EnemyBase::IEStartAttack(engine::Ref<engine::Collider2D> _collider) {
  co_await engine::WaitForSeconds{timeDelayAttack};
  engine::Collider2D* c = _collider.Get();
  // the victim may be gone, and a dead enemy strikes no one
  if (!c || isDead) co_return;
  // The attack sound belongs to victims that can take damage; others go silently to OnCollider,
  // which is empty here.
  if (CanTakeDamage* target = DamageBehind(c)) {
    PlaySound(attackClip);
    OnTriggerCanTakeDamage(c, target);
  } else {
    OnCollider(c);
  }
}

// Deals no damage itself: a kind that strikes overrides this hook or its collision twin.
void EnemyBase::OnTriggerCanTakeDamage(engine::Collider2D*, CanTakeDamage*) { StopMove(); }

void EnemyBase::OnCollisionEnter2D(const engine::Collision2D& collision) {
  // Unlike a trigger touch, a collision strikes at once, with no delay and no attack animation
  // from here. It needs isCollision, which is off by default.
  if (!isCollision || isDead || !collision.gameObject) return;
  engine::SceneObject* o = collision.gameObject;
  if (!InLayerMask(attackLayerMask, o) || CheckNotAttack(o)) return;
  if (CanTakeDamage* target = FindCanTakeDamage(o)) {
    PlaySound(attackClip);
    OnCollisionCanTakeDamage(collision, target);
  } else {
    OnCollision(collision);
  }
}

void EnemyBase::OnCollisionCanTakeDamage(const engine::Collision2D&, CanTakeDamage*) { StopMove(); }

bool EnemyBase::CheckNotAttack(const engine::SceneObject* _object) const { return TagIn(lstNotAttackTag, _object); }

// --- hit zones and death ------------------------------------------------------------------

bool EnemyBase::CheckInstigatorTagNotCheckHit(const engine::SceneObject* _instigator) const {
  return TagIn(lstInstigatorTagNotCheckHit, _instigator);
}

bool EnemyBase::CheckHitAttack(const engine::SceneObject* _instigator) const {
  // Exempt tags come first, so such an instigator hits from any height.
  if (CheckInstigatorTagNotCheckHit(_instigator)) return true;
  // Without a top zone, or an instigator to measure, isAllHit alone decides.
  if (!isTopHit || !_instigator) return isAllHit;
  float y = WorldY(gameObject());
  float iy = WorldY(*_instigator);
  // Each offset is added to the line before it, so lower lines need negative offsets. With both
  // zone flags on, y = 2 and offsets 1, -0.5 and -0.5, the lines are 3, 2.5 and 2. An instigator
  // at 3.2, 2.7 or 1.8 hits, while one at 2.2 hits only if isAllHit is set.
  float top = y + offsetTopHit;
  if (iy > top) return true;
  if (!isMiddleHit) return isAllHit;
  float middle = top + offsetMiddleHit;
  if (iy >= middle) return true;
  float bottom = middle + offsetBottomHit;
  return isAllHit || iy < bottom;
}

void EnemyBase::SetDead() {
  PlaySound(deadClip);
  StopMove();
  OnPlatformEffector();
  SetColliderTrigger(false);
  GameController* gc = GameController::Instance();
  Player* hero = gc ? gc->player.Get() : nullptr;
  // A death may complete the level, so the win check is raised unless the hero is known to be
  // dead; a missing controller or hero does not hold it back.
  if (!hero || !hero->IsDead()) GameController::CheckWin.Fire();
}

// The cause handlers only show the death. TakeDamage calls SetDead after them, so an override need
// not repeat the state changes.
void EnemyBase::DeadFire() {
  if (EnemyAnimationBase* a = Anim()) a->PlayDeadFire();
}
void EnemyBase::DeadShockWave() {
  if (EnemyAnimationBase* a = Anim()) a->PlayDeadShockWave();
}
void EnemyBase::DeadStone() {
  Log::Info("===============> Take damage stone");
  if (EnemyAnimationBase* a = Anim()) a->PlayDeadStone();
}
void EnemyBase::DeadPlayer() {
  if (EnemyAnimationBase* a = Anim()) a->PlayDeadPlayer();
}
void EnemyBase::DeadToxicSmoke() {
  if (EnemyAnimationBase* a = Anim()) a->PlayDeadToxicSmoke();
}
void EnemyBase::DeadTrap() {
  if (EnemyAnimationBase* a = Anim()) a->PlayDeadTrap();
}
void EnemyBase::DeadNormal() {
  if (EnemyAnimationBase* a = Anim()) a->PlayDeadNormal();
}
// No animation: the enemy shrinks into the door.
void EnemyBase::DeadDoorSpace() { engine::Tweens::Scale(transform(), 0.f, 0.3f)->SetEase(engine::Ease::Linear); }

// --- doors and holes -----------------------------------------------------------------------

void EnemyBase::ListenDoorSpace() {
  // A nonzero handle means the handler is bound; adding it twice would run it twice per event.
  if (doorHandler_) return;
  doorHandler_ = DoorSpaceItem::OnChangedState.Add(
      this, [this](bool isOpen, engine::Transform* door) { OnDoorChangeState(isOpen, door); });
}

void EnemyBase::ListenBreakHole() {
  if (holeHandler_) return;
  holeHandler_ = BreakHoleItem::OnChangedState.Add(
      this, [this](bool isBreak, BreakHoleItem* hole) { OnBreakItemChange(isBreak, hole); });
}

void EnemyBase::OnDoorChangeState(bool _isOpen, engine::Transform* _targetDoor) {
  // Doors do not affect the dead, but a pull begun in life goes on, as MoveTarget does not test
  // isDead.
  if (isDead) return;
  isInHale = _isOpen;
  if (_isOpen) {
    // Gravity would otherwise drag the enemy off the line to the door.
    SetGravityScale(0);
    StopMove();
    targetMove = _targetDoor ? &_targetDoor->Owner() : nullptr;
    isMoveTarget = true;
    speed = 3;
  } else {
    SetGravityScale(1);
    if (EnemyAnimationBase* a = Anim()) a->PlayIdle();
    isMoveTarget = false;
    TargetPull::Halt(rig2D.Get());
  }
}

void EnemyBase::OnBreakItemChange(bool _isBreak, BreakHoleItem* _item) {
  if (!_item) return;
  if (_isBreak) {
    lstBreakHole.push_back(engine::Ref<BreakHoleItem>(_item));
    // Destroyed holes count as INT32_MAX and sink to the end, which keeps the lowest living ID in
    // front: 7, gone, 2 becomes 2, 7, gone.
    std::stable_sort(lstBreakHole.begin(), lstBreakHole.end(), [](const auto& a, const auto& b) {
      BreakHoleItem* x = a.Get();
      BreakHoleItem* y = b.Get();
      return (x ? x->ID() : INT32_MAX) < (y ? y->ID() : INT32_MAX);
    });
    // There is no isDead test on this path, so an opening hole draws dead enemies too.
    SetGravityScale(0);
    StopMove();
    // the newest hole is the target, whatever the order
    targetMove = _item->target;
    isMoveTarget = true;
    speed = 3;
    countBreakHole += 1;
    return;
  }
  // a hole that never pulled this enemy (opened before it listened) changes nothing
  auto known = std::find_if(lstBreakHole.begin(), lstBreakHole.end(), [_item](const auto& r) { return r.Get() == _item; });
  if (known == lstBreakHole.end()) return;
  countBreakHole -= 1;
  std::erase_if(lstBreakHole, [_item](const auto& r) { return !r.Get() || r.Get() == _item; });
  // For a dead enemy this is the last hole event: it stops listening and loses its colliders.
  // isMoveTarget is left as it is, so a running pull carries the body on.
  if (isDead) {
    BreakHoleItem::OnChangedState.Remove(holeHandler_);
    holeHandler_ = 0;
    // A body already bound for this hole's target keeps it; otherwise the closing hole itself
    // becomes the goal.
    if (!(targetMove == _item->target)) targetMove = &_item->gameObject();
    SetGravityScale(0);
    for (engine::Collider2D* c : gameObject().GetComponents<engine::Collider2D>()) c->SetEnabled(false);
    return;
  }
  // Other holes still pull, so the lowest ID takes over: with 2 and 5 open, closing 5 leaves a
  // count of 1 and aims at 2.
  if (countBreakHole != 0) {
    if (!lstBreakHole.empty())
      if (BreakHoleItem* first = lstBreakHole.front().Get()) targetMove = first->target;
    return;
  }
  // No counted hole is left, so the pull ends and gravity takes hold again.
  isMoveTarget = false;
  TargetPull::Halt(rig2D.Get());
  SetGravityScale(1);
  if (EnemyAnimationBase* a = Anim()) a->PlayIdle();
}

PINFOLD_COMPONENT(EnemyBase);

}  // namespace game
