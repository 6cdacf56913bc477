/*
 * Registers the tiger and gorilla animation components, whose classes are written wholly in
 * headers.
 */
#include "engine/scene/registry.h"
#include "game/actors/beasts/kingkong_animation.h"
#include "game/actors/beasts/tiger_animation.h"

namespace game {

PINFOLD_COMPONENT(TigerAnimation);
PINFOLD_COMPONENT(KingkongAnimation);

}  // namespace game
