/*
 * Runs countdowns whose start and finish times are kept in the preference store. Start writes both
 * times and Init picks up stored ones; either then subscribes to the scheduler's frame hook, where
 * the time left is checked until it drops below zero. SystemTime is a separate seconds clock on
 * the same device time.
 */
#include "game/progress/timer.h"

#include "game/progress/game_clock.h"
#include "game/progress/prefs.h"
#include "game/progress/sheduler.h"

namespace game::Core {

Timer::Timer(std::string k) : key(std::move(k)) {}
// The frame handler captures this, so it must be removed before the object goes away.
Timer::~Timer() { Unsubscribe(); }

void Timer::Subscribe() {
  // Restarting a running timer keeps its one subscription; 0 means none.
  if (subscription_) return;
  subscription_ = Sheduler::OnUpdate.Add(nullptr, [this] { OnUpdate(); });
}

void Timer::Unsubscribe() {
  if (!subscription_) return;
  Sheduler::OnUpdate.Remove(subscription_);
  subscription_ = 0;
}

void Timer::Start(float duration, std::function<void()> callback) {
  DateTime now = GameClock::DeviceNow();
  CustomPrefs::SetDateTime(key + STARTTIME, now);
  CustomPrefs::SetDateTime(key + FINISHTIME, now.AddSeconds(duration));
  timeOvercallback = std::move(callback);
  Subscribe();
}

// Both times must be stored. An already expired timer does not fire here but on the next frame
// update.
bool Timer::Init(std::function<void()> callback) {
  if (!CustomPrefs::HasKey(key + STARTTIME) || !CustomPrefs::HasKey(key + FINISHTIME)) return false;
  timeOvercallback = std::move(callback);
  Subscribe();
  return true;
}

void Timer::Stop() {
  Unsubscribe();
  // With the times gone, a later Init returns false.
  CustomPrefs::DeleteKey(key + STARTTIME);
  CustomPrefs::DeleteKey(key + FINISHTIME);
}

DateTime Timer::GetStartTime() const { return CustomPrefs::GetDateTime(key + STARTTIME, GameClock::DeviceNow()); }
DateTime Timer::GetFinishTime() const { return CustomPrefs::GetDateTime(key + FINISHTIME, GameClock::DeviceNow()); }
TimeSpan Timer::GetTimeLeft() const { return GetFinishTime() - GameClock::DeviceNow(); }
// Exactly zero time left does not count as over.
bool Timer::IsTimeOver() const { return GetTimeLeft().TotalSeconds() < 0; }

void Timer::OnUpdate() {
  TimeSpan left;
  try {
    left = GetTimeLeft();
  } catch (const StoredValueError&) {
    // A stored time that is not a date would fail every frame: stop counting, keep it, report once.
    Unsubscribe();
    throw;
  }
  if (left.TotalSeconds() < 0) {
    // Stop after the callback: the callback may still read the stored times.
    if (timeOvercallback) timeOvercallback();
    Stop();
  }
}

namespace {
// A tick is 100 ns, hence the factor 1e-7.
double LocalSeconds() { return static_cast<double>(GameClock::DeviceNow().ticks) * 1e-7; }
double& TimeAtLaunch() {
  static double t = LocalSeconds();
  return t;
}
}  // namespace

double SystemTime::time() {
  // Fixes the reference point before the clock is read. "Launch" is therefore the first use of
  // this clock, not the start of the process.
  TimeAtLaunch();
  return LocalSeconds();
}
double SystemTime::timeSinceLaunch() { return time() - TimeAtLaunch(); }

}  // namespace game::Core
