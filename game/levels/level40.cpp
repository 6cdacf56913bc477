// Level40: the hero's way out is wired to the crossbow, the bar on the dog's
// run looses it a moment after it is pulled; the dog's gate sends the dog
// along the floor for two seconds.
#include "engine/scene/registry.h"
#include "game/actors/beasts/dog.h"
#include "game/actors/shooters/crossbow.h"
#include "game/levels/level_script.h"

namespace game {

class Level40 : public LevelScript {
  PINFOLD_TYPE(Level40)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    LevelScript::Describe(f);
    Need(f, "dog", &Level40::dog);
    Need(f, "crossbow", &Level40::crossbow);
  }

  engine::Ref<Dog> dog;
  engine::Ref<Crossbow> crossbow;

 protected:
  void Rules() override {
    When(Done(3)).Every().Call(crossbow, &Crossbow::Attack);
    When(Done(2)).Every().Wait(0.3f).Call(crossbow, &Crossbow::Attack);
    When(Done(1)).Every().Call(dog, &Dog::Attack, 2, Right, 2, 0);
  }
};

PINFOLD_COMPONENT(Level40);

}  // namespace game
