// Level28: the third pin sends the pirate charging right; the won hero runs
// left first, then right to the goal.
#include "engine/scene/registry.h"
#include "game/actors/enemies/enemy3.h"
#include "game/levels/level_script.h"

namespace game {

class Level28 : public LevelScript {
  PINFOLD_TYPE(Level28)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    LevelScript::Describe(f);
    Need(f, "enemy3", &Level28::enemy3);
  }

  engine::Ref<Enemy3> enemy3;

 protected:
  void Rules() override {
    When(Done(2)).Every().Call(enemy3, &EnemyBase::Attack, 2, Right, 0, 0);
    WinRun().HeroRun(3, Left).Wait(1.5f).HeroRun(3, Right);
  }
};

PINFOLD_COMPONENT(Level28);

}  // namespace game
