/*
 * Number helpers whose rounding functions share one core: the float and int forms widen to double,
 * run Round, Floor or Ceil, and narrow the result. The timer parts are cut from a duration in
 * seconds by truncation, and ConvertFormatTimer joins three given parts without limiting their
 * range.
 */
#include "game/foundation/extensions/value_extensions.h"

#include <cstdlib>
#include <limits>

namespace game::ValueExtensions {

namespace {
long long WholeUnits(double seconds, double unit) {
  if (!std::isfinite(seconds)) return 0;
  double units = std::trunc(seconds / unit);
  // The clamp lies just inside the range of long long, because casting a double beyond that range
  // is undefined.
  constexpr double kLimit = 9.0e18;
  return static_cast<long long>(units < -kLimit ? -kLimit : (units > kLimit ? kLimit : units));
}

std::string TwoDigits(int v) {
  // Widened before taking the absolute value because the smallest int has no positive int
  // counterpart. The sign goes back on after padding, so -5 gives "-05".
  std::string digits = std::to_string(std::llabs(static_cast<long long>(v)));
  if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
  return v < 0 ? "-" + digits : digits;
}

double Round(double x, double m) {
  if (m == 0) return x;
  // Adding half a step before the floor picks the nearest multiple: 7 with m 5 gives floor(9.5 /
  // 5) * 5 = 5. The negative branch mirrors it, so -7.5 gives ceil(-10 / 5) * 5 = -10.
  return x >= 0 ? std::floor((x + m / 2) / m) * m : std::ceil((x - m / 2) / m) * m;
}
double Floor(double x, double m) { return m == 0 ? x : std::floor(x / m) * m; }
double Ceil(double x, double m) { return m == 0 ? x : std::ceil(x / m) * m; }

int Truncate(double v) {
  if (!std::isfinite(v)) return 0;
  v = std::trunc(v);
  // Saturates at the int limits, since casting a double outside them is undefined.
  if (v <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  if (v >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return static_cast<int>(v);
}
}  // namespace

bool AlmostEquals(float a, float b) { return std::fabs(a - b) <= std::numeric_limits<float>::denorm_min(); }

// 3725 seconds split into 1, 2 and 5 across the three functions; a negative duration gives zero or
// negative parts.
int ConvertTimerHour(double seconds) { return static_cast<int>(WholeUnits(seconds, 3600) % 24); }
int ConvertTimerMinutes(double seconds) { return static_cast<int>(WholeUnits(seconds, 60) % 60); }
int ConvertTimerSecond(double seconds) {
  if (!std::isfinite(seconds)) return 0;
  return static_cast<int>(std::fmod(seconds, 60.0));
}

std::string ConvertFormatTimer(int hours, int minutes, int seconds) {
  return TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

bool IsSimiliar(float a, float b, float precision) { return std::fabs(a - b) <= precision; }
bool IsDifferanceLessThan(float a, float b, float precision) { return std::fabs(a - b) < precision; }

float RoundToMultiple(float x, float multiple) { return static_cast<float>(Round(x, multiple)); }
double RoundToMultiple(double x, double multiple) { return Round(x, multiple); }
float FloorToMultiple(float x, float multiple) { return static_cast<float>(Floor(x, multiple)); }
double FloorToMultiple(double x, double multiple) { return Floor(x, multiple); }
float CeilToMultiple(float x, float multiple) { return static_cast<float>(Ceil(x, multiple)); }
double CeilToMultiple(double x, double multiple) { return Ceil(x, multiple); }
int RoundToMultiple(int x, float multiple) { return Truncate(Round(x, multiple)); }
int FloorToMultiple(int x, float multiple) { return Truncate(Floor(x, multiple)); }
int CeilToMultiple(int x, float multiple) { return Truncate(Ceil(x, multiple)); }

}  // namespace game::ValueExtensions
