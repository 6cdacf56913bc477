/*
 * Counts down to midnight on frame time and raises the new-day events when the stored day differs
 * from today's. Enabling the component sets the countdown from the clock and checks the day;
 * Update repeats both once the count runs out.
 */
#include "game/progress/new_day_count_down_time.h"

#include "engine/base/log.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "game/progress/prefs.h"
#include "game/progress/time_span_extensions.h"
#include "game/progress/variable_system.h"

namespace game {

PINFOLD_COMPONENT(NewDayCountDownTime);

void NewDayCountDownTime::OnEnable() {
  Init();
  CheckNewDay();
}

void NewDayCountDownTime::Init() {
  // At 21:30 this leaves 2 h 30 min, a timeTotal of 9000.
  remainingTime = TimeSpan::FromDays(1) - VariableSystem::GetNow().TimeOfDay();
  timeTotal = remainingTime.TotalSeconds();
}

bool NewDayCountDownTime::CheckNewDay() {
  if (Key.empty()) {
    engine::Log::Error(engine::Component::Describe() + ": no key set for the new-day check");
    return false;
  }
  int today = VariableSystem::DayOfYear();
  if (PrefsImpl::HasKey(Key) && PrefsImpl::GetInt(Key, -1) == today) return false;
  // Stored before the events are raised, so a handler that calls CheckNewDay again gets false
  // instead of recursing.
  PrefsImpl::SetInt(Key, today);
  EventNewDay.Invoke();
  OnNewDay.Fire();
  return true;
}

void NewDayCountDownTime::Update() {
  if (!isShowTime || !txtShowTime) return;
  if (timeTotal <= 0) {
    Init();
    CheckNewDay();
    return;
  }
  timeTotal -= engine::Runtime::Current()->clock.DeltaTime();
  // Clamps the last frame's overshoot to 0. A t of 3725 splits into 1 hour, 2 minutes and 5
  // seconds.
  int64_t t = timeTotal > 0 ? static_cast<int64_t>(timeTotal) : 0;
  hours = static_cast<int>(t / 3600 % 24);
  minutes = static_cast<int>(t / 60 % 60);
  seconds = static_cast<int>(t % 60);
  txtShowTime.SetText(FormatD2(hours, minutes, seconds));
}

}  // namespace game
