// Level51: the third pin sends the zombie walking right for 3 s, once.
#include "engine/scene/registry.h"
#include "game/actors/enemies/enemy1.h"
#include "game/levels/level_script.h"

namespace game {

class Level51 : public LevelScript {
  PINFOLD_TYPE(Level51)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    LevelScript::Describe(f);
    Need(f, "enemy1", &Level51::enemy1);
  }

  engine::Ref<Enemy1> enemy1;

 protected:
  void Rules() override { When(Done(2)).Once().Call(enemy1, &EnemyBase::Attack, 2, Right, 3, 0); }
};

PINFOLD_COMPONENT(Level51);

}  // namespace game
