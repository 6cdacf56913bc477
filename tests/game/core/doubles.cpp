/*
 * Registers both doubles so that scene files can name them as components.
 */
#include "doubles.h"

#include "engine/scene/registry.h"

namespace gametest {
PINFOLD_COMPONENT(TestPlayer);
PINFOLD_COMPONENT(TestServices);
}  // namespace gametest
