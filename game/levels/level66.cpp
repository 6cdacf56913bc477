// Level66: the hero sets off by himself once pins 1 and 3 are out, and the
// level is won only with the dog dealt with. A check that finds both pins out
// and the dog alive sends the hero running right (into the dog) and decides
// nothing; with the dog dead it runs the usual check. The completion zone is
// refused while the dog lives.
#include "engine/base/log.h"
#include "engine/scene/registry.h"
#include "game/actors/beasts/dog.h"
#include "game/actors/player.h"
#include "game/core/level_file.h"
#include "game/levels/level_script.h"

namespace game {

class Level66 : public LevelScript {
  PINFOLD_TYPE(Level66)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    LevelScript::Describe(f);
    Need(f, "dog", &Level66::dog);
  }

  engine::Ref<Dog> dog;

  engine::Routine IECheckWin(float _time) override {
    if (!PinDone(1) || !PinDone(3)) co_return;
    if (DogAlive()) {
      if (Player* p = player.Get(); p && !p->IsDead()) {
        if (p->playerAnimation) p->playerAnimation->PlayRun();
        p->StartMove(2, DIRECTION::Right);
      }
      co_return;
    }
    co_await LevelScript::IECheckWin(_time);
  }

  void LevelCompleted() override {
    if (DogAlive()) {
      engine::Log::Info("===================> The dog is still there!");
      return;
    }
    LevelScript::LevelCompleted();
  }

 private:
  bool DogAlive() const {
    const Dog* d = dog.Get();
    return d && !d->IsDead();
  }
};

PINFOLD_COMPONENT(Level66);
PINFOLD_LEVEL_KEYS(Level66, 1, 3);

}  // namespace game
