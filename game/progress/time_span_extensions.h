#pragma once
// Short texts of time spans for timers and offers.
#include <string>

#include "game/progress/date_time.h"

namespace game {

struct TimeSpanExtensions {
  // "00:00:00" for 0 s or less; days are dropped (1 d 2 h 3 min 4 s -> 02:03:04).
  static std::string ToHHMMSS(TimeSpan span);
  static std::string ToHHMM(TimeSpan span);
  static std::string ToMMSS(TimeSpan span);
  // Minutes including the hours, then seconds: 1 h 5 min 3 s -> 65:03.
  static std::string ToTimerString(TimeSpan span);
  // Hours including the days, then minutes and seconds: 1 d 2 h 5 s -> 26:00:05.
  static std::string ToShortTimeString(TimeSpan span);
};

// "{0:D2}:{1:D2}:{2:D2}" of three parts.
std::string FormatD2(int a, int b, int c);

}  // namespace game
