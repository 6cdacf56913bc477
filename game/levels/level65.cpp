// Level65: the ogre's gate sends him walking right for two seconds, and
// again on every later pull.
#include "engine/scene/registry.h"
#include "game/actors/enemies/enemy6.h"
#include "game/levels/level_script.h"

namespace game {

class Level65 : public LevelScript {
  PINFOLD_TYPE(Level65)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    LevelScript::Describe(f);
    Need(f, "enemy6", &Level65::enemy6);
  }

  engine::Ref<Enemy6> enemy6;

 protected:
  void Rules() override { When(Done(1)).Every().Call(enemy6, &EnemyBase::Attack, 2, Right, 2, 0); }
};

PINFOLD_COMPONENT(Level65);

}  // namespace game
