#include "game/items/button_control_item.h"

#include "engine/anim/skeleton_component.h"
#include "engine/physics/collider2d.h"
#include "engine/scene/registry.h"
#include "game/items/can_take_damage.h"

namespace game {

// An unset animator means the button's own skeleton.
void ButtonControlItem::Awake() {
  if (!animator) animator = GetComponent<engine::SkeletonAnimation>();
}

void ButtonControlItem::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other || isCollider || !InLayerMask(colliderLayerMask, &other->gameObject())) return;
  isCollider = true;
  OnChangeState();
}

void ButtonControlItem::OnTriggerExit2D(engine::Collider2D* other) {
  if (!other || !isCollider || !InLayerMask(colliderLayerMask, &other->gameObject())) return;
  isCollider = false;
  OnChangeState();
}

void ButtonControlItem::OnChangeState() {
  isOpen = !isOpen;
  if (engine::SkeletonAnimation* a = animator.Get())
    if (a->state()) a->state()->SetAnimation(0, isOpen ? "Open" : "Close", false);
  OnChangedState.Fire(isOpen);
}

PINFOLD_COMPONENT(ButtonControlItem);

}  // namespace game
