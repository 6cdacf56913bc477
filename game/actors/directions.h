#pragma once
#include "engine/scene/fields.h"

namespace game {

// The two four-way directions of the game, in their different orders.
enum class ATTACKDIRECTION : int32_t { Up = 0, Down = 1, Left = 2, Right = 3 };
PINFOLD_ENUM_NAMES(ATTACKDIRECTION, "Up", "Down", "Left", "Right");

enum class DIRECTION : int32_t { Left = 0, Right = 1, Up = 2, Down = 3 };
PINFOLD_ENUM_NAMES(DIRECTION, "Left", "Right", "Up", "Down");

}  // namespace game
