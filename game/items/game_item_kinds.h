#pragma once
// Goal items that behave exactly as GameItem; level scripts hold some of them by their kind.
#include "game/items/game_item.h"

namespace game {

#define PINFOLD_GAME_ITEM_KIND(Kind) \
  class Kind : public GameItem {     \
    PINFOLD_TYPE(Kind)               \
  };

PINFOLD_GAME_ITEM_KIND(BeerBoxItem)
PINFOLD_GAME_ITEM_KIND(BottleItem)
PINFOLD_GAME_ITEM_KIND(BoxItem)
PINFOLD_GAME_ITEM_KIND(CoralItem)
PINFOLD_GAME_ITEM_KIND(DinosaurBonesItem)
PINFOLD_GAME_ITEM_KIND(DragonBallItem)
PINFOLD_GAME_ITEM_KIND(KeyItem)
PINFOLD_GAME_ITEM_KIND(PearlItem)
PINFOLD_GAME_ITEM_KIND(PictureFramesItem)
PINFOLD_GAME_ITEM_KIND(PictureItem)
PINFOLD_GAME_ITEM_KIND(SafeItem)
PINFOLD_GAME_ITEM_KIND(SeashellItem)
PINFOLD_GAME_ITEM_KIND(WandItem)

#undef PINFOLD_GAME_ITEM_KIND

}  // namespace game
