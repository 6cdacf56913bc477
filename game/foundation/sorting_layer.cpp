/*
 * Copies a layer name and order to whatever draws the object, once at Start, so later edits of the
 * fields have no effect. A sprite renderer takes precedence; a skeleton is considered only without
 * one.
 */
#include "game/foundation/sorting_layer.h"

#include "engine/anim/skeleton_component.h"
#include "engine/base/log.h"
#include "engine/render/sorting.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/registry.h"

namespace game {

PINFOLD_COMPONENT(SortingLayer);

void SortingLayer::Start() {
  if (auto* sprite = GetComponent<engine::SpriteRenderer>()) {
    sprite->SetSortingLayer(sortingLayerName);
    sprite->sortingOrder = sortingOrder;
  } else if (auto* skeleton = GetComponent<engine::SkeletonAnimation>()) {
    int index = engine::SortingLayerIndex(sortingLayerName);
    // An unknown name leaves the skeleton's layer as it was, but its order is still applied below.
    if (index < 0) {
      engine::Log::Warn(Component::Describe() + ": no sorting layer '" + sortingLayerName + "'");
    } else {
      skeleton->sortingLayer.name = sortingLayerName;
      skeleton->sortingLayer.index = index;
    }
    skeleton->sortingOrder = sortingOrder;
  }
}

}  // namespace game
