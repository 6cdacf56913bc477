// Story15: deep in the temple three candles light by themselves and a magic
// circle glows on the floor. The hero walks up from the back of the hall into
// it; a flash, and he floats in the circle's light, filled with its magic.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_animation.h"
#include "game/story/player_story_heroes.h"
#include "game/story/story_base.h"

namespace game {

class Story15 : public StoryBase {
  PINFOLD_TYPE(Story15)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    StoryBase::Describe(f);
    f.Field("playerStory", &Story15::playerStory);
    f.Field("lstItem", &Story15::lstItem);
    f.Field("circle", &Story15::circle);
    f.Field("target1", &Story15::target1);
    f.Field("flash", &Story15::flash);
    f.Field("strWalk", &Story15::strWalk);
    f.Field("strMagic", &Story15::strMagic);
    f.Field("itemClip", &Story15::itemClip);
    f.Field("magicClip", &Story15::magicClip);
    f.Field("magicLoopClip", &Story15::magicLoopClip);
  }

  engine::Ref<PlayerStory15> playerStory;
  std::vector<engine::Ref<engine::TweenAnimation>> lstItem;  // the three candles
  engine::Ref<engine::TweenAnimation> circle;
  engine::ObjRef target1;  // the middle of the circle
  engine::Ref<engine::TweenAnimation> flash;
  std::string strWalk, strMagic;
  engine::AudioClip itemClip, magicClip, magicLoopClip;

  engine::Routine IEStartGame() override {
    for (auto& item : lstItem) {
      co_await engine::WaitForSeconds{0.8};
      Play(item);
      PlaySound(itemClip, 1);
    }
    co_await engine::WaitForSeconds{0.8};
    Play(circle);
    PlaySound(magicClip, 1);
    co_await engine::WaitForSeconds{0.6};
    if (PlayerStory15* hero = playerStory.Get()) {
      engine::SceneObject* spot = target1.Get();
      if (PlayerStoryAnimation* a = hero->Anim()) a->SetAnimationPlay(strWalk, true);
      hero->StartMoveTarget(spot ? &spot->transform : nullptr, 1, nullptr);
      // walking up from the back of the hall he comes nearer, so larger
      engine::Tweens::Scale(hero->transform(), 1, 2.2f)->SetEase(engine::Ease::Linear);
      co_await engine::WaitUntil{[this] { return !playerStory || !playerStory->isMoveTarget; }};
    }
    Play(flash);
    PlaySound(magicClip, 1);
    if (PlayerStory15* hero = playerStory.Get())
      if (PlayerStoryAnimation* a = hero->Anim()) a->SetAnimationPlay(strMagic, true);
    PlaySoundCheckLoop(magicLoopClip, 1, true);
    co_await engine::WaitForSeconds{4};
    FadeOn(1);
    LevelCompleted();
  }
};

PINFOLD_COMPONENT(Story15);

}  // namespace game
