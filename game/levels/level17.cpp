// Level17: no logic of its own; its scene and the base class do everything
// (its zones hand the hero to the group mover, which rides off the cliff).
#include "engine/scene/registry.h"
#include "game/levels/level_script.h"

PINFOLD_PLAIN_LEVEL(Level17);
