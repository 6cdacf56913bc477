// Story14: the hero plays the whole scene (PlayerStory14): he sets three gems
// into the jungle temple's gate, it opens and he walks through; on the other
// side he asks a villager about the star orbs and hears of the jungle temple.
// The script only gives him the time.
#include "engine/scene/registry.h"
#include "game/story/player_story14.h"
#include "game/story/story_base.h"

namespace game {

class Story14 : public StoryBase {
  PINFOLD_TYPE(Story14)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    StoryBase::Describe(f);
    f.Field("playerStory", &Story14::playerStory);
  }

  engine::Ref<PlayerStory14> playerStory;

  engine::Routine IEStartGame() override {
    if (PlayerStory14* hero = playerStory.Get()) hero->PlayPart1();
    co_await engine::WaitForSeconds{17};
    FadeOn(1);
    LevelCompleted();
  }
};

PINFOLD_COMPONENT(Story14);

}  // namespace game
