#pragma once
// "Not enough gold": offers 50 free gold for a rewarded ad, then covers the
// offer for five minutes, counting down in hours, minutes and seconds. The
// wait is kept in the saved timer "timerCoinGiftFree", so it outlasts a
// restart.
#include <memory>

#include "engine/scene/handle.h"
#include "engine/ui/label.h"
#include "game/progress/timer.h"
#include "game/ui/ui_base.h"

namespace game {

class UINotEnoughGold : public UIBase {
  PINFOLD_TYPE(UINotEnoughGold)
 public:
  static constexpr const char* kTimerKey = "timerCoinGiftFree";
  static constexpr int kFreeGold = 50;
  static constexpr float kCoolDownSeconds = 300;

  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    UIBase::Describe(f);
    f.Field("objLocked", &UINotEnoughGold::objLocked);
    f.Field("txtTimer", &UINotEnoughGold::txtTimer);
    f.Method("Open", &UINotEnoughGold::Open);
    f.Method("_OnClickWatchAds", &UINotEnoughGold::_OnClickWatchAds);
    f.Method("_CloseClick", &UINotEnoughGold::_CloseClick);
  }

  // scene data
  engine::ObjRef objLocked;  // covers the offer while it cools down
  engine::Ref<engine::ui::Label> txtTimer;

  // run-time state
  bool isCanShow = false;                // a timer is attached
  std::unique_ptr<Core::Timer> timer;

  void Open() override;
  void Update() override;
  void _OnClickWatchAds();
  void _CloseClick();
  bool ClosesOnBack() const override { return true; }
  void Back() override { _CloseClick(); }

 private:
  void TimeOver();
};

}  // namespace game
