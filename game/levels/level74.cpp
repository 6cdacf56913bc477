// Level74: the ogre's gate (pin 0) sends him walking right, and again on
// every later pull.
#include "engine/scene/registry.h"
#include "game/actors/enemies/enemy6.h"
#include "game/levels/level_script.h"

namespace game {

class Level74 : public LevelScript {
  PINFOLD_TYPE(Level74)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    LevelScript::Describe(f);
    Need(f, "enemy6", &Level74::enemy6);
  }

  engine::Ref<Enemy6> enemy6;

 protected:
  void Rules() override { When(Done(0)).Every().Call(enemy6, &EnemyBase::Attack, 2, Right, 0, 0); }
};

PINFOLD_COMPONENT(Level74);

}  // namespace game
