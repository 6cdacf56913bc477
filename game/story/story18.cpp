// Story18: in the temple the hero opens the chest on the altar; the last star
// orb rises out of it. "The last star orb!" He catches it and runs off to the
// left as fast as he can.
#include "engine/audio/audio_clip.h"
#include "engine/scene/registry.h"
#include "engine/tween/tween_animation.h"
#include "game/story/player_story_heroes.h"
#include "game/story/story_base.h"

namespace game {

// The scene holds the chest as two objects, closed and open, and the orb as a tween. The timeline
// switches between them and needs 6.6 seconds up to the fade (0.8 + 0.6 + 1.6 + 2.4 + 1.2).
class Story18 : public StoryBase {
  PINFOLD_TYPE(Story18)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    StoryBase::Describe(f);
    f.Field("playerStory", &Story18::playerStory);
    f.Field("objBoxClose", &Story18::objBoxClose);
    f.Field("objBoxOpen", &Story18::objBoxOpen);
    f.Field("orb", &Story18::orb);
    f.Field("objChat", &Story18::objChat);
    f.Field("strHappy", &Story18::strHappy);
    f.Field("strTalk", &Story18::strTalk);
    f.Field("strRun", &Story18::strRun);
    f.Field("openClip", &Story18::openClip);
    f.Field("orbClip", &Story18::orbClip);
    f.Field("talkClip", &Story18::talkClip);
  }

  engine::Ref<PlayerStory18> playerStory;
  engine::ObjRef objBoxClose, objBoxOpen;
  engine::Ref<engine::TweenAnimation> orb;
  engine::ObjRef objChat;
  std::string strHappy, strTalk, strRun;
  engine::AudioClip openClip, orbClip, talkClip;

  void StartGame() override {
    // Set before the base start, because that call already launches the timeline.
    SetMusicVolume(0.5f);
    StoryBase::StartGame();
  }

  engine::Routine IEStartGame() override {
    co_await engine::WaitForSeconds{0.8};
    // No wait stands between the two calls, so the chest is never seen missing or doubled.
    Show(objBoxClose, false);
    Show(objBoxOpen, true);
    PlaySound(openClip, 1);
    co_await engine::WaitForSeconds{0.6};
    Play(orb);
    PlaySound(orbClip, 1);
    Animate(strHappy, true);
    co_await engine::WaitForSeconds{1.6};
    Animate(strTalk, true);
    Show(objChat, true);
    PlaySound(talkClip, 1);
    co_await engine::WaitForSeconds{2.4};
    Show(objChat, false);
    // The orb vanishes as he catches it. It is held as a tween, which Show does not take, so its
    // object is switched off directly.
    if (engine::TweenAnimation* o = orb.Get()) o->gameObject().SetActive(false);
    if (PlayerStory18* hero = playerStory.Get()) {
      if (PlayerStoryAnimation* a = hero->Anim()) a->SetFlipX(true);
      Animate(strRun, true);
      // Nothing stops this run: he keeps going through the wait and into the fade.
      hero->StartMove(DIRECTION::Left, 5);
    }
    co_await engine::WaitForSeconds{1.2};
    FadeOn(1);
    LevelCompleted();
  }

 private:
  // Looks the hero up on each call, so it can be used after any wait. With no hero or no animation
  // only the pose is skipped; sounds, speech and the completion still follow.
  void Animate(const std::string& name, bool loop) {
    if (PlayerStory18* hero = playerStory.Get())
      if (PlayerStoryAnimation* a = hero->Anim()) a->SetAnimationPlay(name, loop);
  }
};

PINFOLD_COMPONENT(Story18);

}  // namespace game
