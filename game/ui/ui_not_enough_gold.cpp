/*
 * Opens the free-gold offer and keeps it covered while a saved timer runs. Open attaches the timer
 * and sets the first state, Update then refreshes the cover and the countdown, and a finished
 * rewarded ad pays the gold, starts a new wait and closes the dialog. The isCanShow flag tells
 * Update whether there is a timer to follow.
 */
#include "game/ui/ui_not_enough_gold.h"

#include "engine/base/log.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene_object.h"
#include "game/progress/game_managers.h"
#include "game/progress/prefs.h"
#include "game/progress/time_span_extensions.h"
#include "game/progress/variable_system.h"
#include "game/services/cc_interface.h"
#include "game/ui/ui_dialogs.h"

namespace game {

void UINotEnoughGold::Open() {
  UIBase::Open();
  RestartTweens(gameObject(), "Open");
  // Made once and kept across openings; a failed read below drops it, so the next opening builds a
  // fresh one.
  if (!timer) timer = std::make_unique<Core::Timer>(kTimerKey);
  isCanShow = timer->Init([this] { TimeOver(); });
  bool waiting = false;
  if (isCanShow) {
    try {
      waiting = !timer->IsTimeOver();
    } catch (const StoredValueError& e) {
      // a wait that cannot be read keeps its stored value and does not hold the offer back
      engine::Log::Error(std::string("not-enough-gold offer: ") + e.what());
      timer.reset();
      isCanShow = false;
    }
  }
  SetShown(objLocked, waiting);
  if (!waiting)
    if (engine::ui::Label* t = txtTimer.Get()) t->SetText("00:00:00");
}

void UINotEnoughGold::Update() {
  if (!isCanShow || !timer) return;
  engine::ui::Label* t = txtTimer.Get();
  // a timer that has run out has stopped and forgotten its times
  if (!timer->IsCounting() || timer->IsTimeOver()) {
    if (t) t->SetText("00:00:00");
    SetShown(objLocked, false);
    return;
  }
  SetShown(objLocked, true);
  // With 299 seconds left the label reads "00:04:59".
  if (t) t->SetText(TimeSpanExtensions::ToHHMMSS(timer->GetTimeLeft()));
}

void UINotEnoughGold::TimeOver() { SetShown(objLocked, false); }

void UINotEnoughGold::_OnClickWatchAds() {
  PlaySoundClick();
  if (!CC_Interface::current) return;
  engine::Ref<UINotEnoughGold> self(this);
  CC_Interface::current->ShowRewardAds(
      [self] {
        UINotEnoughGold* dialog = self.Get();
        if (!dialog) return;
        VariableSystem::AddGold(kFreeGold);
        // Open may have dropped the timer after an unreadable value, so one is made here before
        // the wait starts.
        if (!dialog->timer) dialog->timer = std::make_unique<Core::Timer>(kTimerKey);
        dialog->timer->Start(kCoolDownSeconds, [self] {
          if (UINotEnoughGold* d = self.Get()) d->TimeOver();
        });
        // Open may have left this false when it had no wait to attach; without it Update would
        // ignore the new countdown.
        dialog->isCanShow = true;
        dialog->Close();
      },
      "NotEnoughGold", GameManagers::LevelCurrent, nullptr);
}

void UINotEnoughGold::_CloseClick() {
  PlaySoundClick();
  isOpened = false;
  if (!RestartTweens(gameObject(), "Close")) Close();
}

PINFOLD_COMPONENT(UINotEnoughGold);

}  // namespace game
