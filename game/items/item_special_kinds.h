#pragma once
// The kinds of ItemSpecialBase. Burnable props lose the level when fire takes
// them (the level needed them); a water bucket is only marked burnt.
#include "game/items/item_special_base.h"

namespace game {

// Burnt: marked, the hero takes Item with this prop as instigator, then it is destroyed.
class BurnableItem : public ItemSpecialBase {
 public:
  void DeadFire() override;
};

#define PINFOLD_BURNABLE_KIND(Kind) \
  class Kind : public BurnableItem { \
    PINFOLD_TYPE(Kind)              \
  };

PINFOLD_BURNABLE_KIND(ClothItem)
PINFOLD_BURNABLE_KIND(DryStrawItem)
PINFOLD_BURNABLE_KIND(FruideItem)
PINFOLD_BURNABLE_KIND(HammerItem)
PINFOLD_BURNABLE_KIND(MatchboxItem)
PINFOLD_BURNABLE_KIND(MeatItem)
PINFOLD_BURNABLE_KIND(WoodItem)

#undef PINFOLD_BURNABLE_KIND

class WaterBucket : public ItemSpecialBase {
  PINFOLD_TYPE(WaterBucket)
};

}  // namespace game
