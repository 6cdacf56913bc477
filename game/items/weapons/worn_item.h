#pragma once
// Things the hero puts on: the face mask (worn at the hero's blow) and the
// horse bridle (broken by it). Fire burns them and the hero loses; after a
// win they fly to the hero and vanish.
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

class WornItem : public engine::Component, public CanTakeDamage {
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("effectDead", &WornItem::effectDead);
    f.Field("offsetDead", &WornItem::offsetDead);
    f.Field("moveTargetSpeed", &WornItem::moveTargetSpeed);
    f.Field("effectDestroy", &WornItem::effectDestroy);
    f.Field("targetOffset", &WornItem::targetOffset);
    f.Field("myMainCollider", &WornItem::myMainCollider);
    f.Method("MovePlayer", &WornItem::MovePlayer);
  }

  // --- scene data
  // Template spawned when it burns.
  std::string effectDead;
  engine::Vec2 offsetDead;
  float moveTargetSpeed = 2;
  // Template spawned where its flight to the hero ends.
  std::string effectDestroy;
  engine::Vec2 targetOffset;
  engine::Ref<engine::Collider2D> myMainCollider;

  // --- run-time state
  engine::Ref<engine::Rigidbody2D> myBody;
  bool isMovePlayer = false;
  bool isDead = false;

  bool IsDead() const { return isDead; }

  // --- lifecycle
  void Awake() override;
  void Update() override;

  // --- operations
  void TakeDamage(DeadType _deadType, engine::SceneObject* _Instigator, const engine::AudioClip& _clip) override;
  virtual void MovePlayer();

 protected:
  // What the hero's blow does besides ending the item.
  virtual void OnHeroBlow() {}

 private:
  void EndFlight();
};

class FaceMaskItem : public WornItem {
  PINFOLD_TYPE(FaceMaskItem)
 protected:
  void OnHeroBlow() override;
};

class HorseBridleItem : public WornItem {
  PINFOLD_TYPE(HorseBridleItem)
};

}  // namespace game
