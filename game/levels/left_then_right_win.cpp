#include "game/levels/left_then_right_win.h"

#include "game/actors/player.h"
#include "game/actors/player_animation.h"
#include "game/core/game_controller.h"
#include "game/core/game_window.h"

namespace game {

namespace {

void RunIfAlive(Player* p, DIRECTION direction) {
  // a dead hero keeps his death pose
  if (!p || p->IsDead()) return;
  p->StartMove(3, direction);
  if (p->playerAnimation) p->playerAnimation->PlayRun();
}

}  // namespace

engine::Routine LeftThenRightWin::IEWinLevel() {
  co_await engine::WaitForSeconds{timeDelayWin};
  // a hero who died during the delay has lost: no Win state over the loss
  if (IsPlayerAlive()) {
    if (GameController* gc = GameController::Instance()) gc->SetGameState(GameState::Win);
    if (GameWindow* w = window.Get()) w->OpenWindow();
  }
  co_await engine::WaitForSeconds{2};
  RunIfAlive(player.Get(), DIRECTION::Left);
  co_await engine::WaitForSeconds{1.5};
  RunIfAlive(player.Get(), DIRECTION::Right);
}

}  // namespace game
