// Level39: the gate is wired to both crossbows; the right-hand stone's pin
// looses the upper crossbow half a second after it is pulled.
#include "engine/scene/registry.h"
#include "game/actors/shooters/crossbow.h"
#include "game/levels/level_script.h"

namespace game {

class Level39 : public LevelScript {
  PINFOLD_TYPE(Level39)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    LevelScript::Describe(f);
    Need(f, "crossbow1", &Level39::crossbow1);
    Need(f, "crossbow2", &Level39::crossbow2);
  }

  engine::Ref<Crossbow> crossbow1;
  engine::Ref<Crossbow> crossbow2;

 protected:
  void Rules() override {
    When(Done(0)).Every().Call(crossbow1, &Crossbow::Attack).Call(crossbow2, &Crossbow::Attack);
    When(Done(2)).Every().Wait(0.5f).Call(crossbow2, &Crossbow::Attack);
  }
};

PINFOLD_COMPONENT(Level39);

}  // namespace game
