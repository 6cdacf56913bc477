#pragma once
// Reuse of spawned scene objects per template (projectiles). Templates are
// named (assets/templates/<name>.json). Pooled copies are inactive children of
// the pool object; spawned copies are active wherever Spawn placed them. Every
// copy is held by a weak handle, so copies destroyed elsewhere are skipped.
#include <concepts>
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/math.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"

namespace game {

enum class StartupPoolMode { OnCreate = 0, OnFirstUpdate = 1, CallManually = 2 };
PINFOLD_ENUM_NAMES(StartupPoolMode, "OnCreate", "OnFirstUpdate", "CallManually")

// One pool to make at start: `size` copies of the template `prefab`.
struct StartupPool {
  int size = 0;
  std::string prefab;

  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("size", &StartupPool::size);
    f.Field("prefab", &StartupPool::prefab);
  }
};

template <class T>
concept PoolComponent = std::derived_from<T, engine::Component>;

class ObjectPool : public engine::Component {
  PINFOLD_TYPE(ObjectPool)
 public:
  // scene data
  StartupPoolMode startupPoolMode = StartupPoolMode::OnCreate;
  std::vector<StartupPool> startupPools;

  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("startupPoolMode", &ObjectPool::startupPoolMode);
    f.Field("startupPools", &ObjectPool::startupPools);
  }

  // run-time state
  bool startupPoolsCreated = false;

  // The registered pool; else the first one in the loaded scenes; else a new
  // object "ObjectPool" at the origin with a pool on it. Null without a runtime.
  static ObjectPool* instance();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Once only: a pool for every startup entry that names a template.
  static void CreateStartupPools();
  // Nothing when the name is empty, unknown, or already has a pool entry.
  static void CreatePool(const std::string& prefab, int initialSize);

  // Position and rotation (degrees) are local to `parent`, world values without one.
  static engine::SceneObject* Spawn(const std::string& prefab, engine::Transform* parent, engine::Vec3 position,
                                    float rotation);
  static engine::SceneObject* Spawn(const std::string& prefab, engine::Transform* parent, engine::Vec3 position);
  static engine::SceneObject* Spawn(const std::string& prefab, engine::Vec3 position, float rotation);
  static engine::SceneObject* Spawn(const std::string& prefab, engine::Transform* parent);
  static engine::SceneObject* Spawn(const std::string& prefab, engine::Vec3 position);
  static engine::SceneObject* Spawn(const std::string& prefab);

  // Component forms: the T of the spawned copy. A template without a T is a
  // data error: the copy goes back and the result is null.
  template <PoolComponent T>
  static T* Spawn(const std::string& prefab, engine::Transform* parent, engine::Vec3 position, float rotation) {
    return ComponentOf<T>(prefab, Spawn(prefab, parent, position, rotation));
  }
  template <PoolComponent T>
  static T* Spawn(const std::string& prefab, engine::Transform* parent, engine::Vec3 position) {
    return Spawn<T>(prefab, parent, position, 0.0f);
  }
  template <PoolComponent T>
  static T* Spawn(const std::string& prefab, engine::Vec3 position, float rotation) {
    return Spawn<T>(prefab, nullptr, position, rotation);
  }
  template <PoolComponent T>
  static T* Spawn(const std::string& prefab, engine::Transform* parent) {
    return Spawn<T>(prefab, parent, engine::Vec3{}, 0.0f);
  }
  template <PoolComponent T>
  static T* Spawn(const std::string& prefab, engine::Vec3 position) {
    return Spawn<T>(prefab, nullptr, position, 0.0f);
  }
  template <PoolComponent T>
  static T* Spawn(const std::string& prefab) {
    return Spawn<T>(prefab, nullptr, engine::Vec3{}, 0.0f);
  }

  // A copy handed out by Spawn goes back to its pool; anything else is destroyed.
  static void Recycle(engine::SceneObject* obj);
  template <PoolComponent T>
  static void Recycle(T* obj) {
    if (obj) Recycle(&obj->gameObject());
  }
  static void RecycleAll(const std::string& prefab);
  static void RecycleAll();

  static bool IsSpawned(const engine::SceneObject* obj);
  template <PoolComponent T>
  static bool IsSpawned(const T* obj) {
    return obj && IsSpawned(&obj->gameObject());
  }

  static int CountPooled(const std::string& prefab);
  static int CountSpawned(const std::string& prefab);
  static int CountAllPooled();

  // Fill `list` (cleared first unless `appendList`) and return it.
  static std::vector<engine::SceneObject*>& GetPooled(const std::string& prefab,
                                                      std::vector<engine::SceneObject*>& list, bool appendList);
  static std::vector<engine::SceneObject*> GetPooled(const std::string& prefab);
  static std::vector<engine::SceneObject*>& GetSpawned(const std::string& prefab,
                                                       std::vector<engine::SceneObject*>& list, bool appendList);
  static std::vector<engine::SceneObject*> GetSpawned(const std::string& prefab);
  template <PoolComponent T>
  static std::vector<T*>& GetPooled(const std::string& prefab, std::vector<T*>& list, bool appendList) {
    return Components(GetPooled(prefab), list, appendList);
  }
  template <PoolComponent T>
  static std::vector<T*> GetPooled(const std::string& prefab) {
    std::vector<T*> list;
    return GetPooled<T>(prefab, list, false);
  }
  template <PoolComponent T>
  static std::vector<T*>& GetSpawned(const std::string& prefab, std::vector<T*>& list, bool appendList) {
    return Components(GetSpawned(prefab), list, appendList);
  }
  template <PoolComponent T>
  static std::vector<T*> GetSpawned(const std::string& prefab) {
    std::vector<T*> list;
    return GetSpawned<T>(prefab, list, false);
  }

  // Destroys the pooled copies; the pool entry stays.
  static void DestroyPooled(const std::string& prefab);
  static void DestroyAll(const std::string& prefab);

 private:
  struct Spawned {
    engine::ObjRef obj;
    std::string prefab;
    uint64_t order = 0;
  };
  static uint64_t Key(const engine::SceneObject* obj);
  static bool IsLive(const engine::ObjRef& ref);
  static void ReportMissingComponent(const std::string& prefab, const char* type);
  template <class T>
  static T* ComponentOf(const std::string& prefab, engine::SceneObject* obj) {
    if (!obj) return nullptr;
    if (T* c = obj->GetComponent<T>()) return c;
    ReportMissingComponent(prefab, engine::TypeLabel<T>().c_str());
    Recycle(obj);
    return nullptr;
  }
  template <class T>
  static std::vector<T*>& Components(const std::vector<engine::SceneObject*>& objects, std::vector<T*>& list,
                                     bool appendList) {
    if (!appendList) list.clear();
    for (engine::SceneObject* o : objects)
      if (T* c = o->GetComponent<T>()) list.push_back(c);
    return list;
  }
  void ReturnToPool(engine::SceneObject* obj, const std::string& prefab);
  // Spawned copies of `prefab` (all when empty) in spawn order; dead ones are forgotten.
  std::vector<engine::SceneObject*> SpawnedOf(const std::string* prefab);

  static inline ObjectPool* _instance = nullptr;
  std::unordered_map<std::string, std::deque<engine::ObjRef>> pooledObjects;
  std::unordered_map<uint64_t, Spawned> spawnedObjects;
  uint64_t nextOrder_ = 1;
  size_t pruneAt_ = 64;
};

// The pool's operations called on the template name or the object itself.
namespace ObjectPoolExtensions {

inline void CreatePool(const std::string& prefab) { ObjectPool::CreatePool(prefab, 0); }
inline void CreatePool(const std::string& prefab, int initialSize) { ObjectPool::CreatePool(prefab, initialSize); }

inline engine::SceneObject* Spawn(const std::string& prefab, engine::Transform* parent, engine::Vec3 position,
                                  float rotation) {
  return ObjectPool::Spawn(prefab, parent, position, rotation);
}
inline engine::SceneObject* Spawn(const std::string& prefab, engine::Transform* parent, engine::Vec3 position) {
  return ObjectPool::Spawn(prefab, parent, position);
}
inline engine::SceneObject* Spawn(const std::string& prefab, engine::Vec3 position, float rotation) {
  return ObjectPool::Spawn(prefab, position, rotation);
}
inline engine::SceneObject* Spawn(const std::string& prefab, engine::Transform* parent) {
  return ObjectPool::Spawn(prefab, parent);
}
inline engine::SceneObject* Spawn(const std::string& prefab, engine::Vec3 position) {
  return ObjectPool::Spawn(prefab, position);
}
inline engine::SceneObject* Spawn(const std::string& prefab) { return ObjectPool::Spawn(prefab); }
template <PoolComponent T>
T* Spawn(const std::string& prefab, engine::Transform* parent, engine::Vec3 position, float rotation) {
  return ObjectPool::Spawn<T>(prefab, parent, position, rotation);
}
template <PoolComponent T>
T* Spawn(const std::string& prefab, engine::Transform* parent, engine::Vec3 position) {
  return ObjectPool::Spawn<T>(prefab, parent, position);
}
template <PoolComponent T>
T* Spawn(const std::string& prefab, engine::Vec3 position, float rotation) {
  return ObjectPool::Spawn<T>(prefab, position, rotation);
}
template <PoolComponent T>
T* Spawn(const std::string& prefab, engine::Transform* parent) {
  return ObjectPool::Spawn<T>(prefab, parent);
}
template <PoolComponent T>
T* Spawn(const std::string& prefab, engine::Vec3 position) {
  return ObjectPool::Spawn<T>(prefab, position);
}
template <PoolComponent T>
T* Spawn(const std::string& prefab) {
  return ObjectPool::Spawn<T>(prefab);
}

inline void Recycle(engine::SceneObject* obj) { ObjectPool::Recycle(obj); }
template <PoolComponent T>
void Recycle(T* obj) {
  ObjectPool::Recycle(obj);
}
inline void RecycleAll(const std::string& prefab) { ObjectPool::RecycleAll(prefab); }
inline bool IsSpawned(const engine::SceneObject* obj) { return ObjectPool::IsSpawned(obj); }
template <PoolComponent T>
bool IsSpawned(const T* obj) {
  return ObjectPool::IsSpawned(obj);
}
inline int CountPooled(const std::string& prefab) { return ObjectPool::CountPooled(prefab); }
inline int CountSpawned(const std::string& prefab) { return ObjectPool::CountSpawned(prefab); }

inline std::vector<engine::SceneObject*>& GetPooled(const std::string& prefab,
                                                    std::vector<engine::SceneObject*>& list, bool appendList) {
  return ObjectPool::GetPooled(prefab, list, appendList);
}
inline std::vector<engine::SceneObject*> GetPooled(const std::string& prefab) { return ObjectPool::GetPooled(prefab); }
inline std::vector<engine::SceneObject*>& GetSpawned(const std::string& prefab,
                                                     std::vector<engine::SceneObject*>& list, bool appendList) {
  return ObjectPool::GetSpawned(prefab, list, appendList);
}
inline std::vector<engine::SceneObject*> GetSpawned(const std::string& prefab) {
  return ObjectPool::GetSpawned(prefab);
}
template <PoolComponent T>
std::vector<T*>& GetPooled(const std::string& prefab, std::vector<T*>& list, bool appendList) {
  return ObjectPool::GetPooled<T>(prefab, list, appendList);
}
template <PoolComponent T>
std::vector<T*> GetPooled(const std::string& prefab) {
  return ObjectPool::GetPooled<T>(prefab);
}
template <PoolComponent T>
std::vector<T*>& GetSpawned(const std::string& prefab, std::vector<T*>& list, bool appendList) {
  return ObjectPool::GetSpawned<T>(prefab, list, appendList);
}
template <PoolComponent T>
std::vector<T*> GetSpawned(const std::string& prefab) {
  return ObjectPool::GetSpawned<T>(prefab);
}

inline void DestroyPooled(const std::string& prefab) { ObjectPool::DestroyPooled(prefab); }
inline void DestroyAll(const std::string& prefab) { ObjectPool::DestroyAll(prefab); }

// `host` waits `time` seconds of game time, then recycles `obj` (if it still lives).
engine::RoutineId DelayRecycle(engine::SceneObject* obj, engine::Component& host, float time);
template <PoolComponent T>
engine::RoutineId DelayRecycle(T* obj, engine::Component& host, float time) {
  return DelayRecycle(obj ? &obj->gameObject() : nullptr, host, time);
}

}  // namespace ObjectPoolExtensions

}  // namespace game
