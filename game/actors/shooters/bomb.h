#pragma once
// A bomb lying in wait: what steps on it burns when it goes off.
#include "game/actors/shooters/spent_trap.h"

namespace game {

class Bomb : public SpentTrap {
  PINFOLD_TYPE(Bomb)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    SpentTrap::Describe(f);
  }
  Bomb() : SpentTrap(DeadType::Fire, "BOMB AUTO DESTROY=================================") {}
};

}  // namespace game
