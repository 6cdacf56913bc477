#pragma once
#include "engine/scene/fields.h"

namespace game {

// The cause carried by every hit and death; each victim decides alone what a cause does to it.
enum class DeadType : int32_t {
  Fire = 0,
  Item = 1,
  Zombie = 2,
  Stone = 3,
  Player = 4,
  ToxicSmoke = 5,
  WaterElectric = 6,
  OutletPower = 7,
  ShockWave = 8,
  SoapBubble = 9,
  Soap = 10,
  Dog = 11,
  Louver = 12,
  Enemy = 13,
  Trap = 14,
  Arrow = 15,
  GirlDead = 16,
  Weapon = 17,
  Bullet = 18,
  DoorSpace = 19,
  MineTrap = 20,
  Kingkong = 21,
  Tiger = 22,
};
PINFOLD_ENUM_NAMES(DeadType, "Fire", "Item", "Zombie", "Stone", "Player", "ToxicSmoke", "WaterElectric",
                   "OutletPower", "ShockWave", "SoapBubble", "Soap", "Dog", "Louver", "Enemy", "Trap", "Arrow",
                   "GirlDead", "Weapon", "Bullet", "DoorSpace", "MineTrap", "Kingkong", "Tiger")

}  // namespace game
