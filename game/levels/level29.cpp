// Level29: every pull lights a seven-second fuse; when one burns down with the
// second pin out, the pirate charges right. The won hero runs left first, then
// right to the goal.
#include "engine/scene/registry.h"
#include "game/actors/enemies/enemy3.h"
#include "game/levels/level_script.h"

namespace game {

class Level29 : public LevelScript {
  PINFOLD_TYPE(Level29)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    LevelScript::Describe(f);
    Need(f, "enemy3", &Level29::enemy3);
  }

  engine::Ref<Enemy3> enemy3;

 protected:
  void Rules() override {
    EveryPull().Wait(7).If(Done(1)).Call(enemy3, &EnemyBase::Attack, 2, Right, 0, 0);
    WinRun().HeroRun(3, Left).Wait(1.5f).HeroRun(3, Right);
  }
};

PINFOLD_COMPONENT(Level29);

}  // namespace game
