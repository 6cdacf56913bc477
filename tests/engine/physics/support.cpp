/*
 * Registers the contact logger so that scene text can name it.
 */
#include "tests/engine/physics/physics_support.h"

PINFOLD_COMPONENT(phystest::ContactLog);
