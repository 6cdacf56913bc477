/*
 * Lets a worn item end by a hit during play or by a flight to the hero after a win. Update watches
 * the game state and starts the flight once, and EndFlight removes the item when the flight
 * reports back. TakeDamage acts only on player and fire hits, and its isDead flag also keeps a
 * flight from starting.
 */
#include "game/items/weapons/worn_item.h"

#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "game/core/game_controller.h"
#include "game/items/hero_lookup.h"
#include "game/items/item_flight.h"

namespace game {

void WornItem::Awake() {
  if (!myMainCollider) myMainCollider = GetComponent<engine::Collider2D>();
  myBody = GetComponent<engine::Rigidbody2D>();
}

// After a win the item flies to the hero.
void WornItem::Update() {
  GameController* gc = GameController::Instance();
  if (!gc || gc->GetGameState() != GameState::Win || isMovePlayer || isDead) return;
  // Raised before the call, so later frames do not start a second flight.
  isMovePlayer = true;
  MovePlayer();
}

void WornItem::MovePlayer() {
  if (!CurrentHero()) return;
  // With the collider off and gravity at 0, contacts and falling do not disturb the flight.
  if (engine::Collider2D* c = myMainCollider.Get()) c->SetEnabled(false);
  SetItemGravity(myBody.Get(), 0);
  engine::Ref<WornItem> self(this);
  FlyToHero(transform(), targetOffset, moveTargetSpeed, [self] {
    if (WornItem* item = self.Get()) item->EndFlight();
  });
}

void WornItem::EndFlight() {
  // A fire or player hit may have destroyed the item in mid-flight; leaving here avoids a second
  // effect and a second Destroy.
  if (gameObject().IsDestroying()) return;
  engine::Runtime* rt = engine::Runtime::Current();
  if (!effectDestroy.empty()) rt->Instantiate(effectDestroy, engine::Vec3{PlanePosition(transform()), 0}, 0);
  rt->Destroy(&gameObject());
}

void WornItem::TakeDamage(DeadType _deadType, engine::SceneObject*, const engine::AudioClip&) {
  if (isDead) return;
  engine::Runtime* rt = engine::Runtime::Current();
  if (_deadType == DeadType::Player) {
    isDead = true;
    // The subclass reaction runs while the item still exists, before Destroy.
    OnHeroBlow();
    rt->Destroy(&gameObject());
  } else if (_deadType == DeadType::Fire) {
    isDead = true;
    if (!effectDead.empty()) rt->Instantiate(effectDead, engine::Vec3{PlanePosition(transform()) + offsetDead, 0}, 0);
    if (CanTakeDamage* hero = CurrentHeroDamage()) hero->TakeDamage(DeadType::Item, &gameObject(), {});
    rt->Destroy(&gameObject());
  }
}

void FaceMaskItem::OnHeroBlow() {
  if (Player* hero = CurrentHero()) hero->OnFaceMask();
}

PINFOLD_COMPONENT(FaceMaskItem);
PINFOLD_COMPONENT(HorseBridleItem);

}  // namespace game
