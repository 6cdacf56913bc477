// Level15: two bandits. The first walks at the hero once the first pin is
// out; the second follows once the second pin is out too, while the hero lives.
#include "engine/scene/registry.h"
#include "game/actors/enemies/enemy2.h"
#include "game/levels/level_script.h"

namespace game {

class Level15 : public LevelScript {
  PINFOLD_TYPE(Level15)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    LevelScript::Describe(f);
    Need(f, "lstEnemies", &Level15::lstEnemies, 2);
  }

  std::vector<engine::Ref<Enemy2>> lstEnemies;

 protected:
  void Rules() override {
    OnStart().CallEach(lstEnemies, &EnemyBase::Init);
    When(Done(0)).Every().Call(lstEnemies, 0, &EnemyBase::Attack, 2, Right, 0, 0);
    When(Done(0) && Done(1) && Alive()).Every().Call(lstEnemies, 1, &EnemyBase::Attack, 2, Right, 0, 0);
  }
};

PINFOLD_COMPONENT(Level15);

}  // namespace game
