#pragma once
// The girl the hero rescues: walks straight or to a marker when a script
// tells her to, dies at the first hit with an animation chosen by its cause,
// and her death makes the hero lose. Her look is GirlAnimation.
#include <functional>

#include "engine/audio/audio_clip.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/handle.h"
#include "game/actors/girl/girl_animation.h"
#include "game/core/level_run.h"
#include "game/items/can_take_damage.h"

namespace engine {
class PlatformEffector2D;
}  // namespace engine

namespace game {

class Girl : public engine::Component, public CanTakeDamage, public Living {
  PINFOLD_TYPE(Girl)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("isFaceMask", &Girl::isFaceMask);
    f.Field("myAnimation", &Girl::myAnimation);
    f.Field("deadClip", &Girl::deadClip);
    f.Field("isMove", &Girl::isMove);
    f.Field("isMoveTarget", &Girl::isMoveTarget);
    f.Field("target", &Girl::target);
    f.Field("speed", &Girl::speed);
    f.Method("FlipX", &Girl::FlipX);
    f.Method("StopMove", &Girl::StopMove);
    f.Method("SetPlatformEffector", &Girl::SetPlatformEffector);
    f.Method("OnFaceMask", &Girl::OnFaceMask);
    f.Method("OffFaceMask", &Girl::OffFaceMask);
  }

  // --- scene data
  bool isFaceMask = false;
  // Without one, the animation component on the same object.
  engine::Ref<GirlAnimation> myAnimation;
  engine::AudioClip deadClip;

  // --- run-time state (the walk may also be set up in scene data)
  bool isMove = false;
  bool isMoveTarget = false;
  engine::ObjRef target;
  float speed = 0;  // units per second
  bool isDead = false;
  engine::Vec2 direction;
  engine::Ref<engine::PlatformEffector2D> platformEffector;
  // Invoked when a target walk ends; kept until a later walk brings another.
  std::function<void()> MoveTargetEnd;

  // --- lifecycle
  void Awake() override;
  void Start() override;
  void Update() override;

  // --- properties
  bool IsDead() const { return isDead; }
  bool IsFaceMask() const { return isFaceMask; }
  bool IsAlive() const override { return !isDead; }

  // --- operations
  void TakeDamage(DeadType _deadType, engine::SceneObject* _Instigator, const engine::AudioClip& _clip) override;
  virtual void FlipX();
  // Walks along her right axis (isRight) or against it, turned to face the way she goes.
  virtual void StartMove(float _speed, bool _isRight);
  virtual void StopMove();
  // Walks to the target in the plane; a straight walk holds it until StopMove.
  virtual void StartMoveTarget(float _speed, engine::Transform* _target, std::function<void()> _callback = {});
  virtual void SetPlatformEffector(bool _state);
  virtual void OnFaceMask();
  virtual void OffFaceMask();
  // The end of every death: the sound, the lose mask, and the hero's loss.
  void SetDead();
};

}  // namespace game
