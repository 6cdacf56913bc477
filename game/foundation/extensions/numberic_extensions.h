#pragma once
// Clamping, truncating to decimal places, parity.
#include <cstdint>

namespace game::NumbericExtensions {

// min when value < min, else max when value > max, else value.
template <class T>
constexpr const T& Clamp(const T& value, const T& min, const T& max) {
  if (value < min) return min;
  if (max < value) return max;
  return value;
}

// Truncates toward zero to `digits` decimal places of the number as written
// (Cut(0.29f, 2) is 0.29, not 0.28).
float Cut(float value, int digits);
double Cut(double value, int digits);

constexpr bool IsEven(long long value) { return (value & 1) == 0; }
constexpr bool IsOdd(long long value) { return (value & 1) != 0; }

}  // namespace game::NumbericExtensions
