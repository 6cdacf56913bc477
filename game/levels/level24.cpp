// Level24: the wolf runs at the hero once its den is open, again on every
// later pull; fed before that, it has stopped for good.
#include "engine/scene/registry.h"
#include "game/actors/beasts/wolf.h"
#include "game/levels/level_script.h"

namespace game {

class Level24 : public LevelScript {
  PINFOLD_TYPE(Level24)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    LevelScript::Describe(f);
    Need(f, "wolfEnemy", &Level24::wolfEnemy);
  }

  engine::Ref<Wolf> wolfEnemy;

 protected:
  void Rules() override { When(Done(0)).Every().Call(wolfEnemy, &EnemyBase::Attack, 2, Left, 0, 0); }
};

PINFOLD_COMPONENT(Level24);

}  // namespace game
