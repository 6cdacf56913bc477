#include "game/core/key_base.h"

#include "engine/scene/registry.h"
#include "game/core/game_controller.h"

namespace game {

void KeyBase::AutoPull() {
  if (isDone) return;
  isDone = true;
  OnPullFinished();
}

void KeyBase::OnPullFinished() {
  GameController::CheckWin.Fire();
  GameController::FirstPull.Fire();
  GameController::PullOut.Fire();
}

PINFOLD_COMPONENT(KeyBase);

}  // namespace game
