#pragma once
// A space box: a goal item that cannot be collected and does not fly to the
// hero; it only moves with the space doors and break holes, is spent by a
// stone and shrinks into a door that swallows it.
#include <vector>

#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/items/game_item.h"

namespace game {

class BreakHoleItem;
struct HolePull;

class BoxSpaceItem : public GameItem {
  PINFOLD_TYPE(BoxSpaceItem)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    GameItem::Describe(f);
    f.Field("myRig2D", &BoxSpaceItem::myRig2D);
    f.Field("collider", &BoxSpaceItem::collider);
    f.Field("isHearDoorSpace", &BoxSpaceItem::isHearDoorSpace);
  }

  // --- scene data
  engine::Ref<engine::Rigidbody2D> myRig2D;
  engine::Ref<engine::Collider2D> collider;
  bool isHearDoorSpace = true;

  // --- run-time state
  bool isMoveTarget = false;
  engine::ObjRef target;
  std::vector<engine::Ref<BreakHoleItem>> lstBreakHole;
  int countBreakHole = 0;

  // --- lifecycle
  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override {}

  // --- operations
  void TakeDamage(DeadType _deadType, engine::SceneObject* _Instigator, const engine::AudioClip& _clip) override;

 private:
  HolePull Pull();
  void OnHoleChanged(bool isBreak, BreakHoleItem* hole);
  uint64_t holeHandler_ = 0;
};

}  // namespace game
