#pragma once
// Small geometry helpers.
#include "engine/base/math.h"

namespace game::Ext {

float HypotenuseLength(float a, float b);
// One turn added below -360 or taken off above 360, then clamped to [min, max].
float ClampAngle(float angle, float min, float max);
float Unsigned(float v);

// Distance from origin to target below `distance`.
bool CheckInRange(engine::Vec2 origin, engine::Vec2 target, float distance);
bool CheckInRange(engine::Vec3 origin, engine::Vec3 target, float distance);
// min <= x (or y) <= max.
bool CheckInRangeX(engine::Vec3 point, float min, float max);
bool CheckInRangeY(engine::Vec3 point, float min, float max);

}  // namespace game::Ext
