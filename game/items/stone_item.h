#pragma once
// A stone: falls when a pin releases it and crushes what it lands on (the
// hero only from above its head or body line). It follows the space doors
// it listens to and every break hole, plugs a hole it reaches, and shrinks
// away when a door swallows it.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/physics/layers.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/handle.h"
#include "engine/scene/hook.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
class Transform;
struct Collision2D;
}  // namespace engine

namespace game {

class BreakHoleItem;
struct HolePull;

class StoneItem : public engine::Component {
  PINFOLD_TYPE(StoneItem)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("canTakeDamageLayerMask", &StoneItem::canTakeDamageLayerMask);
    f.Field("stoneCollider", &StoneItem::stoneCollider);
    f.Field("takeDamageClip", &StoneItem::takeDamageClip);
    f.Field("isAttackHead", &StoneItem::isAttackHead);
    f.Field("isHearDoorSpace", &StoneItem::isHearDoorSpace);
    f.Field("offsetHead", &StoneItem::offsetHead);
    f.Field("isAttackBody", &StoneItem::isAttackBody);
    f.Field("offsetBody", &StoneItem::offsetBody);
    f.Method("OnBecomeBreaker", &StoneItem::OnBecomeBreaker);
    f.Method("DoorSpaceDead", &StoneItem::DoorSpaceDead);
  }

  // Raised each time a stone is swallowed by a space door.
  static inline engine::Hook<> OnStoneDead{"StoneItem.OnStoneDead"};

  // --- scene data
  engine::LayerMask canTakeDamageLayerMask;
  // Switched off when the stone is swallowed or plugs a hole.
  engine::Ref<engine::Collider2D> stoneCollider;
  engine::AudioClip takeDamageClip;
  bool isAttackHead = true;
  bool isHearDoorSpace = false;
  float offsetHead = 0;
  bool isAttackBody = false;
  float offsetBody = 0;

  // --- run-time state
  bool isMoveTarget = false;
  engine::ObjRef target;
  engine::Ref<engine::Rigidbody2D> myRig2D;
  std::vector<engine::Ref<BreakHoleItem>> lstBreakHole;
  int countBreakHole = 0;
  bool isBecomeBreaker = false;
  bool isDead = false;

  bool IsDead() const { return isDead; }

  // --- lifecycle
  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  // --- operations
  // Called by the hole this stone plugs.
  void OnBecomeBreaker();
  // Called by a space door that swallows this stone; counts once.
  void DoorSpaceDead();

 private:
  HolePull Pull();
  void OnDoorChanged(bool isOpen, engine::Transform* door);
  void OnHoleChanged(bool isBreak, BreakHoleItem* hole);
  uint64_t holeHandler_ = 0;
};

}  // namespace game
