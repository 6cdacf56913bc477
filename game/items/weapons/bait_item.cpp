/*
 * A bait ends by a hit whose type EatenBy accepts or by the hero's touch; both set isDead, so the
 * first shuts out the other.
 */
#include "game/items/weapons/bait_item.h"

#include "engine/physics/collider2d.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "game/items/hero_lookup.h"
#include "game/items/item_flight.h"

namespace game {

void BaitItem::OnEnable() {
  if (engine::SceneObject* fx = objEffectItem.Get()) fx->SetActive(isPlayerEat);
}

void BaitItem::TakeDamage(DeadType _deadType, engine::SceneObject*, const engine::AudioClip&) {
  // A Tiger hit on a BananaItem stops here and changes nothing.
  if (isDead || !EatenBy(_deadType)) return;
  if (isCheckLose)
    if (CanTakeDamage* hero = CurrentHeroDamage()) hero->TakeDamage(DeadType::Item, &gameObject(), {});
  // Set before the hook fires, so a listener that hits this bait again is turned away.
  isDead = true;
  OnEaten.Fire();
  engine::Runtime* rt = engine::Runtime::Current();
  if (!objEffectDestroy.empty()) rt->Instantiate(objEffectDestroy, engine::Vec3{PlanePosition(transform()), 0}, 0);
  rt->Destroy(&gameObject());
}

void BaitItem::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!isPlayerEat || isDead || isOnCollider || !other || other->gameObject().tag != playerTag) return;
  isDead = true;
  isOnCollider = true;
  Player* hero = CurrentHero();
  // A dead or missing hero still uses up the bait, without the win check.
  if (isCheckWin && hero && !hero->IsDead()) GameController::CheckWin.Fire();
  engine::Runtime::Current()->Destroy(&gameObject());
}

PINFOLD_COMPONENT(MeatDogItem);
PINFOLD_COMPONENT(BananaItem);

}  // namespace game
