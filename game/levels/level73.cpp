// Level73: pins 0, 1 and 3 set the hero running right (once); pin 2, half a
// second later, sends the ogre charging right and the hero running left
// (once). The level is won only with the ogre dead.
#include "engine/scene/registry.h"
#include "game/actors/enemies/enemy6.h"
#include "game/levels/level_script.h"

namespace game {

class Level73 : public LevelScript {
  PINFOLD_TYPE(Level73)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    LevelScript::Describe(f);
    Need(f, "enemy6", &Level73::enemy6);
  }

  engine::Ref<Enemy6> enemy6;

 protected:
  void Rules() override {
    When(Done(0) && Done(1) && Done(3)).Once().HeroRun(2, Right);
    When(Done(2)).Once().Wait(0.5f).Call(enemy6, &EnemyBase::Attack, 2, Right, 0, 0).HeroRun(2, Left);
    WinWhen(Dead(enemy6));
  }
};

PINFOLD_COMPONENT(Level73);

}  // namespace game
