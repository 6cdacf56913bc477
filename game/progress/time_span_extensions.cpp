/*
 * Formats time spans as fixed-layout clock text. The variants differ in which larger units they
 * fold into the first number and which they drop.
 */
#include "game/progress/time_span_extensions.h"

#include <fmt/format.h>

namespace game {

std::string FormatD2(int a, int b, int c) { return fmt::format("{:02}:{:02}:{:02}", a, b, c); }

std::string TimeSpanExtensions::ToHHMMSS(TimeSpan span) {
  if (span.TotalSeconds() <= 0) return "00:00:00";
  return FormatD2(span.Hours(), span.Minutes(), span.Seconds());
}

std::string TimeSpanExtensions::ToHHMM(TimeSpan span) {
  if (span.TotalSeconds() <= 0) return "00:00";
  return fmt::format("{:02}:{:02}", span.Hours(), span.Minutes());
}

// Hours are dropped as well as days: 1 h 5 min 3 s gives 05:03.
std::string TimeSpanExtensions::ToMMSS(TimeSpan span) {
  if (span.TotalSeconds() <= 0) return "00:00";
  return fmt::format("{:02}:{:02}", span.Minutes(), span.Seconds());
}

// Hours are folded into the minutes but days are not: 1 d 1 h 5 s gives 60:05.
std::string TimeSpanExtensions::ToTimerString(TimeSpan span) {
  return fmt::format("{:02}:{:02}", span.Hours() * 60 + span.Minutes(), span.Seconds());
}

std::string TimeSpanExtensions::ToShortTimeString(TimeSpan span) {
  return fmt::format("{}:{:02}:{:02}", span.Days() * 24 + span.Hours(), span.Minutes(), span.Seconds());
}

}  // namespace game
