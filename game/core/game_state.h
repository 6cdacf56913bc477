#pragma once
#include "engine/scene/fields.h"

namespace game {

// The play state of a level; `Pause` is never entered.
enum class GameState : int32_t { Setup = 0, Play = 1, Pause = 2, Lose = 3, Win = 4 };
PINFOLD_ENUM_NAMES(GameState, "Setup", "Play", "Pause", "Lose", "Win");

}  // namespace game
