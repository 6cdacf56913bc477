#pragma once
// Where the game's time comes from: the device clock, and the amount by which
// the player has moved it (undone by GetNow). Both are replaceable so tests
// run on a fixed, steppable clock.
#include <cstdint>
#include <functional>

#include "game/progress/date_time.h"

namespace game {

class GameClock {
 public:
  // The device's current time as UTC; nullptr restores the system clock.
  static void SetDeviceSource(std::function<DateTime()> utcNow);
  // Seconds the device clock was moved forward; the desktop has no such
  // source, so the default is 0. nullptr restores it.
  static void SetCheatOffsetSource(std::function<int64_t()> seconds);

  static DateTime DeviceUtcNow();
  // The device's local time.
  static DateTime DeviceNow();
  static int64_t CheatOffsetSeconds();
};

// A steppable clock for tests: installs itself, restores the system clock when it dies.
class FakeClock {
 public:
  explicit FakeClock(DateTime utcStart);
  ~FakeClock();
  FakeClock(const FakeClock&) = delete;
  FakeClock& operator=(const FakeClock&) = delete;
  void Advance(TimeSpan span) { now_ = now_ + span; }
  void AdvanceSeconds(double s) { now_ = now_.AddSeconds(s); }
  void Set(DateTime utc) { now_ = utc; }
  DateTime Now() const { return now_; }

 private:
  DateTime now_;
};

}  // namespace game
