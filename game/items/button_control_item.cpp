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
  presser = &other->gameObject();
  OnChangeState();
}

void ButtonControlItem::OnTriggerExit2D(engine::Collider2D* other) {
  if (!isCollider) return;
  // an exit without the other side: it was destroyed; only the presser's loss releases
  if (other ? !InLayerMask(colliderLayerMask, &other->gameObject()) : static_cast<bool>(presser)) return;
  isCollider = false;
  presser = {};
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
