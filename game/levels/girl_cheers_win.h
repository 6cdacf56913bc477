#pragma once
// The win sequence of levels where the girl waits at the goal: when the win
// begins she cheers (if she lives), then the base sequence runs.
#include "engine/routine/routine.h"
#include "game/actors/girl/girl.h"
#include "game/levels/level_script.h"

namespace game {

class GirlCheersWin : public LevelScript {
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    LevelScript::Describe(f);
    Need(f, "girl", &GirlCheersWin::girl);
  }

  engine::Ref<Girl> girl;

 protected:
  engine::Routine IEWinLevel() override;
};

}  // namespace game
