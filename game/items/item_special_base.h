#pragma once
// A prop the hero's blow destroys and fire burns; with isDamageDog it kills
// a dog that attacks it. After a win it flies to the hero and vanishes.
#include <string>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/handle.h"
#include "game/items/can_take_damage.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
}  // namespace engine

namespace game {

class ItemSpecialBase : public engine::Component, public CanTakeDamage {
  PINFOLD_TYPE(ItemSpecialBase)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("moveTargetSpeed", &ItemSpecialBase::moveTargetSpeed);
    f.Field("effectDestroy", &ItemSpecialBase::effectDestroy);
    f.Field("targetOffset", &ItemSpecialBase::targetOffset);
    f.Field("isDamageDog", &ItemSpecialBase::isDamageDog);
    f.Method("MovePlayer", &ItemSpecialBase::MovePlayer);
    f.Method("DestroyThis", &ItemSpecialBase::DestroyThis);
  }

  // --- scene data
  float moveTargetSpeed = 5;
  std::string effectDestroy;  // template spawned where it is destroyed
  engine::Vec2 targetOffset;
  bool isDamageDog = false;

  // --- run-time state
  engine::Ref<engine::Collider2D> myMainCollider;
  engine::Ref<engine::Rigidbody2D> myBody;
  bool isMovePlayer = false;
  bool isDead = false;

  // --- lifecycle
  void Awake() override;
  void Update() override;

  // --- operations
  void TakeDamage(DeadType _deadType, engine::SceneObject* _Instigator, const engine::AudioClip& _clip) final;
  virtual void MovePlayer();
  virtual void MovePlayerComplete();
  virtual void OffCollider();
  virtual void SetGravityScale(float _scale);
  virtual void DestroyThis();
  // Burnt: marks it; the burnable kinds also lose the level and vanish.
  virtual void DeadFire();
  void DeadDog(engine::SceneObject* _Instigator);
};

}  // namespace game
