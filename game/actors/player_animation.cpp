#include "game/actors/player_animation.h"

#include "engine/scene/registry.h"

namespace game {

void PlayerAnimation::SetSkinPlayer() {}

PINFOLD_COMPONENT(PlayerAnimation);

}  // namespace game
