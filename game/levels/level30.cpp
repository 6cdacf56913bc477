// Level30: no enemy and no logic of its own; the pins and the physics decide.
#include "game/levels/level_script.h"

PINFOLD_PLAIN_LEVEL(Level30);
