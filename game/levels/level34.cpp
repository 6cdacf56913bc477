// Level34: the ogre charges when his gate is opened, and when anything is
// pulled next to his stone while his watchdog is awake.
#include "engine/scene/registry.h"
#include "game/actors/beasts/dog.h"
#include "game/actors/enemies/enemy6.h"
#include "game/levels/level_script.h"

namespace game {

class Level34 : public LevelScript {
  PINFOLD_TYPE(Level34)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    LevelScript::Describe(f);
    Need(f, "dog", &Level34::dog);
    Need(f, "enemy6", &Level34::enemy6);
  }

  engine::Ref<Dog> dog;
  engine::Ref<Enemy6> enemy6;

 protected:
  void Rules() override {
    When(Done(0)).Every().Call(enemy6, &EnemyBase::Attack, 3, Left, 0, 0);
    When(Done(2) && Alive(dog)).Every().Call(enemy6, &EnemyBase::Attack, 3, Left, 0, 0);
  }
};

PINFOLD_COMPONENT(Level34);

}  // namespace game
