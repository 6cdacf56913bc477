#pragma once
// A weapon lying in the level: the hero who touches it takes it up; it falls
// with doors and holes like a stone and hurts what it drops on; fire burns it
// (the hero loses), any other hit breaks it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/physics/layers.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/handle.h"
#include "game/actors/attack_type.h"
#include "game/items/can_take_damage.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
class Transform;
struct Collision2D;
}  // namespace engine

namespace game {

class BreakHoleItem;

class WeaponItem : public engine::Component, public CanTakeDamage {
  PINFOLD_TYPE(WeaponItem)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("type", &WeaponItem::type);
    f.Field("attackLayerMask", &WeaponItem::attackLayerMask);
    f.Field("lstNotAttackTag", &WeaponItem::lstNotAttackTag);
    f.Field("objEffectDestroyFire", &WeaponItem::objEffectDestroyFire);
    f.Field("offsetDestroyFire", &WeaponItem::offsetDestroyFire);
    f.Field("playerTag", &WeaponItem::playerTag);
    f.Field("isOnCollider", &WeaponItem::isOnCollider);
    f.Field("isDead", &WeaponItem::isDead);
    f.Field("isMoveTarget", &WeaponItem::isMoveTarget);
    f.Field("target", &WeaponItem::target);
  }

  static constexpr float kPullSpeed = 2;

  // --- scene data
  // The weapon the hero gets.
  AttackType type = AttackType::Sword;
  // What the falling weapon hurts.
  engine::LayerMask attackLayerMask;
  std::vector<std::string> lstNotAttackTag;
  // Template spawned when it burns.
  std::string objEffectDestroyFire;
  engine::Vec2 offsetDestroyFire;
  std::string playerTag = "Player";
  bool isOnCollider = false;
  bool isDead = false;
  bool isMoveTarget = false;
  engine::ObjRef target;

  // --- run-time state
  engine::Ref<engine::Rigidbody2D> rig2D;
  std::vector<engine::Ref<BreakHoleItem>> lstBreakHole;
  int countBreakHole = 0;

  bool IsDead() const { return isDead; }

  // --- lifecycle
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  // --- operations
  void TakeDamage(DeadType _deadType, engine::SceneObject* _Instigator, const engine::AudioClip& _clip) override;
  void OnDoorChangeState(bool _isOpen, engine::Transform* _targetDoor);
  void OnBreakItemChange(bool _isBreak, BreakHoleItem* _item);

 private:
  void SetGravityScale(float scale);
  void StepPull();
  void StopListeningHoles();
  uint64_t doorHandler_ = 0;
  uint64_t holeHandler_ = 0;
};

}  // namespace game
