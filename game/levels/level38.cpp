// Level38: the ogre walks right for a while once his gate is out, again on
// every later pull; the crossbow looses its arrow when its catch is pulled.
#include "engine/scene/registry.h"
#include "game/actors/enemies/enemy6.h"
#include "game/actors/shooters/crossbow.h"
#include "game/levels/level_script.h"

namespace game {

class Level38 : public LevelScript {
  PINFOLD_TYPE(Level38)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    LevelScript::Describe(f);
    Need(f, "enemy6", &Level38::enemy6);
    Need(f, "crossbow", &Level38::crossbow);
  }

  engine::Ref<Enemy6> enemy6;
  engine::Ref<Crossbow> crossbow;

 protected:
  void Rules() override {
    When(Done(0)).Every().Call(enemy6, &EnemyBase::Attack, 2, Right, 3, 0);
    When(Done(1)).Every().Call(crossbow, &Crossbow::Attack);
  }
};

PINFOLD_COMPONENT(Level38);

}  // namespace game
