// Level69: pin 1 sends the ogre charging left while pin 0 is still in place
// (on every pull while that holds).
#include "engine/scene/registry.h"
#include "game/actors/enemies/enemy6.h"
#include "game/levels/level_script.h"

namespace game {

class Level69 : public LevelScript {
  PINFOLD_TYPE(Level69)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    LevelScript::Describe(f);
    Need(f, "enemy6", &Level69::enemy6);
  }

  engine::Ref<Enemy6> enemy6;

 protected:
  void Rules() override { When(Done(1) && !Done(0)).Every().Call(enemy6, &EnemyBase::Attack, 2, Left, 0, 0); }
};

PINFOLD_COMPONENT(Level69);

}  // namespace game
