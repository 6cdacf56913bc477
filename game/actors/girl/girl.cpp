/*
 * Moves the girl by a free walk or a walk to a target, and carries out her death. Update advances
 * the walk whose flag is set and calls MoveTargetEnd on arrival; both walks share one speed.
 * TakeDamage marks her dead and plays the animation of the cause, then SetDead passes the blow to
 * the hero or, when there is none, sets the lost state through the game controller.
 */
#include "game/actors/girl/girl.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/physics/effector2d.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "game/actors/girl/girl_animation.h"
#include "game/core/game_controller.h"
#include "game/foundation/audio_manager.h"
#include "game/items/hero_lookup.h"

namespace game {

namespace Log = engine::Log;
using engine::Vec2;
using engine::Vec3;

namespace {
float FrameTime() {
  engine::Runtime* rt = engine::Runtime::Current();
  // Without a runtime the step is zero, so she stays in place.
  return rt ? static_cast<float>(rt->clock.DeltaTime()) : 0.f;
}
}  // namespace

PINFOLD_COMPONENT(Girl);

// --- created, started --------------------------------------------------------------

void Girl::Awake() {
  if (!myAnimation) myAnimation = GetComponent<GirlAnimation>();
  platformEffector = GetComponent<engine::PlatformEffector2D>();
}

void Girl::Start() {
  // The collider mask is off while she lives; SetDead turns it on.
  SetPlatformEffector(false);
  if (isFaceMask) OnFaceMask();
}

// --- every frame ----------------------------------------------------------------------

void Girl::Update() {
  // a dead girl lies where she fell; her walk flags stay as they were
  if (isDead) return;
  float dt = FrameTime();
  GirlAnimation* anim = myAnimation.Get();
  // A free walk takes precedence. It leaves isMoveTarget set, so the walk to the target resumes
  // after StopMove.
  if (isMoveTarget && !isMove) {
    engine::SceneObject* t = target.Get();
    if (!t) {
      // the marker is gone: she stops where she is, and has not arrived
      Log::Warn("{}: walk target is gone; the walk ends", gameObject().Path());
      isMoveTarget = false;
      if (anim) anim->PlayIdle();
    } else {
      if (anim) anim->PlayRun();
      Vec3 p = transform().Position();
      Vec3 goal3 = t->transform.Position();
      Vec2 goal{goal3.x, goal3.y};
      // The step is at most speed times dt: speed 2 over 0.1 seconds gives 0.2.
      Vec2 next = engine::MoveTowards(Vec2{p.x, p.y}, goal, speed * dt);
      // Only x and y approach the target; she keeps her own z and so her depth.
      transform().SetPosition(Vec3{next, p.z});
      if ((goal - next).Length() < 0.001f) {
        if (anim) anim->PlayIdle();
        // Cleared before the callback, or a walk started there would lose its flag at once.
        isMoveTarget = false;
        // a copy: the callback may start the next walk and replace itself
        if (std::function<void()> done = MoveTargetEnd) done();
      }
    }
  }
  // Tested after the callback, so a free walk begun there already moves her this frame.
  if (isMove) transform().Translate(Vec3{direction * (speed * dt), 0});
}

// --- walks ------------------------------------------------------------------------------

void Girl::FlipX() { transform().localScale.x = -transform().localScale.x; }

void Girl::StartMove(float _speed, bool _isRight) {
  speed = _speed;
  Vec2 right = transform().Right();
  float& sx = transform().localScale.x;
  // the art faces left at a positive x scale
  if (_isRight) {
    direction = right;
    // Facing right needs a negative scale: 1 becomes -1, and -1 stays.
    if (sx >= 0) sx = -std::fabs(sx);
  } else {
    direction = right * -1.f;
    sx = std::fabs(sx);
  }
  isMove = true;
}

void Girl::StopMove() { isMove = false; }

void Girl::StartMoveTarget(float _speed, engine::Transform* _target, std::function<void()> _callback) {
  speed = _speed;
  target = _target ? &_target->Owner() : nullptr;
  // The free walk must end here, because Update passes over the target while isMove is set.
  StopMove();
  isMoveTarget = true;
  if (_callback) MoveTargetEnd = std::move(_callback);
}

void Girl::SetPlatformEffector(bool _state) {
  if (engine::PlatformEffector2D* e = platformEffector.Get()) e->useColliderMask = _state;
}

// --- face mask ---------------------------------------------------------------------------

void Girl::OnFaceMask() {
  isFaceMask = true;
  if (GirlAnimation* anim = myAnimation.Get()) anim->SetNormalSkin(true);
}

void Girl::OffFaceMask() {
  isFaceMask = false;
  if (GirlAnimation* anim = myAnimation.Get()) anim->SetNormalSkin(false);
}

// --- hit and death ------------------------------------------------------------------------

void Girl::TakeDamage(DeadType _deadType, engine::SceneObject* _Instigator, const engine::AudioClip&) {
  if (isDead) return;
  // Set before the hero is struck, so a blow that comes back to her is ignored.
  isDead = true;
  Log::Info("===================> Girl hit by {}: {}", engine::EnumName(_deadType),
            _Instigator ? _Instigator->name : std::string());
  if (GirlAnimation* anim = myAnimation.Get()) {
    // Zombie shares the toxic death and WaterElectric the shock; causes without a case, such as
    // Enemy, get the normal one.
    switch (_deadType) {
      case DeadType::Fire: anim->PlayDeadFire(); break;
      case DeadType::Zombie:
      case DeadType::ToxicSmoke: anim->PlayDeadToxic(); break;
      case DeadType::WaterElectric:
      case DeadType::ShockWave: anim->PlayDeadShockWave(); break;
      default: anim->PlayDeadNormal(); break;
    }
  }
  SetDead();
}

void Girl::SetDead() {
  AudioManager* audio = AudioManager::Instance();
  if (audio && deadClip) audio->PlaySound(deadClip, 1);
  SetPlatformEffector(true);
  if (CanTakeDamage* hero = CurrentHeroDamage()) {
    // She is named as the instigator, and the return leaves the game state to the hero's side.
    hero->TakeDamage(DeadType::GirlDead, &gameObject(), {});
    return;
  }
  // without a hero to take the blow her death still loses the level
  GameController* gc = GameController::Instance();
  Log::Warn("{}: the girl died with no hero to take the loss; the level is lost directly", gameObject().Path());
  // The test keeps the lost state from being entered a second time.
  if (gc && gc->GetGameState() != GameState::Lose) gc->SetGameState(GameState::Lose);
}

}  // namespace game
