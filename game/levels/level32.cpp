// Level32: the second pin sends the pirate charging right; 1.2 s later he
// stops, turns and charges left. Every later pull does it again.
#include "engine/scene/registry.h"
#include "game/actors/enemies/enemy3.h"
#include "game/levels/level_script.h"

namespace game {

class Level32 : public LevelScript {
  PINFOLD_TYPE(Level32)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    LevelScript::Describe(f);
    Need(f, "enemy3", &Level32::enemy3);
  }

  engine::Ref<Enemy3> enemy3;

 protected:
  void Rules() override {
    When(Done(1))
        .Every()
        .Call(enemy3, &EnemyBase::Attack, 2, Right, 0, 0)
        .Wait(1.2f)
        .Call(enemy3, &EnemyBase::StopAttack)
        .Call(enemy3, &EnemyBase::Attack, 2, Left, 0, 0);
  }
};

PINFOLD_COMPONENT(Level32);

}  // namespace game
