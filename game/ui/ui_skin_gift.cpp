/*
 * Moves a percentage bar and its text from the stored skin progress before a gain to the progress
 * after it, and opens the gift dialog at 100. Init stores the gain at once and starts IEFill,
 * which waits, tweens the bar and counts the text up beside it. LoadDone ends the run when the
 * tween, or the delayed call used without a bar, completes.
 */
#include "game/ui/ui_skin_gift.h"

#include <cmath>
#include <string>

#include "engine/routine/frame_clock.h"
#include "engine/scene/registry.h"
#include "engine/tween/tween.h"
#include "game/core/game_controller.h"
#include "game/progress/variable_system.h"

namespace game {

void UISkinGift::Write(float percent) {
  if (engine::ui::Label* t = txtProgress.Get()) t->SetText(std::to_string(static_cast<int>(std::lround(percent))) + "%");
}

void UISkinGift::Init(int value) {
  giftOpened = false;
  // Read before the gain is added, so both ends are known: 40 stored and a value of 20 fill from
  // 40 to 60.
  progress = static_cast<float>(VariableSystem::SkinProgress());
  newProgress = progress;
  if (value > 0) {
    VariableSystem::AddSkinProgress(value);
    newProgress = static_cast<float>(VariableSystem::SkinProgress());
  }
  Open();
  if (engine::ui::Image* bar = imgBarLoad.Get()) bar->SetFillAmount(progress / 100);
  if (engine::ui::Label* t = txtProgress.Get()) t->SetText(std::to_string(static_cast<int>(progress)) + "%");
  if (value > 0) StartRoutine(IEFill());
}

engine::Routine UISkinGift::IEFill() {
  co_await engine::WaitForSeconds{0.5f};
  float duration = durationLoad > 0 ? durationLoad : 0.01f;
  // From 40 to 60 in one second this is 0.2; the loop multiplies by 100 to get back to percent.
  speed = (newProgress / 100 - progress / 100) / duration;
  engine::Ref<UISkinGift> self(this);
  auto done = [self] {
    if (UISkinGift* g = self.Get()) g->LoadDone();
  };
  if (engine::ui::Image* bar = imgBarLoad.Get())
    engine::Tweens::FillAmount(*bar, newProgress / 100, duration)->OnComplete(done);
  else
    engine::Tweens::DelayedCall(this, duration, done);
  while (progress < newProgress) {
    co_await engine::WaitForFixedUpdate{};
    progress = std::min(newProgress, progress + speed * static_cast<float>(engine::FrameClock::kFixedDeltaTime) * 100);
    Write(progress);
  }
}

void UISkinGift::LoadDone() {
  Write(newProgress);
  if (newProgress < 100 || giftOpened) return;
  // Set before the dialog opens, so another LoadDone cannot open it or reset the progress again.
  giftOpened = true;
  if (GameController* gc = GameController::Instance())
    if (UIGiftNewSkin* gift = gc->uiGiftNewSkin.Get()) gift->Open();
  VariableSystem::ResetSkinProgress();
}

PINFOLD_COMPONENT(UISkinGift);

}  // namespace game
