#pragma once
// The wolf: an enemy that bites what it touches at once and, touching
// food, eats it and stops for good. Otherwise it lives and dies like any enemy.
#include <string>
#include <vector>

#include "engine/scene/fields.h"
#include "game/actors/beasts/wolf_animation.h"
#include "game/actors/enemy_base.h"

namespace game {

class Wolf : public EnemyBase {
  PINFOLD_TYPE(Wolf)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    EnemyBase::Describe(f);
    f.Field("lstFoodTag", &Wolf::lstFoodTag);
    f.Field("myAnim", &Wolf::myAnim);
  }

  // --- scene data
  std::vector<std::string> lstFoodTag;
  engine::Ref<WolfAnimation> myAnim;

  // --- run-time state
  // Whether the current contact was food.
  bool isEatFood = false;

  void Awake() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
};

}  // namespace game
