// Level46: the crossbow looses its volley once the third pin is out (asked
// again on every later pull; a crossbow fires once).
#include "engine/scene/registry.h"
#include "game/actors/shooters/crossbow.h"
#include "game/levels/level_script.h"

namespace game {

class Level46 : public LevelScript {
  PINFOLD_TYPE(Level46)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    LevelScript::Describe(f);
    Need(f, "crossbow", &Level46::crossbow);
  }

  engine::Ref<Crossbow> crossbow;

 protected:
  void Rules() override { When(Done(2)).Every().Call(crossbow, &Crossbow::Attack); }
};

PINFOLD_COMPONENT(Level46);

}  // namespace game
