#include "game/items/door_space_item.h"

#include "engine/anim/skeleton_component.h"
#include "engine/base/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/contact.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene_object.h"
#include "game/items/button_control_item.h"
#include "game/items/can_take_damage.h"
#include "game/items/stone_item.h"

namespace game {

// Unset references mean the door's own skeleton and collider.
void DoorSpaceItem::Awake() {
  if (!myAnim) myAnim = GetComponent<engine::SkeletonAnimation>();
  if (!doorCollider) doorCollider = GetComponent<engine::Collider2D>();
}

void DoorSpaceItem::Start() {
  // the door shows its scene state until a button or the start delay changes it
  ShowState();
  ButtonControlItem::OnChangedState.Add(this, [this](bool open) { OnChangeState(open); });
  if (isActiveOnStart) StartRoutine(IEOpenOnStart());
}

engine::Routine DoorSpaceItem::IEOpenOnStart() {
  co_await engine::WaitForSeconds{0.5};
  OnChangeState(true);
}

void DoorSpaceItem::OnChangeState(bool _isOpen) {
  isOpen = _isOpen;
  if (engine::SkeletonAnimation* a = myAnim.Get())
    if (a->state()) a->state()->SetAnimation(0, isOpen ? "Open" : "Close", false);
  ShowState();
  OnChangedState.Fire(isOpen, TargetTransform());
}

void DoorSpaceItem::ShowState() {
  if (engine::SceneObject* w = effWind.Get()) w->SetActive(isOpen);
  if (engine::Collider2D* c = doorCollider.Get()) c->SetEnabled(isOpen);
}

// Without a target of its own the door draws toward itself.
engine::Transform* DoorSpaceItem::TargetTransform() const {
  engine::SceneObject* t = target.Get();
  return t ? &t->transform : &transform();
}

void DoorSpaceItem::OnCollisionEnter2D(const engine::Collision2D& collision) {
  engine::SceneObject* o = collision.gameObject;
  if (!o || !InLayerMask(collisionMask, o)) return;
  engine::Log::Info("======================COLLIDER WITH DOOR SPACE: " + o->name);
  if (CanTakeDamage* victim = FindCanTakeDamage(o)) {
    victim->TakeDamage(DeadType::DoorSpace, &gameObject(), {});
  } else if (o->tag == "StoneSpace") {
    // a "StoneSpace" object without a stone on it is left alone
    if (StoneItem* stone = o->GetComponent<StoneItem>()) stone->DoorSpaceDead();
  }
}

PINFOLD_COMPONENT(DoorSpaceItem);

}  // namespace game
