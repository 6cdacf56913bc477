// Level47: the last pin sends the bat flying left at the hero; the fourth
// looses the second crossbow, the second pin the first (on every pull).
#include "engine/scene/registry.h"
#include "game/actors/enemies/enemy7.h"
#include "game/actors/shooters/crossbow.h"
#include "game/levels/level_script.h"

namespace game {

class Level47 : public LevelScript {
  PINFOLD_TYPE(Level47)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    LevelScript::Describe(f);
    Need(f, "enemy7", &Level47::enemy7);
    Need(f, "crossbow1", &Level47::crossbow1);
    Need(f, "crossbow2", &Level47::crossbow2);
  }

  engine::Ref<Enemy7> enemy7;
  engine::Ref<Crossbow> crossbow1;
  engine::Ref<Crossbow> crossbow2;

 protected:
  void Rules() override {
    When(Done(4)).Every().Call(enemy7, &EnemyBase::Attack, 2, Left, 0, 0);
    When(Done(3)).Every().Call(crossbow2, &Crossbow::Attack);
    When(Done(1)).Every().Call(crossbow1, &Crossbow::Attack);
  }
};

PINFOLD_COMPONENT(Level47);

}  // namespace game
