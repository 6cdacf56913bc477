#pragma once
// Helpers on scene objects: components by type, colliders, children by name.
#include <string>
#include <vector>

#include "engine/scene/scene_object.h"

namespace game::SceneObjectExtensions {

template <class T>
T* Get(const engine::SceneObject& o) {
  return o.GetComponent<T>();
}
template <class T>
std::vector<T*> GetAll(const engine::SceneObject& o) {
  return o.GetComponents<T>();
}
template <class T>
bool Has(const engine::SceneObject& o) {
  return o.GetComponent<T>() != nullptr;
}
template <class T>
T* GetOrAddComponent(engine::SceneObject& o) {
  if (T* c = o.GetComponent<T>()) return c;
  return o.AddComponent<T>();
}

// Enables or disables every collider of the object and its descendants
// (inactive ones included).
void SetCollisionRecursively(engine::SceneObject& o, bool flag);

// The object itself or its first descendant (depth first, inactive ones
// included) named `name`; null when there is none.
engine::SceneObject* GetChildByName(engine::SceneObject& o, const std::string& name);

}  // namespace game::SceneObjectExtensions
