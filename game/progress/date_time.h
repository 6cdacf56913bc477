#pragma once
// Calendar time as the saved state keeps it: a count of 100-nanosecond ticks
// since 0001-01-01 00:00 plus a kind (unspecified, UTC, local), and spans of
// ticks between two such times. Differences are exact; WholeSeconds() truncates.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

enum class DateTimeKind : int32_t { Unspecified = 0, Utc = 1, Local = 2 };
enum class DayOfWeek : int32_t { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

struct TimeSpan {
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
  static constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
  static constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;

  int64_t ticks = 0;

  static constexpr TimeSpan FromTicks(int64_t t) { return TimeSpan{t}; }
  // Rounded to the nearest tick; saturates instead of overflowing.
  static TimeSpan FromSeconds(double seconds);
  static constexpr TimeSpan FromHours(int64_t h) { return TimeSpan{h * kTicksPerHour}; }
  static constexpr TimeSpan FromDays(int64_t d) { return TimeSpan{d * kTicksPerDay}; }

  double TotalSeconds() const { return static_cast<double>(ticks) / kTicksPerSecond; }
  double TotalMinutes() const { return static_cast<double>(ticks) / kTicksPerMinute; }
  double TotalHours() const { return static_cast<double>(ticks) / kTicksPerHour; }
  double TotalDays() const { return static_cast<double>(ticks) / kTicksPerDay; }
  // Whole seconds, truncated toward zero.
  int64_t WholeSeconds() const { return ticks / kTicksPerSecond; }

  // Components (sign follows the span): days, hours 0..23, minutes 0..59, seconds 0..59.
  int64_t Days() const { return ticks / kTicksPerDay; }
  int Hours() const { return static_cast<int>((ticks / kTicksPerHour) % 24); }
  int Minutes() const { return static_cast<int>((ticks / kTicksPerMinute) % 60); }
  int Seconds() const { return static_cast<int>((ticks / kTicksPerSecond) % 60); }

  constexpr TimeSpan operator+(TimeSpan o) const { return {ticks + o.ticks}; }
  constexpr TimeSpan operator-(TimeSpan o) const { return {ticks - o.ticks}; }
  constexpr TimeSpan operator-() const { return {-ticks}; }
  constexpr auto operator<=>(const TimeSpan&) const = default;

  // The standard span text: [-][d.]hh:mm:ss[.fffffff] (seven fraction digits when not whole).
  std::string ToString() const;
  // Parses that text (also accepts fewer fraction digits and "d" alone as days).
  static std::optional<TimeSpan> Parse(std::string_view text);
};

struct DateTime {
  static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
  static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01

  int64_t ticks = 0;  // wall-clock ticks in this value's kind
  DateTimeKind kind = DateTimeKind::Unspecified;

  static constexpr DateTime MinValue() { return DateTime{}; }
  // Out-of-range fields give nullopt.
  static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                           int second = 0, DateTimeKind kind = DateTimeKind::Unspecified);
  static DateTime FromUnixSeconds(int64_t seconds, DateTimeKind kind = DateTimeKind::Utc);

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return static_cast<int>((ticks / TimeSpan::kTicksPerHour) % 24); }
  int Minute() const { return static_cast<int>((ticks / TimeSpan::kTicksPerMinute) % 60); }
  int Second() const { return static_cast<int>((ticks / TimeSpan::kTicksPerSecond) % 60); }
  DayOfWeek GetDayOfWeek() const;
  int DayOfYear() const;  // 1..366
  TimeSpan TimeOfDay() const { return TimeSpan{ticks % TimeSpan::kTicksPerDay}; }
  DateTime Date() const { return DateTime{ticks - ticks % TimeSpan::kTicksPerDay, kind}; }

  // Clamped to the representable range.
  DateTime Add(TimeSpan span) const;
  DateTime AddSeconds(double seconds) const { return Add(TimeSpan::FromSeconds(seconds)); }

  // Kind conversions through the local time zone (unspecified counts as local for
  // ToUniversalTime and as UTC for ToLocalTime, the usual convention).
  DateTime ToUniversalTime() const;
  DateTime ToLocalTime() const;

  // The signed 64-bit binary form: low 62 bits ticks, top two bits the kind; a
  // local value is stored as its UTC ticks, so its binary form is negative.
  int64_t ToBinary() const;
  // nullopt when the ticks are out of range.
  static std::optional<DateTime> FromBinary(int64_t binary);

  // The one text form of countdown end times: "yyyy-MM-dd HH:mm:ss", fixed
  // digits, no locale. Parse accepts exactly that form.
  std::string ToString() const;
  static std::optional<DateTime> Parse(std::string_view text, DateTimeKind kind = DateTimeKind::Local);

  // Differences ignore the kinds (both sides are expected in the same kind).
  TimeSpan operator-(const DateTime& o) const { return TimeSpan{ticks - o.ticks}; }
  DateTime operator+(TimeSpan s) const { return Add(s); }
  DateTime operator-(TimeSpan s) const { return Add(-s); }
  bool operator==(const DateTime& o) const { return ticks == o.ticks; }
  auto operator<=>(const DateTime& o) const { return ticks <=> o.ticks; }
};

// The offset of local time from UTC, in seconds, at a UTC instant. The device
// zone by default; tests install a fixed one.
using LocalZone = int64_t (*)(int64_t utcUnixSeconds);
int64_t DeviceZoneOffset(int64_t utcUnixSeconds);
void SetLocalZone(LocalZone zone);  // nullptr restores the device zone
int64_t LocalOffsetSeconds(int64_t utcUnixSeconds);

}  // namespace game
