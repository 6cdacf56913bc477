#pragma once
// The gunman enemy: it never walks; a level script tells it to shoot.
#include "engine/scene/fields.h"
#include "game/actors/enemy_animation_base.h"
#include "game/actors/shooters/gunman_base.h"

namespace game {

class Enemy10 : public GunmanBase {
  PINFOLD_TYPE(Enemy10)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    GunmanBase::Describe(f);
  }
};

}  // namespace game
