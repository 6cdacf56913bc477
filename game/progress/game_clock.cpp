/*
 * Supplies UTC and local time from a replaceable source, or from the system clock when none is
 * installed. The sources live in function-local statics, built on first use, so setting one does
 * not depend on static initialisation order.
 */
#include "game/progress/game_clock.h"

#include <chrono>

namespace game {
namespace {

std::function<DateTime()>& DeviceSource() {
  static std::function<DateTime()> f;
  return f;
}
std::function<int64_t()>& CheatSource() {
  static std::function<int64_t()> f;
  return f;
}

}  // namespace

void GameClock::SetDeviceSource(std::function<DateTime()> utcNow) { DeviceSource() = std::move(utcNow); }
void GameClock::SetCheatOffsetSource(std::function<int64_t()> seconds) { CheatSource() = std::move(seconds); }

DateTime GameClock::DeviceUtcNow() {
  if (auto& f = DeviceSource()) {
    DateTime d = f();
    // The kind is overwritten, not converted: a source must already return UTC.
    d.kind = DateTimeKind::Utc;
    return d;
  }
  auto now = std::chrono::system_clock::now().time_since_epoch();
  // A tick is 100 ns, so one second gives 10,000,000 ticks.
  int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
  return DateTime{ticks + DateTime::kUnixEpochTicks, DateTimeKind::Utc};
}

DateTime GameClock::DeviceNow() { return DeviceUtcNow().ToLocalTime(); }

int64_t GameClock::CheatOffsetSeconds() {
  auto& f = CheatSource();
  return f ? f() : 0;
}

FakeClock::FakeClock(DateTime utcStart) : now_(utcStart) {
  GameClock::SetDeviceSource([this] { return now_; });
}
// Clears the source instead of bringing back an earlier one, so FakeClocks should not overlap.
FakeClock::~FakeClock() { GameClock::SetDeviceSource(nullptr); }

}  // namespace game
