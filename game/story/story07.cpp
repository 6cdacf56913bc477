// Story07: the hero and the girl run to the stable; its doors open on the
// horse, and they cheer. They jump on, and the horse carries them both off to
// the right with the camera behind them (the ride is the group mover; the zone
// further on ends the story).
#include "engine/audio/audio_clip.h"
#include "engine/scene/registry.h"
#include "game/actors/girl/girl.h"
#include "game/actors/player.h"
#include "game/actors/player_animation.h"
#include "game/core/game_camera.h"
#include "game/levels/object_step2_level17.h"
#include "game/story/story_base.h"

namespace game {

class Story07 : public StoryBase {
  PINFOLD_TYPE(Story07)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    StoryBase::Describe(f);
    f.Field("girl", &Story07::girl);
    f.Field("horse", &Story07::horse);
    f.Field("objectMove", &Story07::objectMove);
    f.Field("objWindowClose", &Story07::objWindowClose);
    f.Field("objWindowOpen", &Story07::objWindowOpen);
    f.Field("horseClip", &Story07::horseClip);
    f.Field("windowClip", &Story07::windowClip);
    f.Field("cameraFollow", &Story07::cameraFollow);
  }

  engine::Ref<Girl> girl;
  engine::ObjRef horse;  // the horse standing in the stable
  engine::Ref<ObjectStep2Level17> objectMove;
  engine::ObjRef objWindowClose, objWindowOpen;
  engine::AudioClip horseClip, windowClip;
  engine::ObjRef cameraFollow;  // rides along with the prop, at the camera's height

  engine::Routine IEStartGame() override {
    HeroRun(3, DIRECTION::Right);
    if (Girl* g = girl.Get()) {
      if (GirlAnimation* a = g->myAnimation.Get()) a->PlayRun();
      g->StartMove(3, true);
    }
    co_await engine::WaitForSeconds{1};
    HeroStop();
    if (PlayerAnimation* a = HeroAnimation()) a->PlayIdle();
    if (Girl* g = girl.Get()) {
      g->StopMove();
      if (GirlAnimation* a = g->myAnimation.Get()) a->PlayIdle();
    }
    Show(objWindowClose, false);
    Show(objWindowOpen, true);
    PlaySound(windowClip, 1);
    co_await engine::WaitForSeconds{0.8};
    PlaySound(horseClip, 1);
    if (PlayerAnimation* a = HeroAnimation()) a->PlayWin();
    if (Girl* g = girl.Get())
      if (GirlAnimation* a = g->myAnimation.Get()) a->PlayHappy();
    co_await engine::WaitForSeconds{2.3};
    if (Player* hero = player.Get()) hero->gameObject().SetActive(false);
    if (Girl* g = girl.Get()) g->gameObject().SetActive(false);
    Show(horse, false);
    if (ObjectStep2Level17* ride = objectMove.Get()) {
      ride->gameObject().SetActive(true);
      if (PlayerAnimation* rider = ride->playerAnim.Get()) rider->SetSkinPlayer();
      ride->StartMove(DIRECTION::Right);
      if (GameCamera* camera = Camera())
        if (engine::SceneObject* anchor = cameraFollow.Get()) camera->SetMoveTarget(&anchor->transform, ride->speed, false);
    }
  }

  void SetWin() override {
    if (ObjectStep2Level17* ride = objectMove.Get()) ride->StopMove();
    StoryBase::SetWin();
  }
};

PINFOLD_COMPONENT(Story07);

}  // namespace game
