// Level71: the ogre's gate (pin 0) sends him charging right along the upper
// lane, and again on every later pull while it is out. The girl waits below
// and cheers when the hero's win begins.
#include "engine/scene/registry.h"
#include "game/actors/enemies/enemy6.h"
#include "game/levels/girl_cheers_win.h"

namespace game {

class Level71 : public GirlCheersWin {
  PINFOLD_TYPE(Level71)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    GirlCheersWin::Describe(f);
    Need(f, "enemy6", &Level71::enemy6);
  }

  engine::Ref<Enemy6> enemy6;

 protected:
  void Rules() override { When(Done(0)).Every().Call(enemy6, &EnemyBase::Attack, 2, Right, 0, 0); }
};

PINFOLD_COMPONENT(Level71);

}  // namespace game
