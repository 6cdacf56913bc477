/*
 * A trigger contact is logged, filtered by layer and tag, then turned into the configured event,
 * with a latch that limits it to one firing unless looping.
 */
#include "game/items/on_collider_enter.h"

#include "engine/base/log.h"
#include "engine/physics/collider2d.h"
#include "engine/scene/registry.h"

namespace game {

bool OnColliderEnter::Accepts(int layer, const std::string& tag) const {
  // With both checks on, both must pass; with neither on, nothing does.
  if (isCheckLayerMask) return targetLayerMask.Contains(layer) && (!isCheckTag || tag == targetTag);
  return isCheckTag && tag == targetTag;
}

void OnColliderEnter::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!is2DContact || !other) return;
  engine::SceneObject& o = other->gameObject();
  engine::Log::Info("==========> Collider enter layer: {} tag: {}", o.layer, o.tag);
  if (!Accepts(o.layer, o.tag)) return;
  if (!isLoop && isColliderTrue) return;
  // Latched before the event runs, so contacts its listeners cause cannot fire it again.
  if (!isLoop) isColliderTrue = true;
  engine::Log::Info("==========> {} collider with {}", name(), o.name);
  eventTriggerEnter.Invoke();
}

PINFOLD_COMPONENT(OnColliderEnter);

}  // namespace game
