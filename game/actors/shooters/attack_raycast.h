#pragma once
// An invisible ray that kills the first damageable thing to cross it, then
// never again.
#include "engine/base/math.h"
#include "engine/physics/layers.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace game {

class AttackRaycast : public engine::Component {
  PINFOLD_TYPE(AttackRaycast)
 public:
  enum class Direction : int32_t { Up = 0, Down = 1, Left = 2, Right = 3 };

  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("direction", &AttackRaycast::direction);
    f.Field("attackRaycastOffset", &AttackRaycast::attackRaycastOffset);
    f.Field("raycastDistance", &AttackRaycast::raycastDistance);
    f.Field("attackRaycastLayermask", &AttackRaycast::attackRaycastLayermask);
  }

  // --- scene data
  Direction direction = Direction::Up;
  engine::Vec2 attackRaycastOffset;  // from the object's position to the ray's origin
  float raycastDistance = 0;
  engine::LayerMask attackRaycastLayermask;

  // --- run-time state
  bool isAttacked = false;

  bool IsAttacked() const { return isAttacked; }
  // The unit vector of a direction; any value beyond the four is Right.
  static engine::Vec2 DirectionVector(Direction _direction);

  void FixedUpdate() override;

 private:
  void Attack();
};

PINFOLD_ENUM_NAMES(AttackRaycast::Direction, "Up", "Down", "Left", "Right")

}  // namespace game
