// Level26: the pirate charges left once his gate is out, again on every later
// pull; the cobra strikes only what comes within its reach.
#include "engine/scene/registry.h"
#include "game/actors/enemies/enemy3.h"
#include "game/actors/enemies/enemy4.h"
#include "game/levels/level_script.h"

namespace game {

class Level26 : public LevelScript {
  PINFOLD_TYPE(Level26)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    LevelScript::Describe(f);
    Need(f, "enemy3", &Level26::enemy3);
    Need(f, "enemy4", &Level26::enemy4);
  }

  engine::Ref<Enemy3> enemy3;
  engine::Ref<Enemy4> enemy4;

 protected:
  void Rules() override { When(Done(0)).Every().Call(enemy3, &EnemyBase::Attack, 2, Left, 0, 0); }
};

PINFOLD_COMPONENT(Level26);

}  // namespace game
