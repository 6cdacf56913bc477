/*
 * Resets, copies and sets parts of a transform in world or local terms. World position and
 * rotation go through SetPosition and SetRotation, while local values are written straight to the
 * fields. World scale is reached indirectly: the local scale is set to one, LossyScale then tells
 * what the parents contribute, and the wanted scale is divided by that. The result holds for the
 * parents' scale at the time of the call.
 */
#include "game/foundation/extensions/transform_extenstions.h"

namespace game::TransformExtenstions {

using engine::Transform;
using engine::Vec3;

namespace {
// value / world, or one when the parents collapse the axis to zero.
float Compensate(float value, float world) { return world != 0 ? value / world : 1.0f; }

// Sets one local scale axis so that the world scale on that axis becomes `value`.
void SetAxisWorldScale(Transform& t, float Vec3::*axis, float value) {
  // The probe below needs all local axes at one, so the scale is saved first and written back with
  // just the chosen axis changed. With a parent scale of 2 and a value of 3 that axis gets 1.5.
  Vec3 saved = t.localScale;
  t.localScale = Vec3::One();
  float world = t.LossyScale().*axis;
  saved.*axis = Compensate(value, world);
  t.localScale = saved;
}
}  // namespace

bool IsBetterXPos(const Transform& t, const Transform& target) { return t.Position().x > target.Position().x; }

Transform& ChangeXScale(Transform& t) {
  t.localScale.x = -t.localScale.x;
  return t;
}

void ResetLocation(Transform& t) {
  t.SetPosition(Vec3{});
  t.SetRotation(0);
  t.localEulerXY = {};
}

void ResetLocalLocation(Transform& t) {
  t.localPosition = {};
  t.localRotation = 0;
  t.localEulerXY = {};
}

void ResetLocalLocationAndScale(Transform& t) {
  ResetLocalLocation(t);
  t.localScale = Vec3::One();
}

void ResetWorldScale(Transform& t) { SetWorldScale(t, Vec3::One()); }

void SetWorldScale(Transform& t, Vec3 scale) {
  // With the local scale at one, LossyScale gives the parents' share alone; otherwise the old
  // local scale would be divided in as well. Under parents scaled (2, 4, 0), a wanted scale of one
  // gives (0.5, 0.25, 1).
  t.localScale = Vec3::One();
  Vec3 world = t.LossyScale();
  t.localScale = {Compensate(scale.x, world.x), Compensate(scale.y, world.y), Compensate(scale.z, world.z)};
}

void SetUniformWorldScale(Transform& t, float s) { SetWorldScale(t, Vec3{s, s, s}); }
void SetXWorldScale(Transform& t, float value) { SetAxisWorldScale(t, &Vec3::x, value); }
void SetYWorldScale(Transform& t, float value) { SetAxisWorldScale(t, &Vec3::y, value); }
void SetZWorldScale(Transform& t, float value) { SetAxisWorldScale(t, &Vec3::z, value); }

void SetXLocalScale(Transform& t, float value) { t.localScale.x = value; }
void SetYLocalScale(Transform& t, float value) { t.localScale.y = value; }
void SetZLocalScale(Transform& t, float value) { t.localScale.z = value; }
void SetUniformLocalScale(Transform& t, float value) { t.localScale = {value, value, value}; }

void SetXPosition(Transform& t, float value) {
  Vec3 p = t.Position();
  p.x = value;
  t.SetPosition(p);
}
void SetYPosition(Transform& t, float value) {
  Vec3 p = t.Position();
  p.y = value;
  t.SetPosition(p);
}
void SetZPosition(Transform& t, float value) {
  Vec3 p = t.Position();
  p.z = value;
  t.SetPosition(p);
}
void SetXLocalPosition(Transform& t, float value) { t.localPosition.x = value; }
void SetYLocalPosition(Transform& t, float value) { t.localPosition.y = value; }
void SetZLocalPosition(Transform& t, float value) { t.localPosition.z = value; }

void SetXEulerAngle(Transform& t, float value) { t.localEulerXY.x = value; }
void SetYEulerAngle(Transform& t, float value) { t.localEulerXY.y = value; }
void SetZEulerAngle(Transform& t, float value) { t.SetRotation(value); }
void SetXLocalEulerAngle(Transform& t, float value) { t.localEulerXY.x = value; }
void SetYLocalEulerAngle(Transform& t, float value) { t.localEulerXY.y = value; }
void SetZLocalEulerAngle(Transform& t, float value) { t.localRotation = value; }

Transform& SetParentObj(Transform& t, Transform* parent) {
  t.SetParent(parent, true);
  // These resets must follow SetParent, so that they replace whatever local position and scale it
  // leaves; the rotation is not reset here.
  t.localPosition = {};
  t.localScale = Vec3::One();
  return t;
}

// Goes through world values, so t lands on the target even under a different parent; the scale
// stays t's own.
void CopyLocation(Transform& t, const Transform& target) {
  t.SetPosition(target.Position());
  t.SetRotation(target.Rotation());
  t.localEulerXY = target.localEulerXY;
}

void CopyPosition(Transform& t, const Transform& target) { t.SetPosition(target.Position()); }
Vec3 CopyPosition(const Transform& target) { return target.Position(); }

// Copies values relative to each one's parent, so under different parents the two can end up in
// different places.
void CopyLocalLocation(Transform& t, const Transform& target) {
  t.localPosition = target.localPosition;
  t.localRotation = target.localRotation;
  t.localEulerXY = target.localEulerXY;
}

void CopyLocalLocationAndScale(Transform& t, const Transform& target) {
  CopyLocalLocation(t, target);
  t.localScale = target.localScale;
}

}  // namespace game::TransformExtenstions
