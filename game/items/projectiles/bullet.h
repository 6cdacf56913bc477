#pragma once
// The gunmen's bullet: launched along one of four directions, it ends on the
// first thing it is allowed to hit, killing it when it can be hurt.
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/base/math.h"
#include "engine/physics/layers.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/handle.h"
#include "game/actors/directions.h"
#include "game/items/can_take_damage.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
}  // namespace engine

namespace game {

class Bullet : public engine::Component {
  PINFOLD_TYPE(Bullet)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("isCheckLayerMask", &Bullet::isCheckLayerMask);
    f.Field("isCheckTag", &Bullet::isCheckTag);
    f.Field("colliderMask", &Bullet::colliderMask);
    f.Field("lstAttackTag", &Bullet::lstAttackTag);
    f.Field("objEffectDestroy", &Bullet::objEffectDestroy);
    f.Field("offsetEffectDestroy", &Bullet::offsetEffectDestroy);
    f.Field("deadClip", &Bullet::deadClip);
    f.Field("lstNotAttackTag", &Bullet::lstNotAttackTag);
    f.Field("direction", &Bullet::direction);
  }

  // --- scene data
  bool isCheckLayerMask = true;
  bool isCheckTag = false;
  engine::LayerMask colliderMask;
  std::vector<std::string> lstAttackTag;
  std::string objEffectDestroy;  // template spawned where the bullet ends
  engine::Vec2 offsetEffectDestroy;
  engine::AudioClip deadClip;
  std::vector<std::string> lstNotAttackTag;

  // --- run-time state
  bool isAttack = false;
  bool isDead = false;
  DIRECTION direction = DIRECTION::Left;
  engine::Ref<engine::Rigidbody2D> rb2D;

  // --- lifecycle
  void Awake() override;
  // A bullet handed back to the pool is ready to be fired again.
  void OnDisable() override;

  // --- operations, in the order they run
  // `duration` is carried for the callers; the flight does not use it.
  virtual void Init(DIRECTION _direction, float _force, float _duration);
  virtual void SetDirection();
  virtual bool CheckColliderAttack(const engine::SceneObject* _other) const;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  virtual void OnColliderCanTakeDamage(engine::Collider2D* _collider, CanTakeDamage* _target);
  virtual void SetDead();
  virtual bool CheckNotAttack(const engine::SceneObject* _other) const;
};

}  // namespace game
