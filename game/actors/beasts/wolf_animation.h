/*
 * Adds a looping eating animation to the enemy set, its name read from scene data.
 */
#pragma once
// The wolf's animations: every enemy animation plus eating.
#include <string>

#include "engine/scene/fields.h"
#include "game/actors/enemy_animation_base.h"

namespace game {

class WolfAnimation : public EnemyAnimationBase {
  PINFOLD_TYPE(WolfAnimation)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    EnemyAnimationBase::Describe(f);
    f.Field("strEatMeat", &WolfAnimation::strEatMeat);
    f.Method("PlayEatMeat", &WolfAnimation::PlayEatMeat);
  }

  std::string strEatMeat;

  // Looped, because the wolf stays in place after its meal and nothing in its trigger code plays
  // another animation.
  void PlayEatMeat() { SetAnimation(strEatMeat, true); }
};

}  // namespace game
