#pragma once
// The hired gunman hazard: shoots bullets exactly as the gunman enemy does.
#include "engine/scene/fields.h"
#include "game/actors/enemy_animation_base.h"
#include "game/actors/shooters/gunman_base.h"

namespace game {

class AssasinGun : public GunmanBase {
  PINFOLD_TYPE(AssasinGun)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    GunmanBase::Describe(f);
  }
};

}  // namespace game
