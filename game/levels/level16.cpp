// Level16: the first pin sends the dog at the hero; the win run goes left.
#include "engine/scene/registry.h"
#include "game/actors/beasts/dog.h"
#include "game/levels/level_script.h"

namespace game {

class Level16 : public LevelScript {
  PINFOLD_TYPE(Level16)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    LevelScript::Describe(f);
    Need(f, "dog", &Level16::dog);
  }

  engine::Ref<Dog> dog;

  // The base win sequence, with the run to the left.
  engine::Routine IEWinLevel() override {
    winRunDirection = DIRECTION::Left;
    return LevelScript::IEWinLevel();
  }

 protected:
  void Rules() override {
    OnStart().Call(dog, &Dog::Init);
    When(Done(0)).Every().Call(dog, &Dog::Attack, 2, Right, 0, 0);
  }
};

PINFOLD_COMPONENT(Level16);

}  // namespace game
