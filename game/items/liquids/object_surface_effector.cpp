/*
 * Looks up the surface effector and one chosen collider on waking, then switches the pair together
 * so neither works without the other. Switching can come from the start-up setting, from a call by
 * registered method name, or from a zone whose trigger the surface enters.
 */
#include "game/items/liquids/object_surface_effector.h"

#include "engine/physics/collider2d.h"
#include "engine/physics/effector2d.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene_object.h"

namespace game {

void ObjectSurfaceEffector::Awake() {
  surfaceEffector = GetComponent<engine::SurfaceEffector2D>();
  std::vector<engine::Collider2D*> own = gameObject().GetComponents<engine::Collider2D>();
  // The sign is tested before the cast, since -1 as size_t would be a huge index. Out of range
  // leaves myCollider empty, and switching then affects only the effector.
  if (idBoxColliderSurfaceEffector >= 0 && static_cast<size_t>(idBoxColliderSurfaceEffector) < own.size())
    myCollider = own[static_cast<size_t>(idBoxColliderSurfaceEffector)];
}

void ObjectSurfaceEffector::Start() {
  if (!isEditor) return;
  // Switching off first gives a known state: with isOnSurface false, both parts end up disabled
  // whatever the scene had set.
  OffSurfaceEffector();
  if (isOnSurface) OnSurfaceEffector();
}

void ObjectSurfaceEffector::OnSurfaceEffector() {
  if (engine::Collider2D* c = myCollider.Get()) {
    c->usedByEffector = true;
    c->SetEnabled(true);
  }
  if (engine::SurfaceEffector2D* e = surfaceEffector.Get()) {
    e->useColliderMask = true;
    e->SetEnabled(true);
  }
}

void ObjectSurfaceEffector::OffSurfaceEffector() {
  if (engine::Collider2D* c = myCollider.Get()) {
    c->usedByEffector = false;
    c->SetEnabled(false);
  }
  if (engine::SurfaceEffector2D* e = surfaceEffector.Get()) {
    e->useColliderMask = false;
    e->SetEnabled(false);
  }
}

void OnOffSurfaceEffector::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other) return;
  ObjectSurfaceEffector* surface = other->gameObject().GetComponent<ObjectSurfaceEffector>();
  if (!surface) return;
  if (isOn)
    surface->OnSurfaceEffector();
  else
    surface->OffSurfaceEffector();
}

PINFOLD_COMPONENT(ObjectSurfaceEffector);
PINFOLD_COMPONENT(OnOffSurfaceEffector);

}  // namespace game
