/*
 * Computes lengths, clamps angles and tests ranges without keeping state; the distance tests
 * exclude the limit itself, while the per-axis tests include both ends.
 */
#include "game/foundation/extensions/ext.h"

#include <cmath>

namespace game::Ext {

float HypotenuseLength(float a, float b) { return std::sqrt(a * a + b * b); }

float ClampAngle(float angle, float min, float max) {
  // A single turn is added at most: -400 becomes -40, while -800 becomes -440 and is left to the
  // clamp.
  if (angle < -360.0f) angle += 360.0f;
  if (angle > 360.0f) angle -= 360.0f;
  if (angle < min) return min;
  if (angle > max) return max;
  return angle;
}

float Unsigned(float v) { return std::fabs(v); }

bool CheckInRange(engine::Vec2 origin, engine::Vec2 target, float distance) {
  return engine::Vec2::Distance(origin, target) < distance;
}
bool CheckInRange(engine::Vec3 origin, engine::Vec3 target, float distance) {
  return engine::Vec3::Distance(origin, target) < distance;
}

bool CheckInRangeX(engine::Vec3 point, float min, float max) { return min <= point.x && point.x <= max; }
bool CheckInRangeY(engine::Vec3 point, float min, float max) { return min <= point.y && point.y <= max; }

}  // namespace game::Ext
