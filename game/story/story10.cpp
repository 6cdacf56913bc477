// Story10: a carrier pigeon brings the hero a letter (a scene event rings the
// bell as it lands). He reads it: the girl is locked in a tower and asks for
// the four star orbs. Startled, then determined, he answers that he is coming.
#include "engine/audio/audio_clip.h"
#include "engine/scene/registry.h"
#include "engine/tween/tween_animation.h"
#include "game/story/player_story_heroes.h"
#include "game/story/story_base.h"

namespace game {

class Story10 : public StoryBase {
  PINFOLD_TYPE(Story10)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    StoryBase::Describe(f);
    f.Field("playerStory", &Story10::playerStory);
    f.Field("pigeon", &Story10::pigeon);
    f.Field("objLetter", &Story10::objLetter);
    f.Field("objLetterText", &Story10::objLetterText);
    f.Field("objChat", &Story10::objChat);
    f.Field("flapClip", &Story10::flapClip);
    f.Field("tingClip", &Story10::tingClip);
    f.Field("talkClip", &Story10::talkClip);
    f.Method("PlayTingSound", &Story10::PlayTingSound);
  }

  engine::Ref<PlayerStory10> playerStory;
  engine::Ref<engine::TweenAnimation> pigeon;  // its flight in and away
  engine::ObjRef objLetter;                    // the letter in his hands
  engine::ObjRef objLetterText, objChat;       // what the letter says; his answer
  engine::AudioClip flapClip, tingClip, talkClip;

  engine::Routine IEStartGame() override {
    co_await engine::WaitForSeconds{0.3};
    Play(pigeon);
    PlaySound(flapClip, 1);
    co_await engine::WaitForSeconds{1.2};
    if (PlayerStory10* hero = playerStory.Get()) hero->PlayStory10();
    co_await engine::WaitForSeconds{0.6};
    Show(objLetter, true);
    co_await engine::WaitForSeconds{0.4};
    Show(objLetterText, true);
    co_await engine::WaitForSeconds{4};
    Show(objLetterText, false);
    Show(objChat, true);
    PlaySound(talkClip, 1);
    co_await engine::WaitForSeconds{2.2};
    FadeOn(1);
    LevelCompleted();
  }

  // Called by the scene when the pigeon lands.
  void PlayTingSound() { PlaySound(tingClip, 1); }
};

PINFOLD_COMPONENT(Story10);

}  // namespace game
