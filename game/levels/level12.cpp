// Level12: the fourth pin sends the dog at the hero; the second pin, pulled
// while the fourth still holds, turns it away for good.
#include "engine/scene/registry.h"
#include "game/actors/beasts/dog.h"
#include "game/levels/level_script.h"

namespace game {

class Level12 : public LevelScript {
  PINFOLD_TYPE(Level12)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    LevelScript::Describe(f);
    Need(f, "dog", &Level12::dog);
  }

  engine::Ref<Dog> dog;

 protected:
  void Rules() override {
    OnStart().Call(dog, &Dog::Init);
    When(Done(3)).Every().Call(dog, &Dog::Attack, 2, Right, 0, 0);
    When(Done(1) && !Done(3)).Every().Call(dog, &Dog::Attack, 0, Left, 0, 0);
  }
};

PINFOLD_COMPONENT(Level12);

}  // namespace game
