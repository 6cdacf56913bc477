/*
 * Averages vectors and projects points onto an axis or a line by scaling the direction with a dot
 * product.
 */
#include "game/foundation/extensions/vector_extension_methods.h"

namespace game::VectorExtensionMethods {

using engine::Vec2;
using engine::Vec3;

Vec3 CenterOfVectors(std::span<const Vec3> vectors) {
  if (vectors.empty()) return {};
  Vec3 sum;
  for (Vec3 v : vectors) sum += v;
  return sum / static_cast<float>(vectors.size());
}

Vec2 CenterOfVectors(std::span<const Vec2> vectors) {
  if (vectors.empty()) return {};
  Vec2 sum;
  for (Vec2 v : vectors) sum += v;
  return sum / static_cast<float>(vectors.size());
}

Vec3 NearestPointOnAxis(Vec3 direction, Vec3 point, bool isNormalized) {
  // The projection needs a unit direction: with isNormalized true and a direction of length 2, the
  // result would be 4 times too long.
  if (!isNormalized) direction = direction.Normalized();
  return direction * Vec3::Dot(point, direction);
}

Vec3 NearestPointOnLine(Vec3 direction, Vec3 point, Vec3 pointOnLine, bool isNormalized) {
  if (!isNormalized) direction = direction.Normalized();
  // Moves the line to the origin, projects there, and moves the result back.
  return pointOnLine + direction * Vec3::Dot(point - pointOnLine, direction);
}

}  // namespace game::VectorExtensionMethods
