#pragma once
// General time conversions.
#include <cstdint>
#include <string>

#include "game/progress/count_down_over_time.h"
#include "game/progress/date_time.h"

namespace game::DP::Tools {

struct TimeConvert {
  // Days in the current year (365 or 366).
  static int DayOnYear();
  // Position of a weekday counted from `startDay` (0 .. 6).
  static int GetDayOnWeek(DayOfWeek dayOfWeek, DayOfWeek startDay);
  // Milliseconds since 1970-01-01 UTC.
  static int64_t ConvertToUnixTime(const DateTime& date);
  // The local date and time of milliseconds since 1970-01-01 UTC.
  static DateTime ConvertFromUnixTime(int64_t milliseconds);
  // "1d 2h 5m"-style text; parts that are zero are left out, the blanks stay.
  static std::string MinutesConvertDateTimeString(int minutes);
  // `time` in `unit` expressed in `target` (a month is 30 days, a year 365).
  static double Convert(double time, TimeType unit, TimeType target);
};

}  // namespace game::DP::Tools
