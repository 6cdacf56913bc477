/*
 * Puts the girl's cheer ahead of the base win routine.
 */
#include "game/levels/girl_cheers_win.h"

#include "game/actors/girl/girl_animation.h"

namespace game {

engine::Routine GirlCheersWin::IEWinLevel() {
  if (Girl* g = girl.Get(); g && !g->IsDead())
    if (GirlAnimation* a = g->myAnimation.Get()) a->PlayWin();
  // With no co_await here, the cheer starts during the call itself.
  return LevelScript::IEWinLevel();
}

}  // namespace game
