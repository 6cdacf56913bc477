// Story19: the four star orbs together at last. The hero raises his arms, the
// orbs light up one by one and fly up, a burst of light, and the dragon rises.
// "Who woke me up?" He bows and begs: "Please, take me to her!" The dragon's
// magic sweeps over everything.
#include "engine/audio/audio_clip.h"
#include "engine/scene/registry.h"
#include "engine/tween/tween_animation.h"
#include "game/actors/enemies/dragon.h"
#include "game/actors/enemies/dragon_ball.h"
#include "game/story/player_story_heroes.h"
#include "game/story/story_base.h"

namespace game {

class Story19 : public StoryBase {
  PINFOLD_TYPE(Story19)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    StoryBase::Describe(f);
    f.Field("playerStory", &Story19::playerStory);
    f.Field("dragon", &Story19::dragon);
    f.Field("dragonBall", &Story19::dragonBall);
    f.Field("objChatDragon", &Story19::objChatDragon);
    f.Field("objChatHero", &Story19::objChatHero);
    f.Field("flash", &Story19::flash);
    f.Field("strTalk", &Story19::strTalk);
    f.Field("dragonTalkClip", &Story19::dragonTalkClip);
    f.Field("heroTalkClip", &Story19::heroTalkClip);
    f.Field("magicClip", &Story19::magicClip);
  }

  engine::Ref<PlayerStory19> playerStory;
  engine::Ref<Dragon> dragon;
  engine::Ref<DragonBall> dragonBall;
  engine::ObjRef objChatDragon, objChatHero;
  engine::Ref<engine::TweenAnimation> flash;  // the magic cut
  std::string strTalk;
  engine::AudioClip dragonTalkClip, heroTalkClip, magicClip;

  engine::Routine IEStartGame() override {
    SetMusicVolume(0.5f);
    if (PlayerStory19* hero = playerStory.Get()) hero->PlayPart1();
    if (DragonBall* balls = dragonBall.Get()) balls->StartDragon();
    co_await engine::WaitForSeconds{5.6};
    if (Dragon* d = dragon.Get()) d->PlayStory();
    co_await engine::WaitForSeconds{1.6};
    Show(objChatDragon, true);
    PlaySound(dragonTalkClip, 1);
    co_await engine::WaitForSeconds{2.4};
    Show(objChatDragon, false);
    if (PlayerStory19* hero = playerStory.Get()) hero->PlayPart2();
    Show(objChatHero, true);
    PlaySound(heroTalkClip, 1);
    co_await engine::WaitForSeconds{2.4};
    Show(objChatHero, false);
    Play(flash);
    PlaySound(magicClip, 1);
    co_await engine::WaitForSeconds{0.9};
    FadeOn(1);
    LevelCompleted();
  }
};

PINFOLD_COMPONENT(Story19);

}  // namespace game
