// Level14: the bandit walks at the hero once the first pin is out, again on
// every later pull.
#include "engine/scene/registry.h"
#include "game/actors/enemies/enemy2.h"
#include "game/levels/level_script.h"

namespace game {

class Level14 : public LevelScript {
  PINFOLD_TYPE(Level14)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    LevelScript::Describe(f);
    Need(f, "enemy", &Level14::enemy);
  }

  engine::Ref<Enemy2> enemy;

 protected:
  void Rules() override {
    OnStart().Call(enemy, &EnemyBase::Init);
    When(Done(0)).Every().Call(enemy, &EnemyBase::Attack, 2, Right, 0, 0);
  }
};

PINFOLD_COMPONENT(Level14);

}  // namespace game
