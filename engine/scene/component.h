#pragma once
// The base of every behaviour on a scene object, with the lifecycle the frame
// drives: created (Awake), enabled, first update (Start), Update, FixedUpdate,
// LateUpdate, disabled, destroyed; plus the contact and pointer callbacks.
#include <functional>
#include <string>
#include <vector>

#include "engine/routine/routine.h"
#include "engine/scene/handle.h"
#include "engine/scene/transform.h"

namespace engine {

class Collider2D;
struct Collision2D;
struct PointerEventData;
class SceneObject;
class Runtime;

class Component : public RoutineOwner {
 public:
  Component();
  ~Component() override;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  // The registered type name ("KeyBase"); set by the registry.
  virtual const char* TypeName() const = 0;

  // lifecycle
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() { NoUpdateHandler(this); }
  virtual void FixedUpdate() { NoUpdateHandler(this); }
  virtual void LateUpdate() { NoUpdateHandler(this); }
  // Raised only by the three default updates: the frame learns which
  // components have none and stops calling them.
  static void NoUpdateHandler(const Component* c) { updateUnheard_ = c; }
  static inline thread_local const Component* updateUnheard_ = nullptr;
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // contacts (delivered after the physics step)
  virtual void OnTriggerEnter2D(Collider2D* other) {}
  virtual void OnTriggerStay2D(Collider2D* other) { NoStayHandler(); }
  virtual void OnTriggerExit2D(Collider2D* other) {}
  virtual void OnCollisionEnter2D(const Collision2D& collision) {}
  virtual void OnCollisionStay2D(const Collision2D& collision) { NoStayHandler(); }
  // Raised only by the two default stay handlers: the physics learns which
  // component types never listen to stays and stops building them.
  static void NoStayHandler() { stayUnheard_ = true; }
  static inline thread_local bool stayUnheard_ = false;
  virtual void OnCollisionExit2D(const Collision2D& collision) {}

  // pointer (delivered by the input layer to the collider under the pointer)
  virtual void OnPointerDown(const PointerEventData& e) {}
  virtual void OnDrag(const PointerEventData& e) {}
  virtual void OnPointerUp(const PointerEventData& e) {}
  virtual void OnPointerClick(const PointerEventData& e) {}

  SceneObject& gameObject() const { return *object_; }
  Transform& transform() const;
  const std::string& name() const;
  const std::string& tag() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Enabled, and its object active in the hierarchy.
  bool IsActiveAndEnabled() const;

  // Routines owned by this component.
  RoutineId StartRoutine(Routine r);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  // Calls a registered method of this component by name after `delay` seconds
  // of game time (`Invoke("PlayerStartRun", 0.5)`). Unknown names are logged.
  void Invoke(const std::string& method, double delay);
  // Calls a registered method now; false when the name is not registered.
  bool CallMethod(const std::string& method);

  template <class T>
  T* GetComponent() const;

  // Runs `fn` when this component is destroyed (hooks use it to unbind).
  void OnDestroyed(std::function<void()> fn) { cleanups_.push_back(std::move(fn)); }

  SlotId Id() const { return id_; }
  // "Object/Type", for log lines.
  std::string Describe() const;

  // RoutineOwner
  bool RoutinesMayRun() const override;
  std::string RoutineOwnerName() const override { return Describe(); }

 private:
  friend class SceneObject;
  friend class Runtime;
  SceneObject* object_ = nullptr;
  SlotId id_;
  uint64_t serial_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableDelivered_ = false;
  bool started_ = false;
  bool destroyed_ = false;
  // places in the runtime's lists of live components, to start and to update
  uint32_t runtimePlaces_[5] = {};
  std::vector<std::function<void()>> cleanups_;
};

// Declares the registered type name inside a component class.
#define PINFOLD_TYPE(T)                                  \
 public:                                                 \
  static constexpr const char* kTypeName = #T;           \
  const char* TypeName() const override { return #T; }  \
                                                         \
 private:

}  // namespace engine
