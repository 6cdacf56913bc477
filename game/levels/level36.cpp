// Level36: the dog's gate sends the dog at the hero, unless the ogre's gate
// is open too; then, while the dog lives, the ogre walks off to the right.
#include "engine/scene/registry.h"
#include "game/actors/beasts/dog.h"
#include "game/actors/enemies/enemy6.h"
#include "game/levels/level_script.h"

namespace game {

class Level36 : public LevelScript {
  PINFOLD_TYPE(Level36)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    LevelScript::Describe(f);
    Need(f, "dog", &Level36::dog);
    Need(f, "enemy6", &Level36::enemy6);
  }

  engine::Ref<Dog> dog;
  engine::Ref<Enemy6> enemy6;

 protected:
  void Rules() override {
    When(Done(0) && !Done(2)).Once().Call(dog, &Dog::Attack, 3.5f, Left, 0, 0);
    When(Done(0) && Done(2) && Alive(dog)).Every().Call(enemy6, &EnemyBase::Attack, 3, Right, 3, 0);
  }
};

PINFOLD_COMPONENT(Level36);

}  // namespace game
