/*
 * Adds the lost level to burning and registers the prop kinds.
 */
#include "game/items/item_special_kinds.h"

#include "engine/scene/registry.h"
#include "game/items/hero_lookup.h"

namespace game {

void BurnableItem::DeadFire() {
  // The base marks the prop first, so damage coming back while the hero reacts is ignored.
  ItemSpecialBase::DeadFire();
  if (CanTakeDamage* hero = CurrentHeroDamage()) hero->TakeDamage(DeadType::Item, &gameObject(), {});
  DestroyThis();
}

PINFOLD_COMPONENT(ClothItem);
PINFOLD_COMPONENT(DryStrawItem);
PINFOLD_COMPONENT(FruideItem);
PINFOLD_COMPONENT(HammerItem);
PINFOLD_COMPONENT(MatchboxItem);
PINFOLD_COMPONENT(MeatItem);
PINFOLD_COMPONENT(WoodItem);
PINFOLD_COMPONENT(WaterBucket);

}  // namespace game
