#pragma once
// A scene object: name, tag, layer, active flag, transform, components.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/transform.h"

namespace engine {

using SceneId = int;
constexpr SceneId kPersistentScene = 0;

class SceneObject {
 public:
  SceneObject(std::string name, SceneId scene);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  std::string name;
  std::string tag;
  int layer = 0;  // 0..31
  Transform transform{*this};

  bool ActiveSelf() const { return active_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool on);

  SceneId Scene() const { return scene_; }
  SlotId Id() const { return id_; }
  // Marked by Destroy; removed at the end of the frame.
  bool IsDestroying() const { return destroying_; }

  // Adds a component constructed in code; it wakes at once when the object is live.
  template <class T, class... A>
  T* AddComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* p = c.get();
    Attach(std::move(c));
    return p;
  }
  // Adds a component by its registered type name; nullptr when unknown.
  Component* AddComponentByName(const std::string& type);

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* p = dynamic_cast<T*>(c.get())) return p;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* p = dynamic_cast<T*>(c.get())) out.push_back(p);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (includeInactive || ActiveInHierarchy())
      if (T* p = GetComponent<T>()) return p;
    for (Transform* ch : transform.Children())
      if (T* p = ch->Owner().GetComponentInChildren<T>(includeInactive)) return p;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform; t; t = t->Parent())
      if (T* p = t->Owner().GetComponent<T>()) return p;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // The object itself or its first descendant with this name.
  SceneObject* FindInChildren(const std::string& childName);
  // "Parent/Child" for log lines and errors.
  std::string Path() const;

 private:
  friend class Runtime;
  friend class Component;
  friend class SceneBuilder;
  void Attach(std::unique_ptr<Component> c);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (includeInactive || ActiveInHierarchy())
      for (T* p : GetComponents<T>()) out.push_back(p);
    for (Transform* ch : transform.Children()) ch->Owner().CollectInChildren<T>(out, includeInactive);
  }

  std::vector<std::unique_ptr<Component>> components_;
  SceneId scene_;
  SlotId id_;
  bool active_ = true;
  bool destroying_ = false;
  bool live_ = false;  // part of a running scene (not still loading)
  uint32_t orderPlace_ = 0;  // in the runtime's list of objects by creation
};

template <class T>
T* Component::GetComponent() const {
  return object_->GetComponent<T>();
}

inline ObjRef::ObjRef(SceneObject* o) : id_(o ? o->Id() : SlotId{}) {}

template <class T>
Ref<T>::Ref(T* p) : ptr_(p) {
  if (p) {
    if (auto* c = dynamic_cast<Component*>(p)) id_ = c->Id();
  }
}

}  // namespace engine
