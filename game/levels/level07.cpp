// Level07: completes by itself. At the completion zone it raises the saved
// frontier, stops the hero in his win pose, then after its delay shows the
// win state and, a second later, pays and opens the win screen. It sends no
// level statistics and stays bound to the zone's hook.
#include "engine/base/log.h"
#include "engine/scene/registry.h"
#include "game/core/game_controller.h"
#include "game/levels/level_script.h"

namespace game {

class Level07 : public LevelBase {
  PINFOLD_TYPE(Level07)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    LevelBase::Describe(f);
  }

  void LevelCompleted() override {
    engine::Log::Info("===================> Level 8 completed!");
    Reward reward = TakeReward();
    CelebrateWin();
    StartRoutine(IECompleted(reward));
  }

 private:
  engine::Routine IECompleted(Reward reward) {
    co_await engine::WaitForSeconds{timeDelayWin};
    GameController* gc = GameController::Instance();
    if (gc) gc->SetGameState(GameState::Win);
    co_await engine::WaitForSeconds{1};
    gc = GameController::Instance();
    if (gc) gc->CheckShowInterAds();
    PayAndShowWin(reward);
  }
};

PINFOLD_COMPONENT(Level07);

}  // namespace game
