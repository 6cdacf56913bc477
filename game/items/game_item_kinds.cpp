/*
 * Registers each goal item kind as a component of its own; the kinds add no members, so their
 * behaviour comes entirely from GameItem.
 */
#include "game/items/game_item_kinds.h"

#include "engine/scene/registry.h"

namespace game {

PINFOLD_COMPONENT(BeerBoxItem);
PINFOLD_COMPONENT(BottleItem);
PINFOLD_COMPONENT(BoxItem);
PINFOLD_COMPONENT(CoralItem);
PINFOLD_COMPONENT(DinosaurBonesItem);
PINFOLD_COMPONENT(DragonBallItem);
PINFOLD_COMPONENT(KeyItem);
PINFOLD_COMPONENT(PearlItem);
PINFOLD_COMPONENT(PictureFramesItem);
PINFOLD_COMPONENT(PictureItem);
PINFOLD_COMPONENT(SafeItem);
PINFOLD_COMPONENT(SeashellItem);
PINFOLD_COMPONENT(WandItem);

}  // namespace game
