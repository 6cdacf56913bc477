// Story09: night on the road. The hero lights a campfire, yawns and falls
// asleep beside it. Cut to the morning: he wakes, stretches and sets off to
// the right at a run.
#include "engine/audio/audio_clip.h"
#include "engine/scene/registry.h"
#include "game/story/player_story09.h"
#include "game/story/story_base.h"

namespace game {

class Story09 : public StoryBase {
  PINFOLD_TYPE(Story09)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    StoryBase::Describe(f);
    f.Field("playerStory", &Story09::playerStory);
    f.Field("objFire", &Story09::objFire);
    f.Field("objZzz", &Story09::objZzz);
    f.Field("objStep1", &Story09::objStep1);
    f.Field("objStep2", &Story09::objStep2);
    f.Field("fireClip", &Story09::fireClip);
    f.Field("snoreClip", &Story09::snoreClip);
    f.Field("morningClip", &Story09::morningClip);
  }

  engine::Ref<PlayerStory09> playerStory;
  engine::ObjRef objFire, objZzz;
  engine::ObjRef objStep1, objStep2;  // the night, the morning
  engine::AudioClip fireClip, snoreClip, morningClip;

  void StartGame() override {
    SetMusicVolume(0.5f);
    StoryBase::StartGame();
  }

  engine::Routine IEStartGame() override {
    co_await engine::WaitForSeconds{0.8};
    Show(objFire, true);
    PlaySound(fireClip, 1);
    co_await engine::WaitForSeconds{0.6};
    if (PlayerStory09* hero = playerStory.Get()) hero->PlayStep1();
    co_await engine::WaitForSeconds{1.6};
    Show(objZzz, true);
    PlaySound(snoreClip, 1);
    co_await engine::WaitForSeconds{2.6};
    FadeOn(1);
    co_await engine::WaitForSeconds{1.2};
    Show(objStep1, false);
    Show(objFire, false);
    Show(objZzz, false);
    Show(objStep2, true);
    FadeOff(1);
    PlaySound(morningClip, 1);
    co_await engine::WaitForSeconds{1};
    if (PlayerStory09* hero = playerStory.Get()) hero->PlayStep2();
    co_await engine::WaitForSeconds{3.2};
    FadeOn(1);
    LevelCompleted();
  }
};

PINFOLD_COMPONENT(Story09);

}  // namespace game
