// Level11: the dog goes for the hero once both of its gates are open, unless
// the second pin has fed it first: then it turns away and never runs.
#include "engine/scene/registry.h"
#include "game/actors/beasts/dog.h"
#include "game/levels/level_script.h"

namespace game {

class Level11 : public LevelScript {
  PINFOLD_TYPE(Level11)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    LevelScript::Describe(f);
    Need(f, "dog", &Level11::dog);
  }

  engine::Ref<Dog> dog;

 protected:
  void Rules() override {
    OnStart().Call(dog, &Dog::Init);
    When(Done(0) && Done(3)).Every().Call(dog, &Dog::Attack, 2, Right, 0, 0);
    // speed 0 latches the dog's attack: it stays where it is from then on
    When(!(Done(0) && Done(3)) && Done(1)).Every().Call(dog, &Dog::Attack, 0, Left, 0, 0);
  }
};

PINFOLD_COMPONENT(Level11);

}  // namespace game
