#pragma once
// Values handed to Box2D: it asserts on non-finite numbers, and numbers far
// beyond a level's size turn into them within a step.
#include <algorithm>
#include <cmath>

#include "engine/base/math.h"

namespace engine::physics {

inline float Bounded(float v, float limit, float fallback = 0) {
  return std::isfinite(v) ? std::clamp(v, -limit, limit) : fallback;
}
inline Vec2 Bounded(Vec2 v, float limit) { return {Bounded(v.x, limit), Bounded(v.y, limit)}; }
inline float NonNegative(float v, float limit) { return std::isfinite(v) ? std::clamp(v, 0.f, limit) : 0.f; }

constexpr float kMaxPosition = 1e6f;
constexpr float kMaxSpeed = 1e4f;
constexpr float kMaxDegrees = 1e7f;

}  // namespace engine::physics
