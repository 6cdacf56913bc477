#pragma once
// The collectable item, usually a level's goal: the hero picks it by touching
// it; a stone or any other hit spends it, fire burns it and a trap takes it
// (both lose the level); after a win it flies to the hero and vanishes.
#include <string>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/handle.h"
#include "engine/scene/hook.h"
#include "game/items/can_take_damage.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
}  // namespace engine

namespace game {

class GameItem : public engine::Component, public CanTakeDamage {
  PINFOLD_TYPE(GameItem)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("playerTag", &GameItem::playerTag);
    f.Field("moveTargetSpeed", &GameItem::moveTargetSpeed);
    f.Field("targetOffset", &GameItem::targetOffset);
    f.Field("effectNormalDead", &GameItem::effectNormalDead);
    f.Field("effectFireDead", &GameItem::effectFireDead);
    f.Field("offsetFireDead", &GameItem::offsetFireDead);
    f.Field("isDestroyByTrap", &GameItem::isDestroyByTrap);
    f.Method("MovePlayer", &GameItem::MovePlayer);
    f.Method("DestroyThis", &GameItem::DestroyThis);
  }

  // --- scene data
  std::string playerTag = "Player";
  float moveTargetSpeed = 2;
  engine::Vec2 targetOffset;
  std::string effectNormalDead;  // template spawned where the flight ends
  std::string effectFireDead;    // template spawned when it burns
  engine::Vec2 offsetFireDead;
  // Kept for the level scripts; the item itself does not read it.
  bool isDestroyByTrap = false;

  // --- run-time state
  engine::Ref<engine::Collider2D> myMainCollider;
  engine::Ref<engine::Rigidbody2D> myBody;
  bool isMovePlayer = false;
  bool isDead = false;
  bool isOnCollider = false;
  // Raised when the hero collects the item.
  engine::Hook<> OnHitPlayer{"GameItem.OnHitPlayer"};

  bool IsDead() const { return isDead; }

  // --- lifecycle
  void Awake() override;
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;

  // --- operations
  void TakeDamage(DeadType _deadType, engine::SceneObject* _Instigator, const engine::AudioClip& _clip) override;
  virtual void MovePlayer();
  virtual void MovePlayerComplete();
  virtual void OffCollider();
  virtual void SetGravityScale(float _scale);
  virtual void DestroyThis();
  virtual void PlayerDead();
  virtual void FireDead();
  virtual void OnColliderPlayer(engine::Collider2D* collider);
  void TrapDead();
};

}  // namespace game
