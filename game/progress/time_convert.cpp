/*
 * Converts between calendar dates, Unix milliseconds, time units and short duration text. Only the
 * year length depends on the current time, which it takes from VariableSystem and so with the
 * clock correction applied.
 */
#include "game/progress/time_convert.h"

#include "game/progress/variable_system.h"

namespace game::DP::Tools {
namespace {
// Seconds in one unit; None counts as plain seconds.
double UnitSeconds(TimeType unit) {
  switch (unit) {
    case TimeType::Miniseconds: return 0.001;
    case TimeType::None: return 1;
    default: return CountDownSecondsPerUnit(unit);
  }
}
}  // namespace

int TimeConvert::DayOnYear() {
  int year = VariableSystem::GetNow().Year();
  int days = 0;
  for (int m = 1; m <= 12; ++m) {
    auto first = DateTime::FromParts(year, m, 1);
    // December has no month 13, so its end is 1 January of the next year.
    auto next = m == 12 ? DateTime::FromParts(year + 1, 1, 1) : DateTime::FromParts(year, m + 1, 1);
    if (first && next) days += static_cast<int>((*next - *first).Days());
  }
  return days;
}

int TimeConvert::GetDayOnWeek(DayOfWeek dayOfWeek, DayOfWeek startDay) {
  // Adding 7 keeps the remainder from going negative: day value 0 counted from 1 gives (0 - 1 + 7)
  // % 7 = 6.
  return (static_cast<int>(dayOfWeek) - static_cast<int>(startDay) + 7) % 7;
}

int64_t TimeConvert::ConvertToUnixTime(const DateTime& date) {
  DateTime utc = date.kind == DateTimeKind::Utc ? date : date.ToUniversalTime();
  return (utc.ticks - DateTime::kUnixEpochTicks) / (TimeSpan::kTicksPerSecond / 1000);
}

DateTime TimeConvert::ConvertFromUnixTime(int64_t milliseconds) {
  DateTime utc{DateTime::kUnixEpochTicks, DateTimeKind::Utc};
  return utc.Add(TimeSpan{milliseconds * (TimeSpan::kTicksPerSecond / 1000)}).ToLocalTime();
}

// 1565 minutes are 1 day, 2 hours and 5 minutes, giving "1d 2h 5m"; 0 gives just two blanks.
std::string TimeConvert::MinutesConvertDateTimeString(int minutes) {
  int days = minutes / 1440;
  int hours = minutes % 1440 / 60;
  int mins = minutes % 60;
  std::string s;
  if (days > 0) s += std::to_string(days) + "d";
  s += " ";
  if (hours != 0) s += std::to_string(hours) + "h";
  s += " ";
  if (mins != 0) s += std::to_string(mins) + "m";
  return s;
}

double TimeConvert::Convert(double time, TimeType unit, TimeType target) {
  // Goes through seconds: 1500 Miniseconds to None is 1500 * 0.001 / 1 = 1.5.
  return time * UnitSeconds(unit) / UnitSeconds(target);
}

}  // namespace game::DP::Tools
