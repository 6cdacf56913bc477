/*
 * Keeps the open flag, wind effect and collider of a hole in step. Opening and plugging both go
 * through OnChangeState, which updates all three before it fires the event, so listeners see the
 * finished state.
 */
#include "game/items/break_hole_item.h"

#include "engine/physics/collider2d.h"
#include "engine/physics/contact.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene_object.h"
#include "game/items/can_take_damage.h"
#include "game/items/stone_item.h"

namespace game {

// An unset collider means the hole's own.
void BreakHoleItem::Awake() {
  if (!holeCollider) holeCollider = GetComponent<engine::Collider2D>();
}

void BreakHoleItem::Start() {
  // Applies the scene's isBreak without firing the event.
  ShowState();
  if (isActiveOnStart) StartRoutine(IEOpenOnStart());
}

engine::Routine BreakHoleItem::IEOpenOnStart() {
  // Listeners that subscribe in their own Start during this half second still hear the opening.
  co_await engine::WaitForSeconds{0.5};
  OnChangeState(true);
}

void BreakHoleItem::OnChangeState(bool _isBreak) {
  isBreak = _isBreak;
  ShowState();
  OnChangedState.Fire(isBreak, this);
}

void BreakHoleItem::ShowState() {
  if (engine::SceneObject* w = effWind.Get()) w->SetActive(isBreak);
  if (engine::Collider2D* c = holeCollider.Get()) c->SetEnabled(isBreak);
}

void BreakHoleItem::OnCollisionEnter2D(const engine::Collision2D& collision) {
  engine::SceneObject* o = collision.gameObject;
  if (!isActive || !o || !InLayerMask(collisionMask, o)) return;
  if (CanTakeDamage* victim = FindCanTakeDamage(o)) victim->TakeDamage(DeadType::Stone, &gameObject(), {});
  // Leaves isActive set, so the hole stays open for a later plug.
  if (o->tag == "Sword") return;
  // Cleared before the event fires, so contacts from here on are ignored.
  isActive = false;
  if (o->tag == "StoneSpace") {
    if (StoneItem* stone = o->GetComponent<StoneItem>()) stone->OnBecomeBreaker();
    OnChangeState(false);
  } else {
    OnChangeState(false);
    // the plug hangs where it met the hole
    engine::Rigidbody2D* rb = collision.rigidbody ? collision.rigidbody : o->GetComponent<engine::Rigidbody2D>();
    // Without gravity and velocity the plug stays put instead of falling away.
    if (rb) {
      rb->gravityScale = 0;
      rb->SetVelocity({0, 0});
    }
  }
  if (engine::Collider2D* c = holeCollider.Get()) c->SetEnabled(false);
}

PINFOLD_COMPONENT(BreakHoleItem);

}  // namespace game
