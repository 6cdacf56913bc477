/*
 * Keeps an object's components and active flag, answers questions about its place in the tree, and
 * passes activity changes and new components on to the current Runtime.
 */
#include "engine/scene/scene_object.h"

#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"

namespace engine {

SceneObject::SceneObject(std::string n, SceneId scene) : name(std::move(n)), scene_(scene) {}

SceneObject::~SceneObject() {
  // components first, while the object they point at still exists
  components_.clear();
}

bool SceneObject::ActiveInHierarchy() const {
  for (const Transform* t = &transform; t; t = t->Parent())
    if (!t->Owner().active_) return false;
  return true;
}

// Setting the same value again stops early, so the runtime hears of real changes only. An object
// that is not live just stores the flag.
void SceneObject::SetActive(bool on) {
  if (active_ == on) return;
  active_ = on;
  if (live_)
    if (Runtime* rt = Runtime::Current()) rt->OnActiveChanged(*this);
}

void SceneObject::Attach(std::unique_ptr<Component> c) {
  c->object_ = this;
  // Taken before the move, which leaves c empty.
  Component& ref = *c;
  components_.push_back(std::move(c));
  if (Runtime* rt = Runtime::Current()) rt->OnComponentAttached(*this, ref);
}

Component* SceneObject::AddComponentByName(const std::string& type) {
  const ComponentType* t = ComponentRegistry::Get().Find(type);
  if (!t) return nullptr;
  auto c = t->create();
  Component* p = c.get();
  Attach(std::move(c));
  return p;
}

// Depth first: the whole subtree of the first child is searched before the second child, so a deep
// match there wins.
SceneObject* SceneObject::FindInChildren(const std::string& childName) {
  if (name == childName) return this;
  for (Transform* ch : transform.Children())
    if (SceneObject* o = ch->Owner().FindInChildren(childName)) return o;
  return nullptr;
}

std::string SceneObject::Path() const {
  std::string p = name;
  for (const Transform* t = transform.Parent(); t; t = t->Parent()) p = t->Owner().name + "/" + p;
  return p;
}

}  // namespace engine
