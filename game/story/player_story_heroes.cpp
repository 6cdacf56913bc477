/*
 * Enters the seven story hero classes of the header in the engine's component registry, one line
 * for each class.
 */
#include "game/story/player_story_heroes.h"

#include "engine/scene/registry.h"

namespace game {

PINFOLD_COMPONENT(PlayerStory10);
PINFOLD_COMPONENT(PlayerStory12);
PINFOLD_COMPONENT(PlayerStory15);
PINFOLD_COMPONENT(PlayerStory16);
PINFOLD_COMPONENT(PlayerStory17);
PINFOLD_COMPONENT(PlayerStory18);
PINFOLD_COMPONENT(PlayerStory19);

}  // namespace game
