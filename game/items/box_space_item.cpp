/*
 * Moves a box by handing its pull state to a HolePull built anew for each call. Door and hole
 * events are passed to that helper, and one of the two update callbacks then carries out the step.
 */
#include "game/items/box_space_item.h"

#include "engine/scene/registry.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "game/items/break_hole_item.h"
#include "game/items/door_space_item.h"
#include "game/items/hole_pull.h"
#include "game/items/target_pull.h"

namespace game {

HolePull BoxSpaceItem::Pull() { return HolePull{isMoveTarget, target, lstBreakHole, countBreakHole, myRig2D.Get()}; }

void BoxSpaceItem::Awake() {
  GameItem::Awake();
  if (!myRig2D) myRig2D = GetComponent<engine::Rigidbody2D>();
  if (!collider) collider = GetComponent<engine::Collider2D>();
}

void BoxSpaceItem::Start() {
  // The handle is kept so that OnHoleChanged can remove this listener later.
  holeHandler_ = BreakHoleItem::OnChangedState.Add(
      this, [this](bool isBreak, BreakHoleItem* hole) { OnHoleChanged(isBreak, hole); });
  if (isHearDoorSpace)
    DoorSpaceItem::OnChangedState.Add(this, [this](bool isOpen, engine::Transform* door) { Pull().DoorChanged(isOpen, door); });
}

// No flight to the hero after a win: the box only moves when drawn.
void BoxSpaceItem::Update() {
  HolePull p = Pull();
  // Update and FixedUpdate test ByBody in opposite ways, so a box pulled by its body steps only at
  // the fixed rate and is not moved twice.
  if (!p.ByBody()) p.Step(transform(), TargetPull::DeltaTime());
}

void BoxSpaceItem::FixedUpdate() {
  HolePull p = Pull();
  if (p.ByBody()) p.Step(transform(), TargetPull::DeltaTime());
}

void BoxSpaceItem::OnHoleChanged(bool isBreak, BreakHoleItem* hole) {
  if (!hole) return;
  HolePull p = Pull();
  if (isBreak) {
    p.HoleOpened(hole);
    return;
  }
  if (p.HoleClosed(hole, isDead, collider.Get())) {
    BreakHoleItem::OnChangedState.Remove(holeHandler_);
    holeHandler_ = 0;
  }
}

void BoxSpaceItem::TakeDamage(DeadType _deadType, engine::SceneObject*, const engine::AudioClip&) {
  // The first death wins: a box spent by a stone no longer shrinks into a door.
  if (isDead) return;
  if (_deadType == DeadType::Stone) {
    isDead = true;
  } else if (_deadType == DeadType::DoorSpace) {
    isDead = true;
    // Shrinks evenly to nothing over a quarter of a second.
    engine::Tweens::Scale(transform(), 0.f, 0.25f)->SetEase(engine::Ease::Linear);
  }
}

PINFOLD_COMPONENT(BoxSpaceItem);

}  // namespace game
