// Level27: the pirate charges right only once his two pins are out, and stops
// two and a half seconds into his run.
#include "engine/scene/registry.h"
#include "game/actors/enemies/enemy3.h"
#include "game/levels/level_script.h"

namespace game {

class Level27 : public LevelScript {
  PINFOLD_TYPE(Level27)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    LevelScript::Describe(f);
    Need(f, "enemy3", &Level27::enemy3);
  }

  engine::Ref<Enemy3> enemy3;

 protected:
  void Rules() override { When(Done(1) && Done(2)).Every().Call(enemy3, &EnemyBase::Attack, 2, Right, 2.5, 0); }
};

PINFOLD_COMPONENT(Level27);

}  // namespace game
