#pragma once
// Singleton bases of the scene managers.
//   Singleton<T>: the first object of type T created in a scene registers
//     itself; later copies destroy their own object. Never creates one.
//   PersistentSingleton<T>: finds or creates its instance on first access and
//     keeps it across scene loads.
//   LazySingleton<T>: finds or creates; the last created registers itself.
#include <mutex>

#include "engine/base/log.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"

namespace game {

template <class T>
class Singleton : public engine::Component {
 public:
  // scene data
  bool IsKeepAcrossScenes = false;

  // Copy of the flag of the last object of type T that was created.
  static inline bool INeedKeepAcrossScenes = false;

  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("IsKeepAcrossScenes", &Singleton::IsKeepAcrossScenes);
  }

  // The registered instance, or null before it exists and after it died.
  static T* Instance() {
    std::lock_guard<std::mutex> lock(_lock);
    return instance;
  }

  // Derived classes that override these call the base first.
  void Awake() override {
    INeedKeepAcrossScenes = IsKeepAcrossScenes;
    if (instance == nullptr) {
      instance = static_cast<T*>(this);
      if (INeedKeepAcrossScenes) engine::Runtime::Current()->DontDestroyOnLoad(&gameObject());
    } else if (instance != static_cast<T*>(this)) {
      engine::Runtime::Current()->Destroy(&gameObject());
    }
  }
  void OnDestroy() override {
    if (instance == static_cast<T*>(this)) instance = nullptr;
  }

  // Whether this object is the registered one (a duplicate is on its way out).
  bool IsRegisteredInstance() const { return instance == static_cast<const T*>(this); }

 protected:
  static inline T* instance = nullptr;
  static inline std::mutex _lock;
};

namespace detail {
template <class T>
T* FindOrCreate() {
  engine::Runtime* rt = engine::Runtime::Current();
  if (!rt) return nullptr;
  if (T* found = rt->FindObjectOfType<T>(true)) return found;
  engine::SceneObject* o = rt->CreateObject("");
  return o->AddComponent<T>();
}
}  // namespace detail

template <class T>
class PersistentSingleton : public engine::Component {
 public:
  static T* Instance() {
    if (_instance == nullptr) {
      T* t = detail::FindOrCreate<T>();
      if (t && _instance == nullptr) Register(t);
    }
    return _instance;
  }
  void Awake() override {
    if (_instance == nullptr) {
      Register(static_cast<T*>(this));
    } else if (_instance != static_cast<T*>(this)) {
      engine::Runtime::Current()->Destroy(&gameObject());
    }
  }
  void OnDestroy() override {
    if (_instance == static_cast<T*>(this)) _instance = nullptr;
  }

 protected:
  static inline T* _instance = nullptr;

 private:
  static void Register(T* t) {
    _instance = t;
    engine::Runtime::Current()->DontDestroyOnLoad(&t->gameObject());
  }
};

template <class T>
class LazySingleton : public engine::Component {
 public:
  static T* Instance() {
    if (_instance == nullptr) {
      T* t = detail::FindOrCreate<T>();
      if (t) _instance = t;
    }
    return _instance;
  }
  void Awake() override { _instance = static_cast<T*>(this); }
  void OnDestroy() override {
    if (_instance == static_cast<T*>(this)) _instance = nullptr;
  }

 protected:
  static inline T* _instance = nullptr;
};

}  // namespace game
