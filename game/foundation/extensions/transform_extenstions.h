#pragma once
// Helpers on transforms. Rotation is 2D: the z Euler angle is the rotation
// about z; the x and y Euler angles are kept per object (the 2D engine does not
// compose them), so their world and local values are the same.
#include "engine/base/math.h"
#include "engine/scene/transform.h"

namespace game::TransformExtenstions {

// True when t's world x is greater than target's.
bool IsBetterXPos(const engine::Transform& t, const engine::Transform& target);
// Mirrors horizontally (negates the local x scale).
engine::Transform& ChangeXScale(engine::Transform& t);

void ResetLocation(engine::Transform& t);
void ResetLocalLocation(engine::Transform& t);
void ResetLocalLocationAndScale(engine::Transform& t);

// An axis whose parents' scale is zero cannot be compensated and is left at one.
void ResetWorldScale(engine::Transform& t);
void SetWorldScale(engine::Transform& t, engine::Vec3 scale);
void SetUniformWorldScale(engine::Transform& t, float s);
void SetXWorldScale(engine::Transform& t, float value);
void SetYWorldScale(engine::Transform& t, float value);
void SetZWorldScale(engine::Transform& t, float value);

void SetXLocalScale(engine::Transform& t, float value);
void SetYLocalScale(engine::Transform& t, float value);
void SetZLocalScale(engine::Transform& t, float value);
void SetUniformLocalScale(engine::Transform& t, float value);

void SetXPosition(engine::Transform& t, float value);
void SetYPosition(engine::Transform& t, float value);
void SetZPosition(engine::Transform& t, float value);
void SetXLocalPosition(engine::Transform& t, float value);
void SetYLocalPosition(engine::Transform& t, float value);
void SetZLocalPosition(engine::Transform& t, float value);

void SetXEulerAngle(engine::Transform& t, float value);
void SetYEulerAngle(engine::Transform& t, float value);
void SetZEulerAngle(engine::Transform& t, float value);
void SetXLocalEulerAngle(engine::Transform& t, float value);
void SetYLocalEulerAngle(engine::Transform& t, float value);
void SetZLocalEulerAngle(engine::Transform& t, float value);

// Parents t under parent at local position zero and local scale one.
engine::Transform& SetParentObj(engine::Transform& t, engine::Transform* parent);

void CopyLocation(engine::Transform& t, const engine::Transform& target);
void CopyPosition(engine::Transform& t, const engine::Transform& target);
engine::Vec3 CopyPosition(const engine::Transform& target);
void CopyLocalLocation(engine::Transform& t, const engine::Transform& target);
void CopyLocalLocationAndScale(engine::Transform& t, const engine::Transform& target);

}  // namespace game::TransformExtenstions
