/*
 * Registers the probe under the type name that scene JSON uses.
 */
#include "liquids_fixture.h"

namespace gametest {
PINFOLD_COMPONENT(CauseProbe);
}
