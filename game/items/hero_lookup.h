#pragma once
// The level's hero as items and hazards reach it: through the game controller.
#include "engine/scene/scene_object.h"
#include "game/actors/player.h"
#include "game/core/game_controller.h"
#include "game/items/can_take_damage.h"

namespace game {

inline Player* CurrentHero() {
  GameController* gc = GameController::Instance();
  return gc ? gc->player.Get() : nullptr;
}

// The hero's damage component; nullptr without a hero or without one on it.
inline CanTakeDamage* CurrentHeroDamage() {
  Player* p = CurrentHero();
  return p ? FindCanTakeDamage(&p->gameObject()) : nullptr;
}

}  // namespace game
