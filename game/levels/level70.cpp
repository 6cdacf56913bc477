// Level70: no logic of its own; the scene does everything (the ogre dropped
// into the spring trap, the dog fed, the hero's gate last).
#include "game/levels/level_script.h"

PINFOLD_PLAIN_LEVEL(Level70);
