// Story11: night at the foot of the dark castle. The camera rises and draws
// back over its towers; lightning strikes and thunder rolls, and the hero
// cries out in fright. Its own start: no skin is put on and no zoom-out is
// queued, the timeline moves the camera itself.
#include "engine/audio/audio_clip.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_animation.h"
#include "game/actors/player_animation.h"
#include "game/core/game_camera.h"
#include "game/story/story_base.h"

namespace game {

class Story11 : public StoryBase {
  PINFOLD_TYPE(Story11)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    StoryBase::Describe(f);
    f.Field("cameraSpeedStep2", &Story11::cameraSpeedStep2);
    f.Field("cameraZoomStep2", &Story11::cameraZoomStep2);
    f.Field("cameraDurationStep2", &Story11::cameraDurationStep2);
    f.Field("flash", &Story11::flash);
    f.Field("objLightning", &Story11::objLightning);
    f.Field("windClip", &Story11::windClip);
    f.Field("thunderClip", &Story11::thunderClip);
    f.Field("deathCryClip", &Story11::deathCryClip);
  }

  float cameraSpeedStep2 = 0.6f, cameraZoomStep2 = 6.5f, cameraDurationStep2 = 5;
  engine::Ref<engine::TweenAnimation> flash;  // the sky lit white, then dark again
  engine::ObjRef objLightning;
  engine::AudioClip windClip, thunderClip, deathCryClip;

  void StartGame() override {
    PlaceCameraAndHero();
    StartPlay();
  }

  engine::Routine IEStartGame() override {
    PlaySound(windClip, 1);
    if (PlayerAnimation* a = HeroAnimation()) a->PlayIdle();
    co_await engine::WaitForSeconds{0.8};
    if (GameCamera* camera = Camera()) {
      engine::SceneObject* target = cameraTransformTarget.Get();
      camera->SetMoveTarget(target ? &target->transform : nullptr, cameraSpeedStep2, true);
      camera->Zoom(cameraZoomStep2, cameraDurationStep2, 0);
    }
    co_await engine::WaitForSeconds{2.5};
    Play(flash);
    Show(objLightning, true);
    PlaySound(thunderClip, 1);
    co_await engine::WaitForSeconds{0.3};
    Show(objLightning, false);
    PlaySound(deathCryClip, 1);
    if (PlayerAnimation* a = HeroAnimation()) a->PlayFrighten();
    co_await engine::WaitForSeconds{3};
    FadeOn(1);
    LevelCompleted();
  }
};

PINFOLD_COMPONENT(Story11);

}  // namespace game
