// Level67: no logic of its own; the scene does everything.
#include "game/levels/level_script.h"

PINFOLD_PLAIN_LEVEL(Level67);
