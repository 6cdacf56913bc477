// Story02: the talking box glows and gives up the blue diamond it kept; the
// diamond flies into the lock of the stone door, the door opens with the
// diamond set in its frame, and the hero runs through.
#include "engine/audio/audio_clip.h"
#include "engine/scene/registry.h"
#include "game/actors/companions/lincol_item.h"
#include "game/actors/player_animation.h"
#include "game/story/story_base.h"

namespace game {

class Story02 : public StoryBase {
  PINFOLD_TYPE(Story02)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    StoryBase::Describe(f);
    f.Field("lincol", &Story02::lincol);
    f.Field("diamond", &Story02::diamond);
    f.Field("diamondTarget", &Story02::diamondTarget);
    f.Field("objDoorClose", &Story02::objDoorClose);
    f.Field("objDoorOpen", &Story02::objDoorOpen);
    f.Field("glowClip", &Story02::glowClip);
    f.Field("flyClip", &Story02::flyClip);
    f.Field("doorClip", &Story02::doorClip);
  }

  engine::Ref<LincolItem> lincol;
  engine::ObjRef diamond, diamondTarget;
  engine::ObjRef objDoorClose, objDoorOpen;
  engine::AudioClip glowClip, flyClip, doorClip;

  engine::Routine IEStartGame() override {
    if (PlayerAnimation* a = HeroAnimation()) a->PlayStory1Part1();
    HeroWalk(1, DIRECTION::Right);
    co_await engine::WaitForSeconds{1};
    HeroStop();
    if (PlayerAnimation* a = HeroAnimation()) a->PlayStory2Part1();
    co_await engine::WaitForSeconds{0.5};
    if (LincolItem* box = lincol.Get()) box->PlayStory2Animation();
    PlaySound(glowClip, 1);
    Show(diamond, true);
    co_await engine::WaitForSeconds{1.5};
    PlaySound(flyClip, 1);
    FlyTo(diamond, diamondTarget, 0.6f);
    co_await engine::WaitForSeconds{0.8};
    PlaySound(doorClip, 1);
    Show(diamond, false);
    Show(objDoorClose, false);
    Show(objDoorOpen, true);
    if (PlayerAnimation* a = HeroAnimation()) a->PlayStory3Part2();
    co_await engine::WaitForSeconds{1.2};
    HeroRun(4, DIRECTION::Right);
  }
};

PINFOLD_COMPONENT(Story02);

}  // namespace game
