/*
 * Converts between tick counts, calendar dates, text and a packed 64-bit form. Dates pass through
 * a day number relative to 1970, which CivilFromDays and DaysFromCivil translate in both
 * directions, while ticks count from year 1, so kDaysTo1970 links the two scales. The parsers
 * return nullopt for text that does not fit, and Add clamps its result to the representable range.
 * Conversions between local time and UTC ask LocalOffsetSeconds, which uses the installed zone
 * function or else the device zone.
 */
#include "game/progress/date_time.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

namespace game {
namespace {

// The low 62 bits hold the ticks and the top two the kind. kMaxTicks is below 2^62, so in-range
// ticks never reach the kind bits.
constexpr int64_t kTicksMask = 0x3FFFFFFFFFFFFFFFll;
constexpr uint64_t kLocalMask = 0x8000000000000000ull;
constexpr int64_t kKindShift = 62;
constexpr int64_t kTicksCeiling = 0x4000000000000000ll;
// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t kDaysTo1970 = 719162;

// Days since 1970-01-01 -> civil date (proleptic Gregorian).
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
  // Moves day 0 to 0000-03-01. With years starting in March the leap day comes last, so it does
  // not shift the other months. Day 0 of 1970 becomes 719468, which gives era 4, year 369 of that
  // era and day 306, and so 1970-01-01.
  z += 719468;
  // An era is 400 years, or 146097 days. The adjustment makes the division round down for negative
  // days too.
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Takes out the leap days passed so far, so that dividing by 365 gives the year within the era,
  // 0 to 399.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t yy = yoe + era * 400;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // From March on, each run of five months has 153 days, which turns the day of the year into a
  // month index without a table.
  const int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February close the March-based year, so they belong to the next civil year.
  y = static_cast<int>(yy + (m <= 2));
}

// The inverse of CivilFromDays, with the same March-based years: 1970-01-01 is day 306 of year
// 1969 and gives 0.
int64_t DaysFromCivil(int64_t y, int m, int d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
// m must be 1 to 12, as it indexes the table; FromParts checks the month before calling.
int DaysInMonth(int y, int m) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

int64_t ClampTicks(int64_t t) { return t < 0 ? 0 : (t > DateTime::kMaxTicks ? DateTime::kMaxTicks : t); }

int64_t SaturatingAdd(int64_t a, int64_t b) {
  int64_t r;
  // Addition overflows only when both operands have the same sign, so the sign of b tells which
  // limit was passed.
  if (__builtin_add_overflow(a, b, &r)) return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  return r;
}

LocalZone& Zone() {
  static LocalZone zone = nullptr;
  return zone;
}

int64_t UnixSecondsOf(int64_t ticks) {
  int64_t t = ticks - DateTime::kUnixEpochTicks;
  // Rounds down before 1970 as well: one tick before the epoch is second -1, where plain division
  // would give 0.
  return t >= 0 ? t / TimeSpan::kTicksPerSecond : -((-t + TimeSpan::kTicksPerSecond - 1) / TimeSpan::kTicksPerSecond);
}

// Reads exactly `n` digits.
bool Digits(std::string_view s, size_t& i, int n, int& out) {
  if (i + n > s.size()) return false;
  out = 0;
  for (int k = 0; k < n; ++k) {
    char c = s[i + k];
    if (c < '0' || c > '9') return false;
    out = out * 10 + (c - '0');
  }
  // The position moves only on success.
  i += n;
  return true;
}

// Reads 1..max digits.
bool SomeDigits(std::string_view s, size_t& i, int max, int64_t& out, int* count = nullptr) {
  size_t start = i;
  out = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9' && static_cast<int>(i - start) < max) {
    out = out * 10 + (s[i] - '0');
    ++i;
  }
  if (count) *count = static_cast<int>(i - start);
  // A digit left over after max is an error, so "123" with max 2 fails instead of being read as
  // 12.
  return i > start && (i >= s.size() || s[i] < '0' || s[i] > '9');
}

}  // namespace

// --- TimeSpan ----------------------------------------------------------------

TimeSpan TimeSpan::FromSeconds(double seconds) {
  if (std::isnan(seconds)) return {};
  double t = seconds * static_cast<double>(kTicksPerSecond);
  // The cut-offs lie just inside the int64_t range, so llround never gets a value it cannot
  // return.
  if (t >= 9.2e18) return {std::numeric_limits<int64_t>::max()};
  if (t <= -9.2e18) return {std::numeric_limits<int64_t>::min()};
  return {std::llround(t)};
}

std::string TimeSpan::ToString() const {
  // Adding 1 before negating keeps the smallest int64_t from overflowing.
  uint64_t t = ticks < 0 ? static_cast<uint64_t>(-(ticks + 1)) + 1 : static_cast<uint64_t>(ticks);
  uint64_t days = t / kTicksPerDay;
  uint64_t rest = t % kTicksPerDay;
  unsigned h = static_cast<unsigned>(rest / kTicksPerHour);
  unsigned m = static_cast<unsigned>(rest / kTicksPerMinute % 60);
  unsigned s = static_cast<unsigned>(rest / kTicksPerSecond % 60);
  unsigned f = static_cast<unsigned>(rest % kTicksPerSecond);
  char buf[64];
  int n = 0;
  if (ticks < 0) buf[n++] = '-';
  // Days appear only when there are some: 36 hours become "1.12:00:00", and minus 90 minutes
  // "-01:30:00".
  if (days) n += std::snprintf(buf + n, sizeof buf - n, "%llu.", static_cast<unsigned long long>(days));
  n += std::snprintf(buf + n, sizeof buf - n, "%02u:%02u:%02u", h, m, s);
  if (f) std::snprintf(buf + n, sizeof buf - n, ".%07u", f);
  return buf;
}

std::optional<TimeSpan> TimeSpan::Parse(std::string_view text) {
  size_t b = text.find_first_not_of(" \t");
  size_t e = text.find_last_not_of(" \t");
  if (b == std::string_view::npos) return std::nullopt;
  std::string_view s = text.substr(b, e - b + 1);
  size_t i = 0;
  bool negative = false;
  if (s[i] == '-') {
    negative = true;
    ++i;
  }
  int64_t first = 0;
  // The first number may be days or hours; the character after it decides.
  if (!SomeDigits(s, i, 8, first)) return std::nullopt;
  int64_t days = 0, hours = 0, minutes = 0, seconds = 0, fraction = 0;
  if (i == s.size()) {
    days = first;  // "d" alone
  } else {
    if (s[i] == '.') {
      days = first;
      ++i;
      if (!SomeDigits(s, i, 2, hours)) return std::nullopt;
    } else {
      // Hours stop at 23, so a full day has to be written "1.00:00:00", not "24:00:00".
      hours = first;
    }
    if (i >= s.size() || s[i] != ':') return std::nullopt;
    ++i;
    if (!SomeDigits(s, i, 2, minutes)) return std::nullopt;
    // Seconds are optional: "1:30" is one hour and thirty minutes.
    if (i < s.size() && s[i] == ':') {
      ++i;
      if (!SomeDigits(s, i, 2, seconds)) return std::nullopt;
      if (i < s.size() && s[i] == '.') {
        ++i;
        int count = 0;
        if (!SomeDigits(s, i, 7, fraction, &count)) return std::nullopt;
        // Scales short fractions to ticks: ".5" becomes 5000000.
        for (int k = count; k < 7; ++k) fraction *= 10;
      }
    }
    if (i != s.size()) return std::nullopt;
  }
  if (hours > 23 || minutes > 59 || seconds > 59 || days > 10675199) return std::nullopt;
  int64_t t = days * kTicksPerDay + hours * kTicksPerHour + minutes * kTicksPerMinute + seconds * kTicksPerSecond + fraction;
  return TimeSpan{negative ? -t : t};
}

// --- DateTime ----------------------------------------------------------------

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                                            DateTimeKind kind) {
  // The month is tested before DaysInMonth uses it. 29 February 2023 is refused, 29 February 2024
  // accepted.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour < 0 ||
      hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
    return std::nullopt;
  int64_t days = DaysFromCivil(year, month, day) + kDaysTo1970;
  int64_t t = days * TimeSpan::kTicksPerDay + hour * TimeSpan::kTicksPerHour + minute * TimeSpan::kTicksPerMinute +
              second * TimeSpan::kTicksPerSecond;
  return DateTime{t, kind};
}

DateTime DateTime::FromUnixSeconds(int64_t seconds, DateTimeKind kind) {
  int64_t t = seconds;
  if (__builtin_mul_overflow(t, TimeSpan::kTicksPerSecond, &t)) t = seconds > 0 ? kMaxTicks : 0;
  return DateTime{ClampTicks(SaturatingAdd(t, kUnixEpochTicks)), kind};
}

int DateTime::Year() const {
  int y, m, d;
  CivilFromDays(ticks / TimeSpan::kTicksPerDay - kDaysTo1970, y, m, d);
  return y;
}
int DateTime::Month() const {
  int y, m, d;
  CivilFromDays(ticks / TimeSpan::kTicksPerDay - kDaysTo1970, y, m, d);
  return m;
}
int DateTime::Day() const {
  int y, m, d;
  CivilFromDays(ticks / TimeSpan::kTicksPerDay - kDaysTo1970, y, m, d);
  return d;
}
// 1970-01-01 is day 719162, and 719163 % 7 is 4, a Thursday.
DayOfWeek DateTime::GetDayOfWeek() const {
  // 0001-01-01 was a Monday.
  return static_cast<DayOfWeek>((ticks / TimeSpan::kTicksPerDay + 1) % 7);
}
int DateTime::DayOfYear() const {
  int y = Year();
  int64_t jan1 = DaysFromCivil(y, 1, 1) + kDaysTo1970;
  return static_cast<int>(ticks / TimeSpan::kTicksPerDay - jan1 + 1);
}

DateTime DateTime::Add(TimeSpan span) const { return DateTime{ClampTicks(SaturatingAdd(ticks, span.ticks)), kind}; }

DateTime DateTime::ToUniversalTime() const {
  if (kind == DateTimeKind::Utc) return *this;
  // The offset at the local instant: guess with the local ticks, then correct once.
  int64_t guess = LocalOffsetSeconds(UnixSecondsOf(ticks));
  // The guess can fall on the wrong side of a clock change. If a zone goes from +1 to +2 hours at
  // 01:00 UTC, local 01:30 first yields +2; looking again at 23:30 yields +1, and the result is
  // 00:30 UTC.
  int64_t offset = LocalOffsetSeconds(UnixSecondsOf(ticks - guess * TimeSpan::kTicksPerSecond));
  return DateTime{ClampTicks(ticks - offset * TimeSpan::kTicksPerSecond), DateTimeKind::Utc};
}

DateTime DateTime::ToLocalTime() const {
  if (kind == DateTimeKind::Local) return *this;
  int64_t offset = LocalOffsetSeconds(UnixSecondsOf(ticks));
  return DateTime{ClampTicks(ticks + offset * TimeSpan::kTicksPerSecond), DateTimeKind::Local};
}

int64_t DateTime::ToBinary() const {
  if (kind == DateTimeKind::Local) {
    int64_t utc = ToUniversalTime().ticks;
    return static_cast<int64_t>(static_cast<uint64_t>(utc) | kLocalMask);
  }
  return static_cast<int64_t>(static_cast<uint64_t>(ticks) | (static_cast<uint64_t>(kind) << kKindShift));
}

std::optional<DateTime> DateTime::FromBinary(int64_t binary) {
  uint64_t bits = static_cast<uint64_t>(binary);
  int64_t t = static_cast<int64_t>(bits & kTicksMask);
  if (bits & kLocalMask) {
    // Values just below the ceiling stand for UTC instants a little before tick 0.
    if (t > kTicksCeiling - TimeSpan::kTicksPerDay) t -= kTicksCeiling;
    if (t > kMaxTicks) return std::nullopt;
    // The zone is not asked about instants before tick 0; those use the offset at tick 0.
    int64_t offset = LocalOffsetSeconds(UnixSecondsOf(t < 0 ? 0 : t));
    return DateTime{ClampTicks(t + offset * TimeSpan::kTicksPerSecond), DateTimeKind::Local};
  }
  if (t > kMaxTicks) return std::nullopt;
  // The top bit is clear here, so the shift gives only Unspecified or Utc.
  return DateTime{t, static_cast<DateTimeKind>(bits >> kKindShift)};
}

std::string DateTime::ToString() const {
  int y, m, d;
  CivilFromDays(ticks / TimeSpan::kTicksPerDay - kDaysTo1970, y, m, d);
  char buf[32];
  // Fractions of a second and the kind are not written, so a value read back can be up to a second
  // earlier and takes its kind from the caller.
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y, m, d, Hour(), Minute(), Second());
  return buf;
}

std::optional<DateTime> DateTime::Parse(std::string_view s, DateTimeKind kind) {
  // The length test comes first and guards the indexing. With the separators checked here, the
  // steps below can skip them.
  if (s.size() != 19 || s[4] != '-' || s[7] != '-' || s[10] != ' ' || s[13] != ':' || s[16] != ':')
    return std::nullopt;
  size_t i = 0;
  int y, mo, d, h, mi, se;
  if (!Digits(s, i, 4, y)) return std::nullopt;
  ++i;
  if (!Digits(s, i, 2, mo)) return std::nullopt;
  ++i;
  if (!Digits(s, i, 2, d)) return std::nullopt;
  ++i;
  if (!Digits(s, i, 2, h)) return std::nullopt;
  ++i;
  if (!Digits(s, i, 2, mi)) return std::nullopt;
  ++i;
  if (!Digits(s, i, 2, se)) return std::nullopt;
  return FromParts(y, mo, d, h, mi, se, kind);
}

// --- time zone -----------------------------------------------------------------

int64_t DeviceZoneOffset(int64_t utcUnixSeconds) {
  std::time_t t = static_cast<std::time_t>(utcUnixSeconds);
  std::tm tm{};
  // tm_gmtoff is in seconds east of UTC, daylight saving included: 3600 for a zone one hour ahead.
  // A failed conversion counts as UTC.
  if (!localtime_r(&t, &tm)) return 0;
  return tm.tm_gmtoff;
}

void SetLocalZone(LocalZone zone) { Zone() = zone; }

int64_t LocalOffsetSeconds(int64_t utcUnixSeconds) {
  // Read on each call, so a newly installed zone applies from the next conversion.
  LocalZone z = Zone();
  return z ? z(utcUnixSeconds) : DeviceZoneOffset(utcUnixSeconds);
}

}  // namespace game
