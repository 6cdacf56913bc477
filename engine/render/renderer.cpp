/*
 * Holds one process-wide pointer to the current renderer, without owning it.
 */
#include "engine/render/renderer.h"

namespace engine {

namespace {
Renderer* gRenderer = nullptr;
}

Renderer* CurrentRenderer() { return gRenderer; }
void SetCurrentRenderer(Renderer* renderer) { gRenderer = renderer; }

}  // namespace engine
