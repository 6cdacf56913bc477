#pragma once
// A designer-made tween set up in scene data, restartable by id: panels carry
// one with id "Open" and one with id "Close"; a "Close" tween switches its
// dialog object off when it ends.
//   {"type": "TweenAnimation", "id": "Open", "animationType": "Scale",
//    "endValueV3": [1, 1, 1], "isFrom": true, "duration": 0.3, "easeType": "OutBack"}
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/event_list.h"
#include "engine/scene/fields.h"
#include "engine/tween/tween.h"

namespace engine {

enum class TweenAnimationType { Move, LocalMove, Scale, Rotate, LocalRotate, Fade, Fill, AnchorPos, AnchorPosX, CameraSize };
PINFOLD_ENUM_NAMES(TweenAnimationType, "Move", "LocalMove", "Scale", "Rotate", "LocalRotate", "Fade", "Fill",
                   "AnchorPos", "AnchorPosX", "CameraSize")

class TweenAnimation : public Component {
  PINFOLD_TYPE(TweenAnimation)
 public:
  // scene data
  std::string id;
  TweenAnimationType animationType = TweenAnimationType::Move;
  ObjRef target;            // the object animated; its own object when absent
  Vec3 endValueV3;          // moves, scales, anchored positions
  float endValueFloat = 0;  // rotations, fades, fills, camera sizes, anchored x
  bool isRelative = false;
  bool isFrom = false;
  float duration = 1;
  float delay = 0;
  Ease easeType = Ease::OutQuad;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool autoPlay = true;         // plays when first enabled
  bool restartOnEnable = false; // plays again each time it is enabled
  bool ignoreTimeScale = false;
  ObjRef dialog;            // switched off at the end of a "Close"; its own object when absent
  EventList onComplete;

  template <class Self>
  static void Describe(Fields<Self>& f) {
    f.Field("id", &TweenAnimation::id);
    f.Field("animationType", &TweenAnimation::animationType);
    f.Field("target", &TweenAnimation::target);
    f.Field("endValueV3", &TweenAnimation::endValueV3);
    f.Field("endValueFloat", &TweenAnimation::endValueFloat);
    f.Field("isRelative", &TweenAnimation::isRelative);
    f.Field("isFrom", &TweenAnimation::isFrom);
    f.Field("duration", &TweenAnimation::duration);
    f.Field("delay", &TweenAnimation::delay);
    f.Field("easeType", &TweenAnimation::easeType);
    f.Field("loops", &TweenAnimation::loops);
    f.Field("loopType", &TweenAnimation::loopType);
    f.Field("autoPlay", &TweenAnimation::autoPlay);
    f.Field("restartOnEnable", &TweenAnimation::restartOnEnable);
    f.Field("ignoreTimeScale", &TweenAnimation::ignoreTimeScale);
    f.Field("dialog", &TweenAnimation::dialog);
    f.Field("onComplete", &TweenAnimation::onComplete);
    f.Method("Restart", &TweenAnimation::Restart);
    f.Method("Play", &TweenAnimation::Play);
    f.Method("Pause", &TweenAnimation::Pause);
    f.Method("Complete", &TweenAnimation::Complete);
    f.Method("Kill", &TweenAnimation::Kill);
  }

  // run-time state
  TweenPtr tween;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  // Back to the value it had when the scene started, then plays to the end value.
  void Restart();
  // Resumes a paused tween; starts one when none runs.
  void Play();
  void Pause();
  void Complete();
  void Kill();

  // Restarts the designer tweens with this id on `root` and its children
  // (inactive ones too); returns how many.
  static int RestartById(SceneObject& root, const std::string& id);
  // The same over every live object.
  static int RestartAllById(const std::string& id);

 private:
  SceneObject* Target() const;
  void CaptureStart();
  void ApplyStart();
  TweenPtr Build();
  bool captured_ = false;
  bool playedOnce_ = false;
  Vec3 startV3_;
  float startFloat_ = 0;
};

}  // namespace engine
