#include "game/foundation/rotates.h"

#include "engine/routine/frame_clock.h"
#include "engine/scene/registry.h"

namespace game {

PINFOLD_COMPONENT(Rotates);

void Rotates::FixedUpdate() {
  if (!ISROTATE) {
    if (IsResetRotation) ResetRotation();
    return;
  }
  curRotationSpeed = {axis == Axis::X ? speedRotate : 0, axis == Axis::Y ? speedRotate : 0,
                      axis == Axis::Z ? speedRotate : 0};
  engine::Vec3 d = curRotationSpeed * static_cast<float>(engine::FrameClock::kFixedDeltaTime);
  engine::Transform& t = transform();
  // about z own and world space agree in 2D; x and y turns are kept for completeness
  if (rotationSpace == Space::World && axis == Axis::Z)
    t.SetRotation(t.Rotation() + d.z);
  else
    t.localRotation += d.z;
  t.localEulerXY.x += d.x;
  t.localEulerXY.y += d.y;
}

void Rotates::ResetRotation() {
  transform().localRotation = 0;
  transform().localEulerXY = {};
}

}  // namespace game
