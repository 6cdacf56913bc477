// Story03: the girl is shut in the talking box's big crate. The hero throws
// his iron pipe at the lock; the crate bursts open, the girl jumps out happy
// and runs ahead, and the hero follows her.
#include "engine/audio/audio_clip.h"
#include "engine/scene/registry.h"
#include "game/actors/companions/lincol_item.h"
#include "game/actors/girl/girl.h"
#include "game/actors/player_animation.h"
#include "game/story/story_base.h"

namespace game {

class Story03 : public StoryBase {
  PINFOLD_TYPE(Story03)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    StoryBase::Describe(f);
    f.Field("girl", &Story03::girl);
    f.Field("lincol", &Story03::lincol);
    f.Field("pipe", &Story03::pipe);
    f.Field("pipeTarget", &Story03::pipeTarget);
    f.Field("objCage", &Story03::objCage);
    f.Field("girlHelpClip", &Story03::girlHelpClip);
    f.Field("throwClip", &Story03::throwClip);
    f.Field("openClip", &Story03::openClip);
    f.Field("girlHappyClip", &Story03::girlHappyClip);
  }

  engine::Ref<Girl> girl;
  engine::Ref<LincolItem> lincol;
  engine::ObjRef pipe, pipeTarget;
  engine::ObjRef objCage;  // the bars in front of the girl
  engine::AudioClip girlHelpClip, throwClip, openClip, girlHappyClip;

  engine::Routine IEStartGame() override {
    if (Girl* g = girl.Get())
      if (GirlAnimation* a = g->myAnimation.Get()) a->PlayIdleFear();
    if (PlayerAnimation* a = HeroAnimation()) a->PlayStory1Part1();
    HeroWalk(1, DIRECTION::Right);
    co_await engine::WaitForSeconds{1};
    HeroStop();
    PlaySound(girlHelpClip, 1);
    co_await engine::WaitForSeconds{1};
    if (PlayerAnimation* a = HeroAnimation()) a->PlayStory3Part1();
    co_await engine::WaitForSeconds{0.6};
    PlaySound(throwClip, 1);
    FlyTo(pipe, pipeTarget, 0.5f);
    co_await engine::WaitForSeconds{0.5};
    Show(pipe, false);
    Show(objCage, false);
    if (LincolItem* box = lincol.Get()) box->PlayStory3Animation();
    PlaySound(openClip, 1);
    co_await engine::WaitForSeconds{0.8};
    if (Girl* g = girl.Get()) {
      if (GirlAnimation* a = g->myAnimation.Get()) a->PlayHappy();
      PlaySound(girlHappyClip, 1);
    }
    if (PlayerAnimation* a = HeroAnimation()) a->PlayStory3Part2();
    co_await engine::WaitForSeconds{1.4};
    if (Girl* g = girl.Get()) {
      if (GirlAnimation* a = g->myAnimation.Get()) a->PlayRun();
      g->StartMove(3, true);
    }
    co_await engine::WaitForSeconds{0.6};
    HeroRun(3, DIRECTION::Right);
  }
};

PINFOLD_COMPONENT(Story03);

}  // namespace game
