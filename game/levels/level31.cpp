// Level31: the pirate charges left once the first pin is out, again on every
// later pull.
#include "engine/scene/registry.h"
#include "game/actors/enemies/enemy3.h"
#include "game/levels/level_script.h"

namespace game {

class Level31 : public LevelScript {
  PINFOLD_TYPE(Level31)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    LevelScript::Describe(f);
    Need(f, "enemy3", &Level31::enemy3);
  }

  engine::Ref<Enemy3> enemy3;

 protected:
  void Rules() override { When(Done(0)).Every().Call(enemy3, &EnemyBase::Attack, 2, Left, 0, 0); }
};

PINFOLD_COMPONENT(Level31);

}  // namespace game
