#pragma once
// The win sequence of levels whose hero turns back for something on his left
// before he runs right to the goal: after the win delay the Win state and the
// window, 2 s, a run left at 3, then after 1.5 s a run right at 3.
#include "engine/routine/routine.h"
#include "game/levels/level_script.h"

namespace game {

class LeftThenRightWin : public LevelScript {
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    LevelScript::Describe(f);
  }

  engine::Routine IEWinLevel() override;
};

}  // namespace game
