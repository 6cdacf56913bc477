// Level42: the dog's pin sends the dog at the hero, once; the lever looses
// all three crossbows at once, once.
#include "engine/scene/registry.h"
#include "game/actors/beasts/dog.h"
#include "game/actors/shooters/crossbow.h"
#include "game/levels/level_script.h"

namespace game {

class Level42 : public LevelScript {
  PINFOLD_TYPE(Level42)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    LevelScript::Describe(f);
    Need(f, "dog", &Level42::dog);
    Need(f, "crossbow1", &Level42::crossbow1);
    Need(f, "crossbow2", &Level42::crossbow2);
    Need(f, "crossbow3", &Level42::crossbow3);
  }

  engine::Ref<Dog> dog;
  engine::Ref<Crossbow> crossbow1;
  engine::Ref<Crossbow> crossbow2;
  engine::Ref<Crossbow> crossbow3;

 protected:
  void Rules() override {
    When(Done(1)).Once().Call(dog, &Dog::Attack, 2, Left, 0, 0);
    When(Done(0))
        .Once()
        .Call(crossbow1, &Crossbow::Attack)
        .Call(crossbow2, &Crossbow::Attack)
        .Call(crossbow3, &Crossbow::Attack);
  }
};

PINFOLD_COMPONENT(Level42);

}  // namespace game
