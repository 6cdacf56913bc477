#pragma once
// Helpers on 2D and 3D vectors.
#include <span>

#include "engine/base/math.h"

namespace game::VectorExtensionMethods {

constexpr engine::Vec2 xy(engine::Vec3 v) { return {v.x, v.y}; }

constexpr engine::Vec3 WithAddX(engine::Vec3 v, float x) { return {v.x + x, v.y, v.z}; }
constexpr engine::Vec3 WithAddY(engine::Vec3 v, float y) { return {v.x, v.y + y, v.z}; }
constexpr engine::Vec3 WithAddZ(engine::Vec3 v, float z) { return {v.x, v.y, v.z + z}; }
constexpr engine::Vec2 WithAddX(engine::Vec2 v, float x) { return {v.x + x, v.y}; }
constexpr engine::Vec2 WithAddY(engine::Vec2 v, float y) { return {v.x, v.y + y}; }

constexpr engine::Vec3 ChangeX(engine::Vec3 v, float x) { return {x, v.y, v.z}; }
constexpr engine::Vec3 ChangeY(engine::Vec3 v, float y) { return {v.x, y, v.z}; }
constexpr engine::Vec3 ChangeZ(engine::Vec3 v, float z) { return {v.x, v.y, z}; }
constexpr engine::Vec2 ChangeX(engine::Vec2 v, float x) { return {x, v.y}; }
constexpr engine::Vec2 ChangeY(engine::Vec2 v, float y) { return {v.x, y}; }

constexpr engine::Vec2 ComponentwiseMultiply(engine::Vec2 a, engine::Vec2 b) { return {a.x * b.x, a.y * b.y}; }

// The mean of the vectors; zero for none.
engine::Vec3 CenterOfVectors(std::span<const engine::Vec3> vectors);
engine::Vec2 CenterOfVectors(std::span<const engine::Vec2> vectors);

// Projection of `point` onto the axis through the origin along `direction`.
engine::Vec3 NearestPointOnAxis(engine::Vec3 direction, engine::Vec3 point, bool isNormalized = false);
// Projection of `point` onto the line through `pointOnLine` along `direction`.
engine::Vec3 NearestPointOnLine(engine::Vec3 direction, engine::Vec3 point, engine::Vec3 pointOnLine,
                                bool isNormalized = false);

}  // namespace game::VectorExtensionMethods
