// Level72: once pins 1 and 3 are out the ogre walks left (once); the level
// is won only with him dead. A scene zone sets the hero running right.
#include "engine/scene/registry.h"
#include "game/actors/enemies/enemy6.h"
#include "game/actors/player.h"
#include "game/levels/level_script.h"

namespace game {

class Level72 : public LevelScript {
  PINFOLD_TYPE(Level72)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    LevelScript::Describe(f);
    Need(f, "enemy6", &Level72::enemy6);
  }

  engine::Ref<Enemy6> enemy6;

  void _PlayerRun() override {
    Player* p = player.Get();
    if (!p || p->IsDead()) return;
    if (p->playerAnimation) p->playerAnimation->PlayRun();
    p->StartMove(2, DIRECTION::Right);
  }

 protected:
  void Rules() override {
    When(Done(1) && Done(3)).Once().Call(enemy6, &EnemyBase::Attack, 2, Left, 0, 0);
    WinWhen(Dead(enemy6));
  }
};

PINFOLD_COMPONENT(Level72);

}  // namespace game
