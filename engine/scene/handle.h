#pragma once
// Weak, generation-checked references. A handle to an object or component that
// was destroyed reads as absent: "absent means skip" is the rule everywhere.
#include <cstdint>

namespace engine {

class SceneObject;
class Component;

struct SlotId {
  uint32_t index = 0;  // 0 is never a live slot
  uint32_t generation = 0;
  bool operator==(const SlotId&) const = default;
};

// Resolves slots through the running Runtime (defined in runtime.cpp).
SceneObject* ResolveObject(SlotId id);
Component* ResolveComponent(SlotId id);

// A weak reference to a scene object.
class ObjRef {
 public:
  ObjRef() = default;
  ObjRef(SceneObject* o);  // NOLINT: implicit on purpose, like a pointer
  SceneObject* Get() const { return id_.index ? ResolveObject(id_) : nullptr; }
  SceneObject* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const ObjRef& o) const { return id_ == o.id_; }
  SlotId Id() const { return id_; }

 private:
  SlotId id_;
};

// A weak reference to a component of type T (T may be an interface that the
// component implements).
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* p);  // NOLINT: implicit on purpose, like a pointer
  T* Get() const { return id_.index && ResolveComponent(id_) ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return id_ == o.id_; }
  SlotId Id() const { return id_; }

 private:
  SlotId id_;
  T* ptr_ = nullptr;
};

}  // namespace engine
