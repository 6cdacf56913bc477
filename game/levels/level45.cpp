// Level45: the crossbow looses its volley once the first pin is out (asked
// again on every later pull; a crossbow fires once).
#include "engine/scene/registry.h"
#include "game/actors/shooters/crossbow.h"
#include "game/levels/level_script.h"

namespace game {

class Level45 : public LevelScript {
  PINFOLD_TYPE(Level45)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    LevelScript::Describe(f);
    Need(f, "crossbow", &Level45::crossbow);
  }

  engine::Ref<Crossbow> crossbow;

 protected:
  void Rules() override { When(Done(0)).Every().Call(crossbow, &Crossbow::Attack); }
};

PINFOLD_COMPONENT(Level45);

}  // namespace game
