#pragma once
#include "engine/scene/fields.h"

namespace game {

// The weapon the hero holds.
enum class AttackType : int32_t { Default = 0, Sword = 1, BaseballBat = 2, WoodenStick = 3 };
PINFOLD_ENUM_NAMES(AttackType, "Default", "Sword", "BaseballBat", "WoodenStick")

}  // namespace game
