// Level00, the tutorial: play starts as usual, then the overlay with the hand
// opens and the hero is held in place; the player's touches on pins are
// ignored here, and the overlay's click pulls every pin at once. Pins pulled
// before the overlay opens (the hint run) skip it.
#include "engine/base/log.h"
#include "engine/scene/registry.h"
#include "game/actors/player.h"
#include "game/core/game_controller.h"
#include "game/core/key_base.h"
#include "game/core/ui_tutorial_level1.h"
#include "game/levels/level_script.h"

namespace game {

class Level00 : public LevelBase {
  PINFOLD_TYPE(Level00)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    LevelBase::Describe(f);
  }

  engine::Routine IEStartGame() override {
    co_await engine::WaitForSeconds{1.5};
    engine::Log::Info("=================> Play level 1");
    GameController* gc = GameController::Instance();
    if (gc && gc->GetGameState() == GameState::Setup) gc->SetGameState(GameState::Play);
    GameHint();
    co_await engine::WaitForSeconds{1.5};
    // pins already on their way out (the hint run, or every pin pulled at
    // once) have answered the lesson: no overlay, and the hero is not held,
    // or he would stay where the win found him
    if (AnyPinPulled()) co_return;
    gc = GameController::Instance();
    if (gc)
      if (UITutorialLevel1* overlay = gc->uiTutorialLevel1.Get()) overlay->Init();
    if (Player* p = player.Get()) {
      p->SetCheckOnGround(false);
      p->LockPosition();
    }
  }

  void TutorialClick() override {
    for (auto& key : lstKeys)
      if (KeyBase* k = key.Get()) k->AutoPull();
  }

  bool AnyPinPulled() const {
    for (const auto& key : lstKeys)
      if (const KeyBase* k = key.Get(); k && (k->isPullOut || k->IsDone())) return true;
    return isWin;
  }

  // The hero held in place could never run to the goal: he is let go at the win.
  void WinLevel() override {
    if (Player* p = player.Get()) p->UnLockPosition();
    LevelBase::WinLevel();
  }
};

PINFOLD_COMPONENT(Level00);

}  // namespace game
