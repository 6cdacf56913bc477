#pragma once
// The story hero of the ninth story: two steps, the second ending in a walk
// to the right.
#include "engine/scene/fields.h"
#include "game/story/player_story.h"

namespace game {

class PlayerStory09 : public PlayerStory {
  PINFOLD_TYPE(PlayerStory09)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    PlayerStory::Describe(f);
    f.Field("timeDelayWalk", &PlayerStory09::timeDelayWalk);
    f.Field("strWalk", &PlayerStory09::strWalk);
    f.Method("PlayStep1", &PlayerStory09::PlayStep1);
    f.Method("PlayStep2", &PlayerStory09::PlayStep2);
  }

  // --- scene data
  float timeDelayWalk = 1;  // from the start of step 2 to the walk
  std::string strWalk;      // the walk's animation, looping

  void PlayStep1();
  void PlayStep2();

 private:
  engine::Routine IEWalkAfterStep2();
};

}  // namespace game
