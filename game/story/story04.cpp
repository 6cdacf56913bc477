// Story04: the hero is shut in the old workshop. The machine wakes step by
// step: the lamp lights, a pipe bursts and fills the room with poison (the
// camera goes to look), the fan blows it away, and the door opens. When the
// exit sign lights (a scene event) he cheers and runs out to the left.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/scene/registry.h"
#include "engine/tween/tween_animation.h"
#include "game/actors/player_animation.h"
#include "game/core/game_camera.h"
#include "game/story/story_base.h"

namespace game {

class Story04 : public StoryBase {
  PINFOLD_TYPE(Story04)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    StoryBase::Describe(f);
    f.Field("lstStep", &Story04::lstStep);
    f.Field("objToxic", &Story04::objToxic);
    f.Field("objDoorClose", &Story04::objDoorClose);
    f.Field("objDoorOpen", &Story04::objDoorOpen);
    f.Field("cameraTargetStep2", &Story04::cameraTargetStep2);
    f.Field("cameraSpeedStep2", &Story04::cameraSpeedStep2);
    f.Field("cameraZoomStep2", &Story04::cameraZoomStep2);
    f.Field("cameraDurationStep2", &Story04::cameraDurationStep2);
    f.Field("cameraTargetStep3End", &Story04::cameraTargetStep3End);
    f.Field("ohNoClip", &Story04::ohNoClip);
    f.Field("toxicLoopClip", &Story04::toxicLoopClip);
    f.Field("doorClip", &Story04::doorClip);
    f.Field("happyClip", &Story04::happyClip);
    f.Field("itemClip", &Story04::itemClip);
    f.Field("bongDenClip", &Story04::bongDenClip);
    f.Method("_OnItem", &Story04::_OnItem);
    f.Method("_OnBongDen", &Story04::_OnBongDen);
    f.Method("_DoneStory", &Story04::_DoneStory);
  }

  std::vector<engine::Ref<engine::TweenAnimation>> lstStep;  // the four step props
  engine::ObjRef objToxic;                                   // shown with the second step
  engine::ObjRef objDoorClose, objDoorOpen;                  // swapped with the fourth
  engine::ObjRef cameraTargetStep2;
  float cameraSpeedStep2 = 4, cameraZoomStep2 = 4.5f, cameraDurationStep2 = 1;
  engine::ObjRef cameraTargetStep3End;
  engine::AudioClip ohNoClip, toxicLoopClip, doorClip, happyClip, itemClip, bongDenClip;

  engine::Routine IEStartGame() override {
    if (PlayerAnimation* a = HeroAnimation()) a->PlayStory2Part1();
    for (size_t i = 0; i < lstStep.size(); ++i) {
      if (i > 0)
        if (engine::TweenAnimation* before = lstStep[i - 1].Get()) before->gameObject().SetActive(false);
      Play(lstStep[i]);
      if (i == 1) Step2();
      // the fan blows the poison away: the hero breathes again
      if (i == 2)
        if (PlayerAnimation* a = HeroAnimation()) a->PlayIdle();
      if (i == 3) {
        PlaySound(doorClip, 1);
        Show(objDoorClose, false);
        Show(objDoorOpen, true);
      }
      co_await engine::WaitForSeconds{i == 3 ? 6 : 2};
    }
    if (GameCamera* camera = Camera()) {
      engine::SceneObject* end = cameraTargetStep3End.Get();
      camera->SetMoveTarget(end ? &end->transform : nullptr, 2, true);
      camera->Zoom(5, 2, 0);
    }
  }

  void _DoneStory() { StartRoutine(IEDone()); }
  void _OnItem() { PlaySound(itemClip, 1); }
  void _OnBongDen() { PlaySound(bongDenClip, 1); }

 private:
  void Step2() {
    Show(objToxic, true);
    PlaySound(ohNoClip, 1);
    PlaySoundCheckLoop(toxicLoopClip, 0.6f, true);
    if (PlayerAnimation* a = HeroAnimation()) a->PlayStory2Part2();
    if (GameCamera* camera = Camera()) {
      engine::SceneObject* t = cameraTargetStep2.Get();
      camera->SetMoveTarget(t ? &t->transform : nullptr, cameraSpeedStep2, true);
      camera->Zoom(cameraZoomStep2, cameraDurationStep2, 0);
    }
  }

  engine::Routine IEDone() {
    co_await engine::WaitForSeconds{2};
    if (PlayerAnimation* a = HeroAnimation()) a->PlayWin();
    StopSoundLoop();
    PlaySound(happyClip, 1);
    co_await engine::WaitForSeconds{1};
    if (!lstStep.empty())
      if (engine::TweenAnimation* last = lstStep.back().Get()) last->gameObject().SetActive(false);
    HeroRun(3, DIRECTION::Left);
  }
};

PINFOLD_COMPONENT(Story04);

}  // namespace game
