// Level33: a second after every pull, with the second pin out, the pirate
// charges left.
#include "engine/scene/registry.h"
#include "game/actors/enemies/enemy3.h"
#include "game/levels/level_script.h"

namespace game {

class Level33 : public LevelScript {
  PINFOLD_TYPE(Level33)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    LevelScript::Describe(f);
    Need(f, "enemy3", &Level33::enemy3);
  }

  engine::Ref<Enemy3> enemy3;

 protected:
  void Rules() override {
    EveryPull().Wait(1).If(Done(1)).Call(enemy3, &EnemyBase::Attack, 2, Left, 0, 0);
  }
};

PINFOLD_COMPONENT(Level33);

}  // namespace game
