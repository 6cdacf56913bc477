/*
 * Adds speedRotate times the fixed delta to the angle about one chosen axis on each fixed step
 * while ISROTATE is set. The inline operations only change fields that the next fixed step reads,
 * whereas ResetRotation zeroes the angles at once.
 */
#pragma once
// Spins its object on the fixed step while switched on (saw blades, fans).
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace game {

class Rotates : public engine::Component {
  PINFOLD_TYPE(Rotates)
 public:
  enum class Axis { X, Y, Z };
  enum class Space { Self, World };

  // scene data
  bool ISROTATE = false;
  // While the object is switched off, this makes each fixed step zero its rotation again; clear it
  // to let the object rest at the angle where it stopped.
  bool IsResetRotation = true;
  Axis axis = Axis::Z;
  Space rotationSpace = Space::Self;
  float speedRotate = -800;  // degrees per second

  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("ISROTATE", &Rotates::ISROTATE);
    f.Field("IsResetRotation", &Rotates::IsResetRotation);
    f.Field("axis", &Rotates::axis);
    f.Field("rotationSpace", &Rotates::rotationSpace);
    f.Field("speedRotate", &Rotates::speedRotate);
    f.Method("RunRotate", &Rotates::RunRotate);
    f.Method("StopRotate", &Rotates::StopRotate);
    f.Method("ChangeDirection", &Rotates::ChangeDirection);
    f.Method("SetSpeed", &Rotates::SetSpeed);
    f.Method("ResetRotation", &Rotates::ResetRotation);
  }

  // run-time state
  engine::Vec3 curRotationSpeed;

  void FixedUpdate() override;

  void RunRotate() { ISROTATE = true; }
  void StopRotate() { ISROTATE = false; }
  // Keeps the magnitude, so -800 becomes 800.
  void ChangeDirection() { speedRotate = -speedRotate; }
  void SetSpeed(float value) { speedRotate = value; }
  void ResetRotation();
};

PINFOLD_ENUM_NAMES(Rotates::Axis, "X", "Y", "Z")
PINFOLD_ENUM_NAMES(Rotates::Space, "Self", "World")

}  // namespace game
