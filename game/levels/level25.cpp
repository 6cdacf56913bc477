// Level25: two wolves in a row of dens. Opening the first den sends its wolf
// at the hero on every pull from then on; with the second den open too, the
// wolf behind it runs as well. A wolf that has eaten stays where it is.
#include "engine/scene/registry.h"
#include "game/actors/beasts/wolf.h"
#include "game/levels/level_script.h"

namespace game {

class Level25 : public LevelScript {
  PINFOLD_TYPE(Level25)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    LevelScript::Describe(f);
    Need(f, "wolfEnemy1", &Level25::wolfEnemy1);
    Need(f, "wolfEnemy2", &Level25::wolfEnemy2);
  }

  engine::Ref<Wolf> wolfEnemy1;
  engine::Ref<Wolf> wolfEnemy2;

 protected:
  void Rules() override {
    When(Done(0)).Every().Call(wolfEnemy1, &EnemyBase::Attack, 2, Left, 0, 0);
    When(Done(0) && Done(1)).Every().Call(wolfEnemy2, &EnemyBase::Attack, 2, Left, 0, 0);
  }
};

PINFOLD_COMPONENT(Level25);

}  // namespace game
