/*
 * Runs two progress panels with the same parts, a bar, a percent label and a moving icon, but
 * different sources of progress. UILoading checks a list of async operations frame by frame and
 * redraws from their mean. UILoadingFake lets tweens run for a given time and raises LoadDone when
 * they end, while a separate routine counts up the label. Awake must come before either is
 * started, since it records the icon position that the travel is computed from.
 */
#include "game/ui/ui_loading.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/routine/frame_clock.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene_object.h"

namespace game {

namespace {
std::string Percent(float value) { return std::to_string(static_cast<int>(std::lround(value))) + "%"; }
}  // namespace

// ---------------------------------------------------------------- real loading

void UILoading::Awake() {
  if (engine::ui::RectTransform* icon = rectIcon.Get()) {
    anchoredPositionXOld = icon->anchoredPosition.x;
    // The icon travels to the mirror image of its start: from x = -300 the distance is 600 and a
    // step 60, so it ends at 300.
    distance = 2 * std::fabs(anchoredPositionXOld);
    step = distance / 10;
  }
}

float UILoading::Fraction(const std::vector<std::shared_ptr<engine::AsyncOperation>>& ops) {
  if (ops.empty()) return 1;
  float sum = 0;
  // A null or finished operation counts as 1, the others by their clamped progress: one finished,
  // one at 0.5 and one at 0 give 0.5.
  for (const auto& op : ops) sum += !op || op->isDone ? 1.0f : std::clamp(op->progress, 0.0f, 1.0f);
  return sum / static_cast<float>(ops.size());
}

void UILoading::Init(std::vector<std::shared_ptr<engine::AsyncOperation>> _scenes) {
  scenesToLoad = std::move(_scenes);
  progress = 0;
  Open();
  Show();
  StartRoutine(IELoading());
}

void UILoading::Show() {
  if (engine::ui::RectTransform* icon = rectIcon.Get(); icon && progress <= 1) {
    // Show runs again on each frame of loading, so the previous tween is ended first; otherwise
    // several would pull the icon at once.
    if (iconTween_) iconTween_->Kill();
    iconTween_ = engine::Tweens::AnchorPosX(*icon, anchoredPositionXOld + step * (progress * 10), 1);
  }
  if (engine::ui::Label* t = txtProgress.Get()) t->SetText(Percent(progress * 100));
  if (engine::ui::Image* bar = imgBarLoad.Get()) bar->SetFillAmount(progress);
}

engine::Routine UILoading::IELoading() {
  // The list is walked in order; the scene change that completes it usually ends this panel too.
  for (size_t i = 0; i < scenesToLoad.size(); ++i) {
    // An error ends the wait as well, or the routine would stay on a failed operation for good.
    while (scenesToLoad[i] && !scenesToLoad[i]->isDone && scenesToLoad[i]->error.empty()) {
      progress = Fraction(scenesToLoad);
      Show();
      co_await engine::NextFrame{};
    }
  }
  progress = 1;
  Show();
}

// ---------------------------------------------------------------- timed loading

void UILoadingFake::Awake() {
  if (engine::ui::RectTransform* icon = rectIcon.Get()) {
    anchoredPositionXOld = icon->anchoredPosition.x;
    distance = 2 * std::fabs(anchoredPositionXOld);
  }
}

void UILoadingFake::StartLoad(float timeLoad) {
  ++runs;
  progress = 0;
  // Guards the division; with a zero or negative time the large rate takes the label to 100 almost
  // at once.
  speed = timeLoad > 0 ? 1 / timeLoad : 1000;
  Open();
  // A second start has to stop the first run, whose bar tween would otherwise still call
  // LoadComplete.
  if (barTween_) barTween_->Kill();
  if (iconTween_) iconTween_->Kill();
  if (textRoutine_) StopRoutine(textRoutine_);
  engine::ui::Image* bar = barLoad.Get();
  if (bar) bar->SetFillAmount(0);
  engine::Ref<UILoadingFake> self(this);
  auto done = [self] {
    if (UILoadingFake* p = self.Get()) p->LoadComplete();
  };
  if (bar)
  {
    barTween_ = engine::Tweens::FillAmount(*bar, 1, timeLoad);
    barTween_->SetEase(engine::Ease::Linear)->OnComplete(done);
  }
  else
    barTween_ = engine::Tweens::DelayedCall(this, timeLoad, done);
  if (engine::ui::RectTransform* icon = rectIcon.Get()) {
    icon->anchoredPosition.x = anchoredPositionXOld;
    iconTween_ = engine::Tweens::AnchorPosX(*icon, anchoredPositionXOld + distance, timeLoad);
    iconTween_->SetEase(engine::Ease::Linear);
  }
  textRoutine_ = StartRoutine(IEText());
}

engine::Routine UILoadingFake::IEText() {
  engine::ui::Label* text = txtProgress.Get();
  if (text) text->SetText("0%");
  while (progress < 100) {
    co_await engine::WaitForFixedUpdate{};
    // speed is a fraction per second, hence the 100: a load of 4 seconds adds 25 percent per
    // second. This count feeds the label; completion comes from barTween_.
    progress += speed * static_cast<float>(engine::FrameClock::kFixedDeltaTime) * 100;
    // The label is fetched again after the wait, as it may be gone by then, and the clamp hides
    // the overshoot of the last step.
    if ((text = txtProgress.Get())) text->SetText(Percent(std::clamp(progress, 0.0f, 100.0f)));
  }
}

void UILoadingFake::LoadComplete() { LoadDone.Fire(); }

PINFOLD_COMPONENT(UILoading);
PINFOLD_COMPONENT(UILoadingFake);

}  // namespace game
