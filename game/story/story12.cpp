// Story12: in the desert the hero digs where the map's cross is. Out of the
// hole comes a chest; he lifts it high, opens it, and the first star orb
// rises glowing out of it.
#include "engine/audio/audio_clip.h"
#include "engine/scene/registry.h"
#include "engine/tween/tween_animation.h"
#include "game/story/player_story_heroes.h"
#include "game/story/story_base.h"

namespace game {

class Story12 : public StoryBase {
  PINFOLD_TYPE(Story12)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    StoryBase::Describe(f);
    f.Field("playerStory", &Story12::playerStory);
    f.Field("sand", &Story12::sand);
    f.Field("objChestHeld", &Story12::objChestHeld);
    f.Field("objChestOpen", &Story12::objChestOpen);
    f.Field("orb", &Story12::orb);
    f.Field("strSurprise", &Story12::strSurprise);
    f.Field("digClip", &Story12::digClip);
    f.Field("liftClip", &Story12::liftClip);
    f.Field("surpriseClip", &Story12::surpriseClip);
  }

  engine::Ref<PlayerStory12> playerStory;
  engine::Ref<engine::TweenAnimation> sand;  // the heap beside the hole grows
  engine::ObjRef objChestHeld, objChestOpen;
  engine::Ref<engine::TweenAnimation> orb;  // rises out of the open chest
  std::string strSurprise;
  engine::AudioClip digClip, liftClip, surpriseClip;

  engine::Routine IEStartGame() override {
    co_await engine::WaitForSeconds{0.5};
    if (PlayerStory12* hero = playerStory.Get()) hero->PlayPart1();
    PlaySound(digClip, 1);
    Play(sand);
    co_await engine::WaitForSeconds{2};
    PlaySound(digClip, 1);
    co_await engine::WaitForSeconds{2};
    if (PlayerStory12* hero = playerStory.Get()) hero->PlayPart2();
    Show(objChestHeld, true);
    PlaySound(liftClip, 1);
    co_await engine::WaitForSeconds{1.5};
    Show(objChestHeld, false);
    Show(objChestOpen, true);
    Play(orb);
    PlaySound(surpriseClip, 1);
    if (PlayerStory12* hero = playerStory.Get())
      if (PlayerStoryAnimation* a = hero->Anim()) a->SetAnimationPlay(strSurprise, true);
    co_await engine::WaitForSeconds{3.5};
    FadeOn(1);
    LevelCompleted();
  }
};

PINFOLD_COMPONENT(Story12);

}  // namespace game
