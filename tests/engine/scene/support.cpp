/*
 * Applies the component macro to Recorder here, outside the header that several tests include.
 */
#include "tests/engine/scene/test_support.h"

PINFOLD_COMPONENT(enginetest::Recorder);
