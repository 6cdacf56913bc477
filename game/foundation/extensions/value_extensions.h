#pragma once
// Comparisons, timer parts and rounding to multiples of plain numbers.
#include <cmath>
#include <string>

namespace game::ValueExtensions {

// |a - b| within the smallest positive float.
bool AlmostEquals(float a, float b);

// lower <= num < upper; `inclusive` is kept for callers and changes nothing.
template <class T, class L, class U>
constexpr bool Between(T num, L lower, U upper, bool inclusive = false) {
  (void)inclusive;
  return lower <= num && num < upper;
}

// Parts of a duration in seconds: whole hours mod 24, whole minutes mod 60, seconds mod 60.
int ConvertTimerHour(double seconds);
int ConvertTimerMinutes(double seconds);
int ConvertTimerSecond(double seconds);
// "hh:mm:ss", at least two digits each.
std::string ConvertFormatTimer(int hours, int minutes, int seconds);

template <class T>
constexpr T AddMoreValue(T a, T b) {
  return a + b;
}

bool IsSimiliar(float a, float b, float precision);
bool IsDifferanceLessThan(float a, float b, float precision);

// Halves round away from zero. A multiple of zero leaves the value as it is.
float RoundToMultiple(float x, float multiple);
double RoundToMultiple(double x, double multiple);
float FloorToMultiple(float x, float multiple);
double FloorToMultiple(double x, double multiple);
float CeilToMultiple(float x, float multiple);
double CeilToMultiple(double x, double multiple);
// Int forms: the result truncated toward zero.
int RoundToMultiple(int x, float multiple);
int FloorToMultiple(int x, float multiple);
int CeilToMultiple(int x, float multiple);

}  // namespace game::ValueExtensions
