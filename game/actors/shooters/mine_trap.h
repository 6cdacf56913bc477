#pragma once
// A mine: what steps on it is blown up (a fire death).
#include "game/actors/shooters/spent_trap.h"

namespace game {

class MineTrap : public SpentTrap {
  PINFOLD_TYPE(MineTrap)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    SpentTrap::Describe(f);
  }
  MineTrap() : SpentTrap(DeadType::MineTrap, "======================================DESTROY MINE TRAP") {}
};

}  // namespace game
