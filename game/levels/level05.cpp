// Level05: the zombie walks at the hero once the first pin is out, again on
// every later pull.
#include "engine/scene/registry.h"
#include "game/actors/enemy_base.h"
#include "game/levels/level_script.h"

namespace game {

class Level05 : public LevelScript {
  PINFOLD_TYPE(Level05)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    LevelScript::Describe(f);
    Need(f, "enemy", &Level05::enemy);
  }

  engine::Ref<EnemyBase> enemy;

 protected:
  void Rules() override {
    When(Done(0)).Every().Log("===============> Zombie attack!").Call(enemy, &EnemyBase::Attack, 1, Left, 0, 0);
  }
};

PINFOLD_COMPONENT(Level05);

}  // namespace game
