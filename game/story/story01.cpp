// Story01: the hero walks into the cave and stops; the talking box by the
// wall clicks three times, he turns to it, and the box plays the girl's call
// for help. Startled, he runs on to the right.
#include "engine/audio/audio_clip.h"
#include "engine/scene/registry.h"
#include "game/actors/companions/lincol_item.h"
#include "game/actors/player_animation.h"
#include "game/story/story_base.h"

namespace game {

class Story01 : public StoryBase {
  PINFOLD_TYPE(Story01)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    StoryBase::Describe(f);
    f.Field("lincol", &Story01::lincol);
    f.Field("objChat", &Story01::objChat);
    f.Field("bottleClickClip", &Story01::bottleClickClip);
    f.Field("ohClip", &Story01::ohClip);
    f.Field("girlHelpClip", &Story01::girlHelpClip);
    f.Field("surpriseClip", &Story01::surpriseClip);
  }

  engine::Ref<LincolItem> lincol;
  engine::ObjRef objChat;  // the call for help, in words
  engine::AudioClip bottleClickClip, ohClip, girlHelpClip, surpriseClip;

  engine::Routine IEStartGame() override {
    if (PlayerAnimation* a = HeroAnimation()) a->PlayStory1Part1();
    HeroWalk(1, DIRECTION::Right);
    co_await engine::WaitForSeconds{1};
    HeroStop();
    co_await engine::WaitForSeconds{0.1};
    for (int i = 0; i < 3; ++i) {
      PlaySound(bottleClickClip, 1);
      co_await engine::WaitForSeconds{0.5};
    }
    PlaySound(ohClip, 1);
    if (PlayerAnimation* a = HeroAnimation()) a->PlayStory1Part2();
    co_await engine::WaitForSeconds{1};
    if (LincolItem* box = lincol.Get()) box->PlayStory1Animation();
    PlaySound(girlHelpClip, 1);
    Show(objChat, true);
    co_await engine::WaitForSeconds{2.5};
    Show(objChat, false);
    PlaySound(surpriseClip, 1);
    if (PlayerAnimation* a = HeroAnimation()) a->PlayStory1Part3();
    co_await engine::WaitForSeconds{0.5};
    HeroRun(4, DIRECTION::Right);
  }
};

PINFOLD_COMPONENT(Story01);

}  // namespace game
