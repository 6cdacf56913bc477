/*
 * Keeps copies of templates for reuse instead of creating and destroying them each time.
 * CreatePool opens an entry for a template and fills it with inactive copies; Spawn takes one from
 * there, or makes one if none is left, records it as spawned and activates it. Recycle uses that
 * record to find the template a copy belongs to and puts it back. The static functions act on the
 * one pool that instance() finds or creates, so its two maps are the shared state. Handles can go
 * dead at any time and are filtered out when lists are read.
 */
#include "game/foundation/object_pool.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"

namespace game {

PINFOLD_COMPONENT(ObjectPool);

using engine::ObjRef;
using engine::SceneObject;
using engine::Transform;
using engine::Vec3;

ObjectPool* ObjectPool::instance() {
  if (_instance) return _instance;
  engine::Runtime* rt = engine::Runtime::Current();
  if (!rt) return nullptr;
  // A pool in a scene can be asked for before its Awake has registered it, so look for one before
  // making another. One that is being destroyed is passed over.
  for (ObjectPool* found : rt->FindObjectsOfType<ObjectPool>(true))
    if (!found->gameObject().IsDestroying()) {
      _instance = found;
      return _instance;
    }
  SceneObject* o = rt->CreateObject("ObjectPool");
  ObjectPool* pool = o->AddComponent<ObjectPool>();
  // Awake registered it; keep it even if a callback replaced the registration
  if (!_instance) _instance = pool;
  return _instance;
}

void ObjectPool::Awake() {
  // Must come before CreateStartupPools, which works on whatever instance() returns. The pool that
  // wakes last becomes the registered one.
  _instance = this;
  if (startupPoolMode == StartupPoolMode::OnCreate) CreateStartupPools();
}

void ObjectPool::Start() {
  if (startupPoolMode == StartupPoolMode::OnFirstUpdate) CreateStartupPools();
}

void ObjectPool::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

void ObjectPool::CreateStartupPools() {
  ObjectPool* pool = instance();
  if (!pool || pool->startupPoolsCreated) return;
  // Set before any copy is made, so a nested call returns at once instead of filling the pools
  // twice.
  pool->startupPoolsCreated = true;
  // Iterates over a copy, so the loop stays valid if startupPools changes meanwhile.
  std::vector<StartupPool> pools = pool->startupPools;
  for (const StartupPool& p : pools)
    if (!p.prefab.empty()) CreatePool(p.prefab, p.size);
}

void ObjectPool::CreatePool(const std::string& prefab, int initialSize) {
  engine::Runtime* rt = engine::Runtime::Current();
  ObjectPool* pool = instance();
  if (prefab.empty() || !rt || !pool || pool->pooledObjects.contains(prefab)) return;
  std::string error;
  if (!rt->FindTemplate(prefab, &error)) {
    engine::Log::Error("ObjectPool: no pool for '{}': {}", prefab, error);
    return;
  }
  // The bare lookup creates the entry, and the entry alone marks a template as pooled. With an
  // initialSize of 0 or less the list stays empty, yet spawned copies are still recorded and come
  // back on Recycle.
  pool->pooledObjects[prefab];
  // copies are made inactive, so none of them wakes before it is spawned
  while (static_cast<int>(pool->pooledObjects[prefab].size()) < initialSize) {
    SceneObject* copy = rt->Instantiate(prefab, Vec3{}, 0, &pool->transform(), false);
    // Without this exit a failing template would loop forever, since the list would never grow.
    if (!copy) break;
    pool->pooledObjects[prefab].push_back(copy);
  }
}

SceneObject* ObjectPool::Spawn(const std::string& prefab, Transform* parent, Vec3 position, float rotation) {
  engine::Runtime* rt = engine::Runtime::Current();
  ObjectPool* pool = instance();
  if (prefab.empty() || !rt || !pool) return nullptr;
  auto it = pool->pooledObjects.find(prefab);
  // A template without an entry gives a plain active object that is not recorded: IsSpawned is
  // false for it and Recycle destroys it.
  if (it == pool->pooledObjects.end()) return rt->Instantiate(prefab, position, rotation, parent, true);

  SceneObject* obj = nullptr;
  auto& list = it->second;
  // Takes from the front while recycled copies join at the back, so the copy that has waited
  // longest is reused first. From [dead, A, B] this drops the dead handle, picks A and leaves [B].
  while (!obj && !list.empty()) {
    ObjRef ref = list.front();
    list.pop_front();
    if (IsLive(ref)) obj = ref.Get();
  }
  if (obj) {
    // local scale is kept, so a reused copy matches a fresh one under the same parent
    obj->transform.SetParent(parent, false);
    obj->transform.localPosition = position;
    obj->transform.localRotation = rotation;
  } else {
    // Made inactive like a pooled copy, so both paths wake only at the SetActive below.
    obj = rt->Instantiate(prefab, position, rotation, parent, false);
    if (!obj) return nullptr;
  }
  // copies destroyed elsewhere leave dead entries; drop them now and then
  if (pool->spawnedObjects.size() >= pool->pruneAt_) {
    std::erase_if(pool->spawnedObjects, [](const auto& e) { return !IsLive(e.second.obj); });
    // The next sweep waits until the map has doubled, which keeps the scans rare: 40 survivors set
    // the limit at 80, while 10 leave it at the minimum of 64.
    pool->pruneAt_ = std::max<size_t>(64, pool->spawnedObjects.size() * 2);
  }
  // recorded before it wakes, so its own callbacks already see it as spawned
  pool->spawnedObjects[Key(obj)] = Spawned{obj, prefab, pool->nextOrder_++};
  obj->SetActive(true);
  return obj;
}

SceneObject* ObjectPool::Spawn(const std::string& prefab, Transform* parent, Vec3 position) {
  return Spawn(prefab, parent, position, 0.0f);
}
SceneObject* ObjectPool::Spawn(const std::string& prefab, Vec3 position, float rotation) {
  return Spawn(prefab, nullptr, position, rotation);
}
SceneObject* ObjectPool::Spawn(const std::string& prefab, Transform* parent) {
  return Spawn(prefab, parent, Vec3{}, 0.0f);
}
SceneObject* ObjectPool::Spawn(const std::string& prefab, Vec3 position) {
  return Spawn(prefab, nullptr, position, 0.0f);
}
SceneObject* ObjectPool::Spawn(const std::string& prefab) { return Spawn(prefab, nullptr, Vec3{}, 0.0f); }

void ObjectPool::Recycle(SceneObject* obj) {
  engine::Runtime* rt = engine::Runtime::Current();
  ObjectPool* pool = instance();
  if (!obj || !rt || !pool) return;
  auto it = pool->spawnedObjects.find(Key(obj));
  if (it != pool->spawnedObjects.end()) {
    // A copy of the name is needed, because ReturnToPool erases the entry that owns the string.
    std::string prefab = it->second.prefab;
    pool->ReturnToPool(obj, prefab);
    return;
  }
  // Reached by objects with no spawn record. That includes a copy already back in the pool, so
  // recycling it a second time destroys it.
  engine::DebugLog("Destroy " + obj->name);
  rt->Destroy(obj);
}

void ObjectPool::ReturnToPool(SceneObject* obj, const std::string& prefab) {
  // Erased before the deactivation below, so code run by it already sees the copy as not spawned.
  // An object being destroyed loses its record but is not pooled.
  spawnedObjects.erase(Key(obj));
  if (obj->IsDestroying()) return;
  pooledObjects[prefab].push_back(obj);
  obj->transform.SetParent(&transform(), false);
  obj->SetActive(false);
}

void ObjectPool::RecycleAll(const std::string& prefab) {
  ObjectPool* pool = instance();
  if (!pool) return;
  std::vector<SceneObject*> spawned = pool->SpawnedOf(&prefab);
  // Handles replace the raw pointers because recycling one copy may run code that destroys
  // another; its handle then yields null and is skipped.
  std::vector<ObjRef> tempList(spawned.begin(), spawned.end());
  for (const ObjRef& ref : tempList)
    if (SceneObject* o = ref.Get()) Recycle(o);
}

void ObjectPool::RecycleAll() {
  ObjectPool* pool = instance();
  if (!pool) return;
  // Null selects the copies of every template.
  std::vector<SceneObject*> spawned = pool->SpawnedOf(nullptr);
  std::vector<ObjRef> tempList(spawned.begin(), spawned.end());
  for (const ObjRef& ref : tempList)
    if (SceneObject* o = ref.Get()) Recycle(o);
}

bool ObjectPool::IsSpawned(const SceneObject* obj) {
  ObjectPool* pool = instance();
  return obj && pool && pool->spawnedObjects.contains(Key(obj));
}

int ObjectPool::CountPooled(const std::string& prefab) { return static_cast<int>(GetPooled(prefab).size()); }

int ObjectPool::CountSpawned(const std::string& prefab) {
  ObjectPool* pool = instance();
  return pool ? static_cast<int>(pool->SpawnedOf(&prefab).size()) : 0;
}

int ObjectPool::CountAllPooled() {
  ObjectPool* pool = instance();
  if (!pool) return 0;
  int count = 0;
  for (auto& [prefab, list] : pool->pooledObjects) {
    // Dead handles go first so they are not counted: lists of 3 with one dead and 2 live give 4.
    std::erase_if(list, [](const ObjRef& r) { return !IsLive(r); });
    count += static_cast<int>(list.size());
  }
  return count;
}

std::vector<SceneObject*>& ObjectPool::GetPooled(const std::string& prefab, std::vector<SceneObject*>& list,
                                                 bool appendList) {
  if (!appendList) list.clear();
  ObjectPool* pool = instance();
  if (!pool) return list;
  auto it = pool->pooledObjects.find(prefab);
  if (it == pool->pooledObjects.end()) return list;
  // Pruning first guarantees that no null pointer enters the caller's list.
  std::erase_if(it->second, [](const ObjRef& r) { return !IsLive(r); });
  for (const ObjRef& r : it->second) list.push_back(r.Get());
  return list;
}

std::vector<SceneObject*> ObjectPool::GetPooled(const std::string& prefab) {
  std::vector<SceneObject*> list;
  return GetPooled(prefab, list, false);
}

std::vector<SceneObject*>& ObjectPool::GetSpawned(const std::string& prefab, std::vector<SceneObject*>& list,
                                                  bool appendList) {
  if (!appendList) list.clear();
  ObjectPool* pool = instance();
  if (!pool) return list;
  for (SceneObject* o : pool->SpawnedOf(&prefab)) list.push_back(o);
  return list;
}

std::vector<SceneObject*> ObjectPool::GetSpawned(const std::string& prefab) {
  std::vector<SceneObject*> list;
  return GetSpawned(prefab, list, false);
}

void ObjectPool::DestroyPooled(const std::string& prefab) {
  engine::Runtime* rt = engine::Runtime::Current();
  ObjectPool* pool = instance();
  if (!rt || !pool) return;
  auto it = pool->pooledObjects.find(prefab);
  if (it == pool->pooledObjects.end()) return;
  std::deque<ObjRef> doomed;
  // Swapping empties the entry before anything is destroyed, so pool calls made during destruction
  // cannot disturb this loop. The entry remains, so later spawns are still tracked.
  doomed.swap(it->second);
  for (const ObjRef& r : doomed)
    if (SceneObject* o = r.Get()) rt->Destroy(o);
}

void ObjectPool::DestroyAll(const std::string& prefab) {
  // The order matters: recycling moves the spawned copies into the pooled list, which the second
  // call then destroys.
  RecycleAll(prefab);
  DestroyPooled(prefab);
}

uint64_t ObjectPool::Key(const SceneObject* obj) {
  engine::SlotId id = obj->Id();
  // Packs both halves of the id into one number: index 5, generation 2 gives 5 * 2^32 + 2 =
  // 21474836482. Objects that share an index but differ in generation get different keys. The cast
  // widens the index before the shift.
  return (static_cast<uint64_t>(id.index) << 32) | id.generation;
}

bool ObjectPool::IsLive(const ObjRef& ref) {
  SceneObject* o = ref.Get();
  // An object already being destroyed can still be reached through its handle, so a non-null
  // result is not enough.
  return o && !o->IsDestroying();
}

void ObjectPool::ReportMissingComponent(const std::string& prefab, const char* type) {
  engine::Log::Error("ObjectPool: template '{}' has no {}", prefab, type);
}

std::vector<SceneObject*> ObjectPool::SpawnedOf(const std::string* prefab) {
  // After this sweep each remaining handle resolves, so the result holds no nulls.
  std::erase_if(spawnedObjects, [](const auto& e) { return !IsLive(e.second.obj); });
  // Pointers into the map stay valid here because nothing changes it before they are read.
  std::vector<const Spawned*> hits;
  for (const auto& [key, s] : spawnedObjects)
    if (!prefab || s.prefab == *prefab) hits.push_back(&s);
  // The hash map has no useful order; the rising spawn number restores it, oldest first.
  std::sort(hits.begin(), hits.end(), [](const Spawned* a, const Spawned* b) { return a->order < b->order; });
  std::vector<SceneObject*> out;
  out.reserve(hits.size());
  for (const Spawned* s : hits) out.push_back(s->obj.Get());
  return out;
}

namespace ObjectPoolExtensions {

namespace {
// Holds a handle rather than a pointer across the wait, since the object may be destroyed before
// the time is up.
engine::Routine RecycleAfter(ObjRef obj, double seconds) {
  co_await engine::WaitForSeconds{seconds};
  SceneObject* o = obj.Get();
  if (o && !o->IsDestroying()) ObjectPool::Recycle(o);
}
}  // namespace

engine::RoutineId DelayRecycle(SceneObject* obj, engine::Component& host, float time) {
  // Nothing is started for a null object, and the caller gets a default id.
  if (!obj) return {};
  return host.StartRoutine(RecycleAfter(ObjRef(obj), time));
}

}  // namespace ObjectPoolExtensions

}  // namespace game
