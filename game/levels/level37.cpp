// Level37: no logic of its own; its scene and the base class do everything.
#include "engine/scene/registry.h"
#include "game/levels/level_script.h"

PINFOLD_PLAIN_LEVEL(Level37);
