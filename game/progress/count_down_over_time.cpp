/*
 * Runs one countdown against an end time stored under key. Init writes a new end time or reads the
 * old one, Update then takes the frame time off countDownTime and raises the done events once
 * nothing is left, and the routine behind ResetTime starts a full period after a delay. Update
 * does nothing until Init or that routine sets isRun. DisplayText formats the parts that
 * ComputeParts last filled in, so ComputeParts has to run first.
 */
#include "game/progress/count_down_over_time.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "game/progress/prefs.h"
#include "game/progress/time_span_extensions.h"
#include "game/progress/variable_system.h"

namespace game::DP::Tools {

PINFOLD_COMPONENT(CountDownOverTime);

double CountDownSecondsPerUnit(TimeType unit) {
  switch (unit) {
    case TimeType::Year: return 31536000;
    case TimeType::Month: return 2592000;
    case TimeType::Week: return 604800;
    case TimeType::Day: return 86400;
    case TimeType::Hours: return 3600;
    case TimeType::Minutes: return 60;
    default: return 1;
  }
}

DateTime CountDownOverTime::StoredEnd() const {
  std::string text = PrefsImpl::GetString(key);
  auto d = DateTime::Parse(text, DateTimeKind::Local);
  if (!d) throw StoredCountdownFormatError(key, text);
  return *d;
}

void CountDownOverTime::Init(const std::string& newKey, float time, TimeType unit) {
  if (!newKey.empty()) key = newKey;
  if (time > 0) timeInit = time;
  if (unit != TimeType::None) type = unit;
  if (key.empty()) return;
  double period = static_cast<double>(timeInit) * CountDownSecondsPerUnit(type);
  if (PrefsImpl::HasKey(key)) {
    TimeSpan elapsed = VariableSystem::GetNow() - StoredEnd();
    if (elapsed.ticks > 0) {
      // Ran out while the game was closed: report the whole periods, keep the rest.
      double e = elapsed.TotalSeconds();
      // With a period of 3600 s and 9000 s elapsed, periods is 2 and remainingTime 1800. The cap
      // keeps the cast within int, and a period of 0 skips the division. Both values are set
      // before the events, so a listener can already call RunRemainingTime.
      int periods = period > 0 ? static_cast<int>(std::min(e / period, 2147483647.0)) : 0;
      remainingTime = period > 0 ? std::fmod(e, period) : 0;
      engine::EventList withCount = eventDoneCountDownTimeOut;
      for (auto& call : withCount.calls)
        if (call.arg.is_null()) call.arg = periods;
      withCount.Invoke();
      OnTimeOut.Fire(periods);
    } else {
      // Here elapsed is zero or negative, so its magnitude is the time left.
      countDownTime = std::fabs(elapsed.TotalSeconds());
    }
  } else {
    PrefsImpl::SetString(key, VariableSystem::GetNow().AddSeconds(period).ToString());
    countDownTime = period;
  }
  isRun = true;
  isDone = false;
}

void CountDownOverTime::ComputeParts() {
  // The last frame can push countDownTime below zero; the parts then show zeros.
  double t = countDownTime > 0 ? countDownTime : 0;
  int64_t total = static_cast<int64_t>(t);
  stepTime = TimeSpan::FromSeconds(t);
  // 93784 s splits into 1 day, 2 hours, 3 minutes and 4 seconds.
  day = static_cast<int>(total / 86400);
  hours = static_cast<int>(total / 3600 % 24);
  minutes = static_cast<int>(total / 60 % 60);
  seconds = static_cast<int>(total % 60);
}

std::string CountDownOverTime::DisplayText() const {
  if (day == 0) return FormatD2(hours, minutes, seconds);
  return fmt::format("{}d {:02}h {:02}\"", day, hours, minutes);
}

void CountDownOverTime::Update() {
  if (!isRun) return;
  if (countDownTime > 0) {
    countDownTime -= engine::Runtime::Current()->clock.DeltaTime();
    ComputeParts();
    if (isShowText && txtShow) txtShow.SetText(DisplayText());
  } else {
    // The flags change before the events, so listeners already see the finished state.
    isRun = false;
    isDone = true;
    eventDoneCountDown.Invoke();
    OnDone.Fire();
  }
}

void CountDownOverTime::RunRemainingTime() {
  countDownTime = remainingTime;
  PrefsImpl::SetString(key, VariableSystem::GetNow().AddSeconds(countDownTime).ToString());
}

void CountDownOverTime::ResetTime(float delay) { StartRoutine(IEResetTime(delay)); }

engine::Routine CountDownOverTime::IEResetTime(float delay) {
  co_await engine::WaitForSeconds{delay};
  // timeInit and type are read after the wait, so changes made during the delay count.
  countDownTime = static_cast<double>(timeInit) * CountDownSecondsPerUnit(type);
  PrefsImpl::SetString(key, VariableSystem::GetNow().AddSeconds(countDownTime).ToString());
  ComputeParts();
  if (txtShow) {
    txtShow.SetActive(true);
    txtShow.SetText(DisplayText());
  }
  isRun = true;
  isDone = false;
}

}  // namespace game::DP::Tools
