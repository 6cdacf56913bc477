// Level41: the dog's pin sends the dog at the hero and looses the low
// crossbow behind it at the same moment; the high crossbow has a pin of its own.
#include "engine/scene/registry.h"
#include "game/actors/beasts/dog.h"
#include "game/actors/shooters/crossbow.h"
#include "game/levels/level_script.h"

namespace game {

class Level41 : public LevelScript {
  PINFOLD_TYPE(Level41)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    LevelScript::Describe(f);
    Need(f, "dog", &Level41::dog);
    Need(f, "crossbow1", &Level41::crossbow1);
    Need(f, "crossbow2", &Level41::crossbow2);
  }

  engine::Ref<Dog> dog;
  engine::Ref<Crossbow> crossbow1;
  engine::Ref<Crossbow> crossbow2;

 protected:
  void Rules() override {
    When(Done(1)).Every().Call(dog, &Dog::Attack, 2, Left, 0, 0).Call(crossbow2, &Crossbow::Attack);
    When(Done(2)).Every().Call(crossbow1, &Crossbow::Attack);
  }
};

PINFOLD_COMPONENT(Level41);

}  // namespace game
