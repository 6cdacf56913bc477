/*
 * Drives a list of countdowns, each identified by its index and stored under its own keyName.
 * IEInit loads the entries one after another, CountDowUpdate then counts the running ones down
 * each frame, and Finish raises the events when an entry reaches zero. The stored spans are "now
 * minus end": negative while time is left, positive once the end has passed. isRun and isDone
 * together decide what the frame update does with an entry, and Show refreshes the parts that
 * GetCurrentTotalSeconds later adds up.
 */
#include "game/progress/count_down_times.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/base/log.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "game/progress/prefs.h"
#include "game/progress/time_span_extensions.h"
#include "game/progress/variable_system.h"

namespace game {

PINFOLD_COMPONENT(CountDownTimes);

namespace {
std::string OnKey(const CountDown& c) { return c.keyName + "On"; }
}  // namespace

// Fixed lengths, not calendar ones: a year is 365 days and a month 30.
double SecondsPerUnit(Times unit) {
  switch (unit) {
    case Times::Year: return 31536000;
    case Times::Month: return 2592000;
    case Times::Day: return 86400;
    case Times::Hours: return 3600;
    case Times::Minutes: return 60;
    case Times::Seconds: return 1;
    case Times::None: return 1;
  }
  return 1;
}

DateTime CountDownTimes::StoredEnd(const CountDown& c) const {
  std::string text = PrefsImpl::GetString(c.keyName);
  auto d = DateTime::Parse(text, DateTimeKind::Local);
  if (!d) throw StoredCountdownFormatError(c.keyName, text);
  return *d;
}

TimeSpan CountDownTimes::StoredOn(const CountDown& c) const {
  std::string text = PrefsImpl::GetString(OnKey(c));
  auto s = TimeSpan::Parse(text);
  if (!s) throw StoredCountdownFormatError(OnKey(c), text);
  return *s;
}

void CountDownTimes::Show(CountDown& c) {
  TimeSpan left = TimeSpan::FromSeconds(c.countDownTime);
  c.stepTime = left;
  // The components truncate toward zero, so a last frame that ends at -0.016 s still shows
  // 00:00:00.
  c.day = static_cast<int>(left.Days());
  c.hours = left.Hours();
  c.minutes = left.Minutes();
  c.seconds = left.Seconds();
  // The parts above are filled in even without a label, because GetCurrentTotalSeconds depends on
  // them.
  if (!c.txtCountDownTime) return;
  if (left.TotalDays() < 1)
    c.txtCountDownTime.SetText(FormatD2(c.hours, c.minutes, c.seconds));
  else
    c.txtCountDownTime.SetText(fmt::format("{}d {:02}h", c.day, c.hours));
}

void CountDownTimes::Finish(int index) {
  CountDown& c = countDowns[static_cast<size_t>(index)];
  c.txtCountDownTime.SetActive(false);
  // The flags are set before the events so that a listener may call ResetTime for this index;
  // setting them afterwards would undo its restart.
  c.isDone = true;
  c.isRun = false;
  c.DoneCountDown.Invoke();
  OnDoneCountDown.Fire(index);
}

void CountDownTimes::CountDowUpdate() {
  double dt = engine::Runtime::Current() ? engine::Runtime::Current()->clock.DeltaTime() : 0;
  for (size_t i = 0; i < countDowns.size(); ++i) {
    CountDown& c = countDowns[i];
    if (!c.isRun) continue;
    if (c.countDownTime > 0) {
      c.countDownTime -= dt;
      Show(c);
    } else if (!c.isDone) {
      Finish(static_cast<int>(i));
    } else {
      // Reached by entries that IEInit found already expired: their events have been raised there,
      // so they are only stopped.
      c.isRun = false;
    }
    // Without runOffGame the time left is what resumes next start, so it is kept every frame.
    if (!c.runOffGame) PrefsImpl::SetString(OnKey(c), TimeSpan::FromSeconds(-std::max(0.0, c.countDownTime)).ToString());
  }
}

void CountDownTimes::Init(bool runOffGame) { StartRoutine(IEInit(runOffGame)); }

engine::Routine CountDownTimes::IEInit(bool runOffGame) {
  for (size_t i = 0; i < countDowns.size(); ++i) {
    // A missing key marks a first start, and ResetTime stores a full-length end time for the code
    // below to read.
    if (!PrefsImpl::HasKey(countDowns[i].keyName)) ResetTime(static_cast<int>(i));
    // The wait runs once per entry, so the third one is ready only after about 0.6 s.
    co_await engine::WaitForSeconds{0.2};
    // The list may have shrunk during the wait, so the index is checked again and the reference is
    // taken only afterwards.
    if (i >= countDowns.size()) co_return;
    CountDown& c = countDowns[i];
    engine::DebugLog("pos= " + std::to_string(i) + "/ format= " + PrefsImpl::GetString(c.keyName));
    TimeSpan elapsed;
    if (runOffGame) {
      elapsed = VariableSystem::GetNow() - StoredEnd(c);
    } else {
      // The first start without runOffGame derives the time left from the end time; later starts
      // use the span that the frame update keeps.
      if (!PrefsImpl::HasKey(OnKey(c)))
        PrefsImpl::SetString(OnKey(c), (VariableSystem::GetNow() - StoredEnd(c)).ToString());
      elapsed = StoredOn(c);
    }
    if (elapsed.ticks > 0) {
      c.isDone = true;
      c.txtCountDownTime.SetActive(false);
      c.DoneCountDown.Invoke();
      OnDoneCountDown.Fire(static_cast<int>(i));
    } else {
      c.isDone = false;
      // Whole seconds only: 90.7 s left resumes at 90. Under one second gives 0, and the next
      // update finishes the entry.
      c.countDownTime = static_cast<double>(-elapsed.WholeSeconds());
      c.txtCountDownTime.SetActive(true);
      Show(c);
    }
    c.isRun = true;
    c.runOffGame = runOffGame;
  }
}

void CountDownTimes::ResetAllTime(float delay) {
  if (countDowns.empty()) return;
  StartRoutine(IEResetAll(delay));
}

engine::Routine CountDownTimes::IEResetAll(float delay) {
  co_await engine::WaitForSeconds{delay};
  for (size_t i = 0; i < countDowns.size(); ++i) ResetTime(static_cast<int>(i));
}

void CountDownTimes::ResetTime(int index) {
  if (!Valid(index)) return;
  CountDown& c = countDowns[static_cast<size_t>(index)];
  engine::DebugLog(c.keyName + "/ time init= " + fmt::format("{}", c.initTime));
  double length = static_cast<double>(c.initTime) * SecondsPerUnit(c.type);
  // The end time is stored for both modes, since the presence of keyName is what IEInit tests.
  DateTime end = VariableSystem::GetNow().AddSeconds(length);
  PrefsImpl::SetString(c.keyName, end.ToString());
  c.txtCountDownTime.SetActive(true);
  c.isDone = false;
  c.countDownTime = length;
  // A reset countdown counts again, and its kept time left starts over with it.
  if (!c.runOffGame && PrefsImpl::HasKey(OnKey(c)))
    PrefsImpl::SetString(OnKey(c), TimeSpan::FromSeconds(-length).ToString());
  c.isRun = true;
  Show(c);
}

void CountDownTimes::SetInitTime(int index, float value, Times unit) {
  if (!Valid(index)) return;
  CountDown& c = countDowns[static_cast<size_t>(index)];
  // A countdown already running keeps its length; the new value applies from the next ResetTime.
  c.initTime = value;
  if (unit != Times::None) c.type = unit;
}

void CountDownTimes::SetKeyName(int index, const std::string& key) {
  if (!Valid(index)) return;
  // Trims both ends: "  gold " becomes "gold", and a blank name becomes empty. Values stored under
  // the old name are not moved.
  size_t b = key.find_first_not_of(" \t\r\n");
  size_t e = key.find_last_not_of(" \t\r\n");
  countDowns[static_cast<size_t>(index)].keyName = b == std::string::npos ? "" : key.substr(b, e - b + 1);
}

bool CountDownTimes::GetDoneWithIndex(int index) {
  if (!Valid(index)) return false;
  const CountDown& c = countDowns[static_cast<size_t>(index)];
  // Answers from the preference store, not from isDone.
  TimeSpan elapsed = c.runOffGame ? VariableSystem::GetNow() - StoredEnd(c) : StoredOn(c);
  return elapsed.ticks > 0;
}

int CountDownTimes::GetCurrentTotalSeconds(int index) {
  if (!Valid(index)) return 0;
  const CountDown& c = countDowns[static_cast<size_t>(index)];
  return c.seconds + c.minutes * 60 + c.hours * 3600 + c.day * 86400;
}

void CountDownTimes::SetDone(int index) {
  if (!Valid(index)) return;
  CountDown& c = countDowns[static_cast<size_t>(index)];
  // Stops the entry with its time left on display; no event is raised and isDone keeps its value.
  Show(c);
  c.isRun = false;
  c.runOffGame = false;
}

}  // namespace game
