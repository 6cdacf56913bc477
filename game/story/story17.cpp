// Story17: a dark castle corridor. The hero tiptoes along; a ghost bursts out
// of the wall with a wail, and he jumps and flees back to the left.
#include "engine/audio/audio_clip.h"
#include "engine/scene/registry.h"
#include "engine/tween/tween_animation.h"
#include "game/story/player_story_heroes.h"
#include "game/story/story_base.h"

namespace game {

// The ghost is only a tween here: position, look and timing of its burst come from the scene,
// while this class decides when it starts.
class Story17 : public StoryBase {
  PINFOLD_TYPE(Story17)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    StoryBase::Describe(f);
    f.Field("playerStory", &Story17::playerStory);
    f.Field("ghost", &Story17::ghost);
    f.Field("strWalk", &Story17::strWalk);
    f.Field("strIdle", &Story17::strIdle);
    f.Field("strSurprise", &Story17::strSurprise);
    f.Field("strRun", &Story17::strRun);
    f.Field("ghostClip", &Story17::ghostClip);
    f.Field("surpriseClip", &Story17::surpriseClip);
  }

  engine::Ref<PlayerStory17> playerStory;
  engine::Ref<engine::TweenAnimation> ghost;
  std::string strWalk, strIdle, strSurprise, strRun;
  engine::AudioClip ghostClip, surpriseClip;

  engine::Routine IEStartGame() override {
    PlayerStory17* hero = playerStory.Get();
    // The scene has to bind playerStory, as the fade and the completion below lie behind this
    // check.
    if (!hero) co_return;
    PlayerStoryAnimation* anim = hero->Anim();
    if (anim) anim->SetAnimationPlay(strWalk, true);
    hero->StartMove(DIRECTION::Right, 0.8f);
    co_await engine::WaitForSeconds{1.8};
    // The hero is looked up again after a wait, since he may have left the scene meanwhile.
    if ((hero = playerStory.Get())) hero->StopMove();
    if (anim) anim->SetAnimationPlay(strIdle, true);
    co_await engine::WaitForSeconds{0.5};
    Play(ghost);
    PlaySound(ghostClip, 1);
    co_await engine::WaitForSeconds{0.4};
    // Played once, unlike the looping walk, idle and run.
    if (anim) anim->SetAnimationPlay(strSurprise, false);
    PlaySound(surpriseClip, 1);
    co_await engine::WaitForSeconds{1.2};
    if (anim) {
      // He walked in facing right, so the picture is mirrored before he runs left.
      anim->SetFlipX(true);
      anim->SetAnimationPlay(strRun, true);
    }
    // At 3 against the 0.8 of his tiptoe he flees almost four times as fast, and he is still
    // running when the fade begins.
    if ((hero = playerStory.Get())) hero->StartMove(DIRECTION::Left, 3);
    co_await engine::WaitForSeconds{2.2};
    FadeOn(1);
    LevelCompleted();
  }
};

PINFOLD_COMPONENT(Story17);

}  // namespace game
