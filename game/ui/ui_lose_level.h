#pragma once
// The lose screen: replay, with or without a hint.
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/routine/routine.h"
#include "engine/scene/event_list.h"
#include "engine/scene/handle.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/ui/ui_base.h"

namespace engine {
class TweenAnimation;
}

namespace game {

// The lose screen's countdown: a draining ring and the seconds left.
class LoseCountDown : public UIBase {
  PINFOLD_TYPE(LoseCountDown)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    UIBase::Describe(f);
    f.Field("txtCountDown", &LoseCountDown::txtCountDown);
    f.Field("imgFillAmount", &LoseCountDown::imgFillAmount);
    f.Field("CountDownCompleted", &LoseCountDown::CountDownCompleted);
  }

  // scene data
  engine::Ref<engine::ui::Label> txtCountDown;
  engine::Ref<engine::ui::Image> imgFillAmount;
  engine::EventList CountDownCompleted;

  // run-time state
  engine::Ref<engine::TweenAnimation> anim;
  float timeInit = 0;
  engine::TweenPtr fillTween;

  void Awake() override;
  virtual void Init(float _timeInit);

 private:
  engine::Routine IEStart();
};

// The hint offer: pops in, then its glow comes on.
class LoseButtonHint : public engine::Component {
  PINFOLD_TYPE(LoseButtonHint)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("objLight", &LoseButtonHint::objLight);
  }

  // scene data
  engine::ObjRef objLight;

  // run-time state
  engine::Ref<engine::TweenAnimation> anim;

  void Awake() override;
  virtual void Open();

 private:
  engine::Routine IELight();
};

class UILoseLevel : public UIBase {
  PINFOLD_TYPE(UILoseLevel)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    UIBase::Describe(f);
    f.Field("countDownTime", &UILoseLevel::countDownTime);
    f.Field("objButtonHome", &UILoseLevel::objButtonHome);
    f.Field("objBarTitle", &UILoseLevel::objBarTitle);
    f.Field("txtDes", &UILoseLevel::txtDes);
    f.Field("countDown", &UILoseLevel::countDown);
    f.Field("btnHint", &UILoseLevel::btnHint);
    f.Field("objNoThank", &UILoseLevel::objNoThank);
    f.Field("lstLoseClip", &UILoseLevel::lstLoseClip);
    f.Method("Init", &UILoseLevel::Init);
    f.Method("_CountDownCompleted", &UILoseLevel::_CountDownCompleted);
    f.Method("_HintClick", &UILoseLevel::_HintClick);
    f.Method("_HomeClick", &UILoseLevel::_HomeClick);
    f.Method("_NoThankClick", &UILoseLevel::_NoThankClick);
  }

  // scene data
  float countDownTime = 10;
  engine::ObjRef objButtonHome;
  engine::ObjRef objBarTitle;
  engine::Ref<engine::ui::Label> txtDes;
  engine::Ref<LoseCountDown> countDown;
  engine::Ref<LoseButtonHint> btnHint;
  engine::ObjRef objNoThank;
  std::vector<engine::AudioClip> lstLoseClip;

  // run-time state
  int initCount = 0;  // times the screen opened
  bool leaving = false;  // a replay or home was asked for: later taps and the countdown do nothing

  virtual void Init();
  virtual void WatchAdsSuccessful();
  virtual void WatchAdsFailed();
  virtual void _CountDownCompleted();
  virtual void _HintClick();
  virtual void _HomeClick();
  virtual void _NoThankClick();

  // The lose line for a level index, or "" without a manager or text.
  static std::string DescriptionText(int levelIndex);

 private:
  engine::Routine IEReveal();
};

}  // namespace game
