#pragma once
#include "engine/base/math.h"
#include "engine/scene/fields.h"
#include "engine/scene/transform.h"

namespace game {

// The two four-way directions of the game, in their different orders.
enum class ATTACKDIRECTION : int32_t { Up = 0, Down = 1, Left = 2, Right = 3 };
PINFOLD_ENUM_NAMES(ATTACKDIRECTION, "Up", "Down", "Left", "Right");

enum class DIRECTION : int32_t { Left = 0, Right = 1, Up = 2, Down = 3 };
PINFOLD_ENUM_NAMES(DIRECTION, "Left", "Right", "Up", "Down");

// A direction along an object's own axes (from its rotation, not its scale).
inline engine::Vec2 DirectionAxis(const engine::Transform& t, DIRECTION d) {
  switch (d) {
    case DIRECTION::Left: return t.Right() * -1.f;
    case DIRECTION::Right: return t.Right();
    case DIRECTION::Up: return t.Up();
    case DIRECTION::Down: return t.Up() * -1.f;
  }
  return t.Right();
}

}  // namespace game
