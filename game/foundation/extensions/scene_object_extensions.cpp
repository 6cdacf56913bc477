/*
 * Switches every collider in an object's subtree on or off and looks objects up by name, leaving
 * both walks to SceneObject's own searches.
 */
#include "game/foundation/extensions/scene_object_extensions.h"

#include "engine/physics/collider2d.h"

namespace game::SceneObjectExtensions {

void SetCollisionRecursively(engine::SceneObject& o, bool flag) {
  for (engine::Collider2D* c : o.GetComponentsInChildren<engine::Collider2D>(true)) c->SetEnabled(flag);
}

engine::SceneObject* GetChildByName(engine::SceneObject& o, const std::string& name) {
  return o.FindInChildren(name);
}

}  // namespace game::SceneObjectExtensions
