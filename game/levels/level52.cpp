// Level52: the first girl to save. She cheers as soon as the first pin is out
// (on every pull), and jumps for joy when the hero's win begins.
#include "engine/scene/registry.h"
#include "game/actors/girl/girl.h"
#include "game/actors/girl/girl_animation.h"
#include "game/levels/level_script.h"

namespace game {

class Level52 : public LevelScript {
  PINFOLD_TYPE(Level52)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    LevelScript::Describe(f);
    Need(f, "girl", &Level52::girl);
  }

  engine::Ref<Girl> girl;

 protected:
  void Rules() override {
    When(Done(0)).Every().Do([this](LevelScript&) {
      if (GirlAnimation* a = GirlAnim()) a->PlayWin();
    });
  }
  engine::Routine IEWinLevel() override {
    if (Girl* g = girl.Get(); g && !g->IsDead())
      if (GirlAnimation* a = GirlAnim()) a->PlayHappy();
    return LevelScript::IEWinLevel();
  }

 private:
  GirlAnimation* GirlAnim() {
    Girl* g = girl.Get();
    return g ? g->myAnimation.Get() : nullptr;
  }
};

PINFOLD_COMPONENT(Level52);

}  // namespace game
