/*
 * Owns the scene objects, gives them and their components generation-checked slots, and drives
 * component callbacks, scene loading and the frame. Built objects have a slot at once but stay
 * dormant until Activate marks them live, lists their components for updates and wakes them from
 * the top down. Destroy queues requests that FlushDestroys carries out after the updates of a
 * frame, and asynchronous loads and unloads are queues too, advanced between two such flushes.
 * Handles resolve through gCurrent, which the constructor, the destructor and Frame set to this
 * runtime.
 */
#include "engine/scene/runtime.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>
#include <unordered_set>

#include "engine/base/guard.h"
#include "engine/base/log.h"
#include "engine/base/outside_data.h"
#include "engine/base/paths.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene_builder.h"

namespace engine {
namespace {

// The runtime that handles resolve against. While it is null, ResolveObject and ResolveComponent
// give null for any handle.
Runtime* gCurrent = nullptr;

// Calls a component callback inside the exception boundary; the name of the
// place is only built when something was thrown.
template <class F>
void Call(Component& c, const char* what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    ReportException(c.Describe() + "." + what, &e);
  } catch (...) {
    ReportException(c.Describe() + "." + what, nullptr);
  }
}

// A function-local static is built on first use, so a registration made during static
// initialisation finds it ready.
std::map<std::string, SectionValidator>& Sections() {
  static std::map<std::string, SectionValidator> s;
  return s;
}

}  // namespace

void RegisterSceneSection(const std::string& name, SectionValidator validate) { Sections()[name] = std::move(validate); }

namespace {
std::vector<SceneCheck>& Checks() {
  static std::vector<SceneCheck> c;
  return c;
}
}  // namespace

void RegisterSceneCheck(SceneCheck check) { Checks().push_back(std::move(check)); }

// The pointer stays valid when more sections are registered, because map nodes do not move;
// registering the same name again replaces the validator behind it.
const SectionValidator* FindSceneSection(const std::string& name) {
  auto it = Sections().find(name);
  return it == Sections().end() ? nullptr : &it->second;
}

SceneObject* ResolveObject(SlotId id) { return gCurrent ? gCurrent->ObjectAt(id) : nullptr; }
Component* ResolveComponent(SlotId id) { return gCurrent ? gCurrent->ComponentAt(id) : nullptr; }

// Runtimes can nest: the one that was current is remembered here and becomes current again when
// this one is destroyed.
Runtime::Runtime() : previous_(gCurrent) {
  gCurrent = this;
  // The persistent scene has an entry from the start, so objects moved there by DontDestroyOnLoad
  // still have a scene that SceneOf can find.
  scenes_.push_back(SceneInfo{kPersistentScene, "DontDestroyOnLoad", Json::object()});
}

Runtime::~Runtime() {
  // Handles used by the callbacks below must resolve against this runtime, whichever one was
  // current until now.
  gCurrent = this;
  // every object goes, with its callbacks, before the systems it may talk to
  std::vector<SlotId> roots;
  for (SceneObject* o : LiveObjects(true))
    if (!o->transform.Parent()) roots.push_back(o->Id());
  // Ids are kept instead of pointers, because a callback of one root may destroy another, whose id
  // then resolves to null.
  for (SlotId id : roots)
    if (SceneObject* o = ObjectAt(id)) DestroyNow(o);
  // Objects built for a load that was not activated have had no callbacks, so they are dropped
  // without any.
  for (auto& p : loads_) DropBuilt(p.built);
  loads_.clear();
  for (auto& s : objectSlots_) s.object.reset();
  systemIndex_.clear();
  // These lists hold plain pointers to the systems, so they are emptied before the systems are
  // deleted, last one first.
  for (auto& hooked : hooked_) hooked.clear();
  while (!systems_.empty()) systems_.pop_back();
  gCurrent = previous_;
}

Runtime* Runtime::Current() { return gCurrent; }

// Index 0 means no object. The generation tells a reused slot from the one a handle was made for:
// a handle of generation 3 to a slot now at 4 gives null.
SceneObject* Runtime::ObjectAt(SlotId id) const {
  if (id.index == 0 || id.index >= objectSlots_.size()) return nullptr;
  const ObjectSlot& s = objectSlots_[id.index];
  return s.generation == id.generation ? s.object.get() : nullptr;
}

Component* Runtime::ComponentAt(SlotId id) const {
  if (id.index == 0 || id.index >= componentSlots_.size()) return nullptr;
  const ComponentSlot& s = componentSlots_[id.index];
  return s.generation == id.generation ? s.component : nullptr;
}

// --- objects -------------------------------------------------------------------

SceneObject* Runtime::NewObject(const std::string& name, SceneId scene) {
  uint32_t index;
  // Freed slots are used again first. Their generation was raised on release, so old handles do
  // not match the new object.
  if (!freeObjectSlots_.empty()) {
    index = freeObjectSlots_.back();
    freeObjectSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(objectSlots_.size());
    objectSlots_.emplace_back();
  }
  // Taken after emplace_back, which may move the slots and would leave an earlier reference
  // dangling.
  ObjectSlot& s = objectSlots_[index];
  s.object = std::make_unique<SceneObject>(name, scene);
  s.object->id_ = SlotId{index, s.generation};
  objectOrder_.Add(s.object.get());
  return s.object.get();
}

void Runtime::AssignComponentSlot(Component& c) {
  uint32_t index;
  if (!freeComponentSlots_.empty()) {
    index = freeComponentSlots_.back();
    freeComponentSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(componentSlots_.size());
    componentSlots_.emplace_back();
  }
  componentSlots_[index].component = &c;
  c.id_ = SlotId{index, componentSlots_[index].generation};
  // Unlike the slot index, the serial is not handed out again when a component goes.
  c.serial_ = nextSerial_++;
}

// A negative scene leaves the choice to this method: the parent's scene, or the active one when
// there is no parent.
SceneObject* Runtime::CreateObject(const std::string& name, Transform* parent, SceneId scene) {
  SceneId sc = scene >= 0 ? scene : (parent ? parent->Owner().Scene() : activeScene_);
  SceneObject* o = NewObject(name, sc);
  if (parent) o->transform.SetParent(parent, false);
  // From here on, OnComponentAttached wakes a component as soon as it is attached, provided the
  // object is active.
  o->live_ = true;
  return o;
}

// A component enters all the lists at once, the one for Start included. The start pass and
// RunUpdates take it out again where it has nothing more to receive.
void Runtime::AddLive(Component& c) {
  for (auto& list : lists_) list.Add(&c);
}

void Runtime::RemoveLive(Component& c) {
  for (auto& list : lists_) list.Remove(&c);
}

void Runtime::CompactLists() {
  for (auto& list : lists_) list.Compact();
  objectOrder_.Compact();
}

void Runtime::OnComponentAttached(SceneObject& o, Component& c) {
  AssignComponentSlot(c);
  if (!o.live_) return;  // a scene still loading: woken on activation
  AddLive(c);
  if (o.ActiveInHierarchy()) {
    // Set before the call, so that a change of state made inside Awake cannot deliver Awake a
    // second time through WakeSubtree or OnEnabledChanged.
    c.awoken_ = true;
    Call(c, "Awake", [&] { c.Awake(); });
    if (c.enabled_ && !c.destroyed_ && o.ActiveInHierarchy()) {
      c.enableDelivered_ = true;
      Call(c, "OnEnable", [&] { c.OnEnable(); });
    }
  }
}

void Runtime::WakeSubtree(SceneObject& o) {
  if (!o.active_ || o.destroying_) return;
  // components added while waking are woken by OnComponentAttached
  size_t n = o.components_.size();
  for (size_t i = 0; i < n && i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (c.destroyed_) continue;
    // An object that wakes again after sleeping gets OnEnable but no second Awake.
    if (!c.awoken_) {
      c.awoken_ = true;
      Call(c, "Awake", [&] { c.Awake(); });
    }
    // Tested after Awake, which may have disabled the component, put its object to sleep, or
    // already led to OnEnable through OnEnabledChanged.
    if (c.enabled_ && !c.enableDelivered_ && !c.destroyed_ && o.ActiveInHierarchy()) {
      c.enableDelivered_ = true;
      Call(c, "OnEnable", [&] { c.OnEnable(); });
    }
  }
  // Copied, so children attached by a callback do not disturb the walk.
  std::vector<Transform*> children = o.transform.Children();
  for (Transform* ch : children)
    if (o.ActiveInHierarchy()) WakeSubtree(ch->Owner());
}

// OnDisable goes only to components that have received OnEnable, which keeps the two paired.
// awoken_ and started_ stay set, so waking the object later repeats neither Awake nor Start.
void Runtime::SleepSubtree(SceneObject& o) {
  for (auto& c : o.components_) {
    if (c->enableDelivered_) {
      c->enableDelivered_ = false;
      Call(*c, "OnDisable", [&] { c->OnDisable(); });
    }
  }
  std::vector<Transform*> children = o.transform.Children();
  for (Transform* ch : children) SleepSubtree(ch->Owner());
}

void Runtime::OnActiveChanged(SceneObject& o) {
  if (o.ActiveInHierarchy())
    WakeSubtree(o);
  else
    SleepSubtree(o);
}

// On an inactive object the change has no effect yet; WakeSubtree reads enabled_ when the object
// becomes active. A component that was disabled when its object woke has had its Awake already, so
// enabling it then brings just OnEnable.
void Runtime::OnEnabledChanged(Component& c) {
  if (c.destroyed_ || !c.object_->ActiveInHierarchy()) return;
  if (c.enabled_) {
    if (!c.awoken_) {
      c.awoken_ = true;
      Call(c, "Awake", [&] { c.Awake(); });
    }
    if (!c.enableDelivered_ && c.enabled_) {
      c.enableDelivered_ = true;
      Call(c, "OnEnable", [&] { c.OnEnable(); });
    }
  } else if (c.enableDelivered_) {
    c.enableDelivered_ = false;
    Call(c, "OnDisable", [&] { c.OnDisable(); });
  }
}

// Works in two passes: every object becomes live and its components are listed before the first
// Awake runs. An Awake can therefore find objects that come later in the same batch, which Find
// would skip while they are not live.
void Runtime::Activate(const std::vector<SceneObject*>& objects) {
  for (SceneObject* o : objects) {
    o->live_ = true;
    for (auto& c : o->components_) AddLive(*c);
  }
  // wake each new subtree from its top: a scene's roots, or a template placed
  // under an object that was already live
  std::unordered_set<const SceneObject*> batch(objects.begin(), objects.end());
  for (SceneObject* o : objects) {
    Transform* parent = o->transform.Parent();
    // An object whose parent is in the batch is reached by the walk from that parent. For a new A
    // with child B placed under a live C, just A starts a walk.
    if (parent && batch.count(&parent->Owner())) continue;
    if (o->ActiveInHierarchy()) WakeSubtree(*o);
  }
}

// Returns null, with the reason logged, when the template cannot be found or built. Objects built
// before the error are dropped without callbacks, since nothing is woken before the build has
// succeeded.
SceneObject* Runtime::Instantiate(const std::string& templateName, Vec3 position, float rotation, Transform* parent,
                                  bool active) {
  std::string error;
  const Template* t = FindTemplate(templateName, &error);
  if (!t) {
    Log::Error(error);
    return nullptr;
  }
  SceneBuilder builder(*this, t->file, parent ? parent->Owner().Scene() : activeScene_);
  SceneObject* root = nullptr;
  try {
    root = builder.BuildTemplate(t->root, parent);
    builder.Finish();
  } catch (const DataError& e) {
    Log::Error(e.what());
    DropBuilt(builder.Built());
    return nullptr;
  }
  // Set before Activate, so that Awake already sees the place. Both values are relative to the
  // parent if there is one.
  root->transform.localPosition = position;
  root->transform.localRotation = rotation;
  // Written directly, as the objects are not live yet and no callback is due. Awake then waits
  // until the root is made active.
  if (!active) root->active_ = false;
  Activate(builder.Built());
  return root;
}

// There are two levels of cache. templates_ answers first and does not look at the file again, so
// this runtime keeps the template it found; the static cache shares parsed files between runtimes
// and compares the file's time and size. A changed file thus reaches a runtime that has not used
// the name yet.
const Template* Runtime::FindTemplate(const std::string& name, std::string* error) {
  auto it = templates_.find(name);
  if (it != templates_.end()) return it->second.get();
  auto fail = [&](const std::string& msg) -> const Template* {
    if (error) *error = msg;
    return nullptr;
  };
  if (!Paths::IsSafeAssetName(name)) return fail("template name '" + name + "' is not a plain name");
  std::string rel = "templates/" + name + ".json";
  const std::filesystem::path file = Paths::Assets() / rel;
  // parsed once for every runtime of the program (verification makes one per
  // run), again when the file changed
  struct Parsed {
    std::filesystem::file_time_type time;
    uintmax_t size = 0;
    std::shared_ptr<const Template> parsed;
  };
  static std::mutex lock;
  static std::map<std::string, Parsed> cache;
  // Held through the parse, so a second thread asking for the same template waits and then finds
  // it in the cache.
  std::lock_guard<std::mutex> hold(lock);
  std::error_code ec;
  auto time = std::filesystem::last_write_time(file, ec);
  uintmax_t size = ec ? 0 : std::filesystem::file_size(file, ec);
  // When the time or size cannot be read, the file counts as unknown here and is not stored in the
  // static cache below.
  auto known = ec ? cache.end() : cache.find(file.string());
  if (known != cache.end() && known->second.time == time && known->second.size == size)
    return templates_.emplace(name, known->second.parsed).first->second.get();
  std::string why;
  auto text = Paths::ReadText(file, &why);
  if (!text) return fail(rel + ": template " + why);
  auto root = ParseJson<Json>(*text, &why);
  if (!root) return fail(rel + ": " + why);
  if (!root->is_object()) return fail(rel + ": a template is one object");
  auto t = std::make_shared<Template>();
  t->name = name;
  t->file = rel;
  t->root = std::move(*root);
  if (!ec) cache[file.string()] = {time, size, t};
  return templates_.emplace(name, std::move(t)).first->second.get();
}

// A request for an object already marked is ignored. With a delay, nothing is marked yet and the
// object lives on: asked at time 10 with a delay of 2.5, it is due at 12.5. That is scaled game
// time, so it stands still while timeScale is 0.
void Runtime::Destroy(SceneObject* object, double delay) {
  if (!object || object->destroying_) return;
  if (delay > 0) {
    delayedDestroy_.push_back({ObjRef(object), clock.time + delay});
    return;
  }
  // The whole subtree is marked at once, so Find and the other searches skip it although its
  // callbacks and deletion wait for the next flush.
  std::function<void(SceneObject&)> mark = [&](SceneObject& o) {
    o.destroying_ = true;
    for (Transform* ch : o.transform.Children()) mark(ch->Owner());
  };
  mark(*object);
  pendingDestroy_.push_back(ObjRef(object));
}

void Runtime::Destroy(Component* component) {
  if (!component || component->destroyed_) return;
  // destroyed_ is not set here, so two requests queue the same id twice. The second finds its slot
  // empty once the first is carried out.
  pendingComponentDestroy_.push_back(component->Id());
}

// Runs the callbacks and frees the subtree before it returns, so plain pointers into it are
// invalid afterwards.
void Runtime::DestroyImmediate(SceneObject* object) {
  if (object) DestroyNow(object);
}

// Moves the whole tree from its topmost parent down, even when given a child, because
// UnloadNonPersistent decides by the scene of the root.
void Runtime::DontDestroyOnLoad(SceneObject* object) {
  if (!object) return;
  SceneObject* root = object;
  while (root->transform.Parent()) root = &root->transform.Parent()->Owner();
  std::function<void(SceneObject&)> move = [&](SceneObject& o) {
    o.scene_ = kPersistentScene;
    for (Transform* ch : o.transform.Children()) move(ch->Owner());
  };
  move(*root);
}

// Works in passes over the whole subtree: OnDisable, then OnDestroy with the cleanups, then
// release of the slots, then deletion. Because the slots are released after the callbacks, a
// callback can still reach the other objects of the subtree through their handles.
void Runtime::DestroyNow(SceneObject* root) {
  if (!root || !ObjectAt(root->Id())) return;
  std::vector<SceneObject*> all;
  std::function<void(SceneObject&)> collect = [&](SceneObject& o) {
    all.push_back(&o);
    o.destroying_ = true;
    for (Transform* ch : o.transform.Children()) collect(ch->Owner());
  };
  collect(*root);
  for (SceneObject* o : all) {
    for (auto& c : o->components_) {
      if (c->enableDelivered_) {
        c->enableDelivered_ = false;
        Call(*c, "OnDisable", [&] { c->OnDisable(); });
      }
    }
  }
  for (SceneObject* o : all) {
    for (auto& c : o->components_) {
      // OnDestroy is the counterpart of Awake and is left out for a component that had none, while
      // the cleanups below run in either case.
      if (c->awoken_ && !c->destroyed_) Call(*c, "OnDestroy", [&] { c->OnDestroy(); });
      c->destroyed_ = true;
      // Moved out first, so a change to cleanups_ made by a cleanup does not disturb this walk.
      auto cleanups = std::move(c->cleanups_);
      for (auto& f : cleanups) Guard("cleanup of " + c->Describe(), f);
    }
  }
  // Just the top has a parent that survives; the links inside the subtree are cut shortly before
  // deletion.
  if (root->transform.parent_) {
    auto& v = root->transform.parent_->children_;
    v.erase(std::find(v.begin(), v.end(), &root->transform));
    root->transform.parent_ = nullptr;
  }
  // release slots: handles to these read as absent from now on
  for (SceneObject* o : all) {
    for (auto& c : o->components_) {
      ComponentSlot& cs = componentSlots_[c->id_.index];
      cs.component = nullptr;
      ++cs.generation;
      freeComponentSlots_.push_back(c->id_.index);
      RemoveLive(*c);
    }
    objectOrder_.Remove(o);
  }
  // delete children before parents so no transform points at a freed one
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    SceneObject* o = *it;
    o->transform.children_.clear();
    o->transform.parent_ = nullptr;
    uint32_t index = o->id_.index;
    ObjectSlot& s = objectSlots_[index];
    ++s.generation;
    freeObjectSlots_.push_back(index);
    // Moved out so that the slot is already empty when the destructor runs, and code reached from
    // it cannot look the object up.
    auto doomed = std::move(s.object);
    doomed.reset();
  }
}

// Follows the order of DestroyNow for a single component whose object lives on: callbacks,
// cleanups, release of the slot, removal from the lists, deletion.
void Runtime::DestroyComponentNow(Component* c) {
  SceneObject* o = c->object_;
  if (c->destroyed_) return;
  if (c->enableDelivered_) {
    c->enableDelivered_ = false;
    Call(*c, "OnDisable", [&] { c->OnDisable(); });
  }
  if (c->awoken_) Call(*c, "OnDestroy", [&] { c->OnDestroy(); });
  c->destroyed_ = true;
  auto cleanups = std::move(c->cleanups_);
  for (auto& f : cleanups) Guard("cleanup of " + c->Describe(), f);
  ComponentSlot& cs = componentSlots_[c->id_.index];
  cs.component = nullptr;
  ++cs.generation;
  freeComponentSlots_.push_back(c->id_.index);
  RemoveLive(*c);
  auto& v = o->components_;
  auto it = std::find_if(v.begin(), v.end(), [&](auto& p) { return p.get() == c; });
  if (it != v.end()) {
    // The component is deleted at the end of this block, when the object's list is complete again
    // without it.
    auto doomed = std::move(*it);
    v.erase(it);
  }
}

// Due delayed requests come first because Destroy puts them into pendingDestroy_, which this same
// flush then empties. Components go before objects.
void Runtime::FlushDestroys() {
  for (size_t i = 0; i < delayedDestroy_.size();) {
    // The small margin makes up for rounding in the summed frame times: a request due at 2.0 is
    // carried out at 1.99999999 and not one frame later.
    if (clock.time + 1e-7 >= delayedDestroy_[i].at) {
      // Null if the object went earlier, which Destroy ignores.
      SceneObject* o = delayedDestroy_[i].object.Get();
      delayedDestroy_.erase(delayedDestroy_.begin() + static_cast<long>(i));
      Destroy(o);
    } else {
      ++i;
    }
  }
  // Repeated until nothing is queued, since callbacks may ask for more; the list is moved out so
  // that their requests go into a fresh one. Component requests made by the object callbacks
  // further down wait for the next flush.
  while (!pendingComponentDestroy_.empty()) {
    auto list = std::move(pendingComponentDestroy_);
    pendingComponentDestroy_.clear();
    // components whose object went meanwhile are gone from their slots
    for (SlotId id : list)
      if (Component* c = ComponentAt(id)) DestroyComponentNow(c);
  }
  while (!pendingDestroy_.empty()) {
    auto list = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (ObjRef& r : list)
      if (SceneObject* o = r.Get()) DestroyNow(o);
  }
  CompactLists();
}

// Of several objects with the name, the one created first is returned. Inactive objects and those
// marked for destruction are not found.
SceneObject* Runtime::Find(const std::string& name) const {
  for (SceneObject* o : objectOrder_)
    if (o && o->live_ && !o->destroying_ && o->name == name && o->ActiveInHierarchy()) return o;
  return nullptr;
}

std::vector<SceneObject*> Runtime::FindWithTag(const std::string& tag) const {
  std::vector<SceneObject*> out;
  for (SceneObject* o : objectOrder_)
    if (o && o->live_ && !o->destroying_ && o->tag == tag && o->ActiveInHierarchy()) out.push_back(o);
  return out;
}

// Objects built for a scene that is not activated yet are left out even with includeInactive, as
// are those marked for destruction.
std::vector<SceneObject*> Runtime::LiveObjects(bool includeInactive) const {
  std::vector<SceneObject*> out;
  for (SceneObject* o : objectOrder_)
    if (o && o->live_ && !o->destroying_ && (includeInactive || o->ActiveInHierarchy())) out.push_back(o);
  return out;
}

// --- scenes --------------------------------------------------------------------

const SceneInfo* Runtime::FindScene(const std::string& name) const {
  // A scene loaded twice has two entries, and the one activated first is returned.
  for (auto& s : scenes_)
    if (s.name == name) return &s;
  return nullptr;
}

const SceneInfo* Runtime::SceneOf(const SceneObject& o) const {
  for (auto& s : scenes_)
    if (s.id == o.Scene()) return &s;
  return nullptr;
}

bool Runtime::SceneExists(const std::string& name) {
  std::error_code ec;
  // The overload with an error code does not throw on a file system error, which simply reads as
  // false.
  return Paths::IsSafeAssetName(name) && std::filesystem::is_regular_file(Paths::Assets() / "scenes" / (name + ".json"), ec);
}

// Queues the request and returns at once. The name and the file are checked later by AdvanceLoads,
// which reports a failure in op->error and still sets isDone.
std::shared_ptr<AsyncOperation> Runtime::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  auto op = std::make_shared<AsyncOperation>();
  op->sceneName = name;
  op->mode = mode;
  PendingLoad p;
  p.op = op;
  loads_.push_back(std::move(p));
  return op;
}

// Frees objects that were built but not activated. They were not woken and their components are in
// no update list, so neither callbacks nor RemoveLive are needed.
void Runtime::DropBuilt(std::vector<SceneObject*>& built) {
  for (SceneObject* o : built) {
    if (!ObjectAt(o->Id())) continue;
    for (auto& c : o->components_) {
      ComponentSlot& cs = componentSlots_[c->id_.index];
      cs.component = nullptr;
      ++cs.generation;
      freeComponentSlots_.push_back(c->id_.index);
      c->destroyed_ = true;
    }
    objectOrder_.Remove(o);
  }
  for (auto it = built.rbegin(); it != built.rend(); ++it) {
    SceneObject* o = *it;
    if (!ObjectAt(o->Id())) continue;
    o->transform.children_.clear();
    o->transform.parent_ = nullptr;
    ObjectSlot& s = objectSlots_[o->id_.index];
    ++s.generation;
    freeObjectSlots_.push_back(o->id_.index);
    auto doomed = std::move(s.object);
  }
  built.clear();
  objectOrder_.Compact();
}

// Turns p.text into dormant objects and runs the registered checks on them. On a DataError the
// message goes to p.op->error and what was built is dropped; the loaded scenes are not touched in
// either case.
bool Runtime::BuildPending(PendingLoad& p) {
  const std::string& name = p.op->sceneName;
  std::string file = "scenes/" + name + ".json";
  p.scene = nextScene_++;
  SceneBuilder builder(*this, file, p.scene);
  try {
    builder.BuildScene(p.text, p.info);
    builder.Finish();
    // The checks run while nothing is awake yet, so a check can still refuse the scene by failing
    // through ctx.
    for (const SceneCheck& check : Checks()) {
      LoadContext ctx;
      ctx.file = file;
      check(builder.Built(), p.info.sections, ctx);
    }
  } catch (const DataError& e) {
    p.op->error = e.what();
    DropBuilt(builder.Built());
    return false;
  }
  p.built = builder.Built();
  p.info.id = p.scene;
  p.info.name = name;
  return true;
}

// Goes by roots, so a root takes its subtree with it whatever scene the children belong to, and
// objects under a persistent root stay. activeScene_ is left for ActivatePending to set.
void Runtime::UnloadNonPersistent() {
  std::vector<SceneObject*> roots;
  for (SceneObject* o : objectOrder_)
    if (o && o->live_ && o->Scene() != kPersistentScene && !o->transform.Parent()) roots.push_back(o);
  // Weak references, because the callbacks of one root may destroy another before its turn.
  std::vector<ObjRef> refs(roots.begin(), roots.end());
  for (ObjRef& r : refs)
    if (SceneObject* o = r.Get()) DestroyNow(o);
  // The ids are collected first, as the entries are erased before the systems are told.
  std::vector<SceneId> gone;
  for (auto& s : scenes_)
    if (s.id != kPersistentScene) gone.push_back(s.id);
  std::erase_if(scenes_, [](const SceneInfo& s) { return s.id != kPersistentScene; });
  for (SceneId id : gone)
    Systems([&](System& s) { s.OnSceneUnloaded(id); }, "OnSceneUnloaded");
  CompactLists();
}

std::shared_ptr<AsyncOperation> Runtime::UnloadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  op->sceneName = name;
  op->mode = LoadSceneMode::Additive;
  unloads_.push_back(op);
  return op;
}

void Runtime::UnloadNow(SceneId scene) {
  // roots of the scene, and objects of it hanging under another scene's objects
  std::vector<ObjRef> roots;
  for (SceneObject* o : objectOrder_) {
    // Objects already marked for destruction are left to the flush at the end of the frame.
    if (!o || !o->live_ || o->destroying_ || o->Scene() != scene) continue;
    Transform* parent = o->transform.Parent();
    if (!parent || parent->Owner().Scene() != scene) roots.emplace_back(o);
  }
  for (ObjRef& r : roots)
    if (SceneObject* o = r.Get()) DestroyNow(o);
  std::erase_if(scenes_, [&](const SceneInfo& s) { return s.id == scene; });
  // The active scene falls to the first scene that remains, or to the persistent one if none does,
  // so that objects created without a parent still get a scene.
  if (activeScene_ == scene) {
    activeScene_ = kPersistentScene;
    for (auto& s : scenes_)
      if (s.id != kPersistentScene) {
        activeScene_ = s.id;
        break;
      }
  }
  Systems([&](System& s) { s.OnSceneUnloaded(scene); }, "OnSceneUnloaded");
}

void Runtime::AdvanceUnloads() {
  bool any = false;
  for (size_t i = 0; i < unloads_.size();) {
    // Holding the pointer keeps the operation, and the name taken from it, valid after the erase
    // below and while callbacks queue further unloads.
    std::shared_ptr<AsyncOperation> op = unloads_[i];
    const std::string& name = op->sceneName;
    // The persistent scene cannot be unloaded by name: a request for it ends as not loaded, with
    // an error.
    const SceneInfo* info = name == "DontDestroyOnLoad" ? nullptr : FindScene(name);
    bool loading = std::any_of(loads_.begin(), loads_.end(),
                               [&](const PendingLoad& p) { return !p.op->isDone && p.op->sceneName == name; });
    if (!info && loading) {
      ++i;  // unloaded once the load that is still in progress has made it active
      continue;
    }
    if (info) {
      UnloadNow(info->id);
      any = true;
    } else {
      op->error = "scene '" + name + "' is not loaded";
      Log::Error("scene not unloaded: " + op->error);
    }
    op->progress = 1;
    op->isDone = true;
    unloads_.erase(unloads_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  if (!any) return;
  CompactLists();
}

// The order matters. A Single load first clears the old scenes; then the scene is listed and the
// systems are told, and the objects wake last, so an Awake finds the scene known to the runtime
// and to the systems.
void Runtime::ActivatePending(PendingLoad& p) {
  if (p.op->mode == LoadSceneMode::Single) UnloadNonPersistent();
  scenes_.push_back(p.info);
  // An additive scene becomes the active one just when no other scene is active besides the
  // persistent one.
  if (p.op->mode == LoadSceneMode::Single || activeScene_ == kPersistentScene) activeScene_ = p.scene;
  Systems([&](System& s) { s.OnSceneActivated(p.scene, p.info.name, p.info.sections); }, "OnSceneActivated");
  Activate(p.built);
  // The objects belong to the live world now, and a later DropBuilt of this load must not free
  // them.
  p.built.clear();
}

void Runtime::AdvanceLoads() {
  // stage 0: read the file; 1: build the objects; 2: loaded, waiting to activate
  for (auto& p : loads_) {
    if (p.op->isDone) continue;
    if (p.stage == 0) {
      const std::string& name = p.op->sceneName;
      std::string rel = "scenes/" + name + ".json";
      std::string why;
      if (!Paths::IsSafeAssetName(name)) {
        p.op->error = "scene name '" + name + "' is not a plain name";
      } else if (auto text = Paths::ReadText(Paths::Assets() / rel, &why)) {
        p.text = std::move(*text);
      } else {
        p.op->error = rel + ": scene " + why;
      }
      // The stage moves on after an error too, so a failed load keeps its turn and is reported in
      // request order.
      p.stage = 1;
      p.op->progress = 0.3f;
      break;  // one step of loading work per frame
    }
    if (p.stage == 1) {
      if (p.op->error.empty()) BuildPending(p);
      p.text.clear();
      p.stage = 2;
      p.op->progress = 0.9f;
      break;
    }
  }
  // activate, in request order, every load that is ready, once all before it are
  while (!loads_.empty()) {
    PendingLoad& p = loads_.front();
    // A load whose activation is held back also holds back those requested after it.
    if (p.stage < 2 || !p.op->allowSceneActivation) break;
    // a pair requested together becomes active together
    bool laterPending = false;
    for (auto& q : loads_)
      if (q.stage < 2) laterPending = true;
    // Take a Single A and an additive B requested together: A is read and built in frames 1 and 2,
    // B in frames 3 and 4, and both become active in frame 4. An additive load at the front does
    // not wait for later ones.
    if (laterPending && p.op->mode == LoadSceneMode::Single) break;
    if (!p.op->error.empty()) {
      Log::Error("scene '" + p.op->sceneName + "' not loaded: " + p.op->error);
    } else {
      ActivatePending(p);
    }
    p.op->progress = 1.0f;
    p.op->isDone = true;
    loads_.erase(loads_.begin());
  }
}

// Reads, builds and activates before it returns. On failure the loaded scenes stay as they were,
// because ActivatePending is what unloads them. After a successful Single load the old objects are
// gone, so the caller must not keep pointers to them.
bool Runtime::LoadScene(const std::string& name, LoadSceneMode mode) {
  std::string rel = "scenes/" + name + ".json";
  std::optional<std::string> text;
  std::string why = "not found";
  if (Paths::IsSafeAssetName(name)) text = Paths::ReadText(Paths::Assets() / rel, &why);
  if (!text) {
    Log::Error("scene '" + name + "' not loaded: " + rel + ": scene " + why);
    return false;
  }
  std::string error;
  if (!LoadSceneFromJson(name, *text, mode, &error)) {
    Log::Error("scene '" + name + "' not loaded: " + error);
    return false;
  }
  return true;
}

// The text comes from the caller, yet errors name scenes/ plus the name and .json as the file,
// since BuildPending makes that path from the name. The error is returned through the pointer if
// there is one, and is not logged here.
bool Runtime::LoadSceneFromJson(const std::string& name, const std::string& text, LoadSceneMode mode,
                                std::string* error) {
  PendingLoad p;
  p.op = std::make_shared<AsyncOperation>();
  p.op->sceneName = name;
  p.op->mode = mode;
  p.text = text;
  if (!BuildPending(p)) {
    if (error) *error = p.op->error;
    return false;
  }
  ActivatePending(p);
  p.op->isDone = true;
  p.op->progress = 1;
  return true;
}

// Does a complete build and drops it again, so no Awake runs and no objects stay behind. An empty
// result means that the scene was built and passed the registered checks.
std::string Runtime::CheckSceneFile(const std::string& name) {
  std::string rel = "scenes/" + name + ".json";
  if (!Paths::IsSafeAssetName(name)) return "scene name '" + name + "' is not a plain name";
  std::string why;
  auto text = Paths::ReadText(Paths::Assets() / rel, &why);
  if (!text) return rel + ": scene " + why;
  PendingLoad p;
  p.op = std::make_shared<AsyncOperation>();
  p.op->sceneName = name;
  p.text = std::move(*text);
  if (!BuildPending(p)) return p.op->error;
  DropBuilt(p.built);
  return {};
}

// --- frame ---------------------------------------------------------------------

void Runtime::Systems(const std::function<void(System&)>& f, const char* what) {
  // Walks by index and reads the size each time, so a system added during a call is reached as
  // well.
  for (size_t i = 0; i < systems_.size(); ++i) {
    System& s = *systems_[i];
    Guard(what, [&] { f(s); });
  }
}

template <class F>
void Runtime::RunHook(SystemHook hook, const char* what, F&& call) {
  std::vector<System*>& l = hooked_[hook];
  for (size_t i = 0; i < l.size();) {
    System* s = l[i];
    System::hookUnheard_ = nullptr;
    Guard(what, [&] { call(*s); });
    // A system that the call marked as unheard leaves this hook's list for good. The next one has
    // then moved to place i, which is why i stays as it is.
    if (System::hookUnheard_ == s) l.erase(l.begin() + static_cast<std::ptrdiff_t>(i));
    else ++i;
  }
}

// Calls one update on the started, active components of the list, in attach
// order; one that turns out to have only the default update leaves the list.
template <class F>
void Runtime::RunUpdates(int list, const char* what, F&& call) {
  PlacedList<Component>& l = lists_[list];
  // The end is fixed beforehand, so components attached during the pass wait for the next one.
  // Removals leave holes and do not shift the entries, so the index stays right.
  for (size_t i = 0, n = l.size(); i < n; ++i) {
    Component* c = l[i];
    // Nothing is updated before its Start. As the fixed steps run before the start pass, a
    // component's first FixedUpdate comes in the frame after its Start at the earliest.
    if (!c || !c->started_ || !c->IsActiveAndEnabled()) continue;
    Component::updateUnheard_ = nullptr;
    Call(*c, what, [&] { call(*c); });
    if (Component::updateUnheard_ == c) l.Remove(c);
  }
}

// dt is real time in seconds. With dt 0.02 and a timeScale of 0.5, time moves by 0.01 and
// unscaledTime by 0.02. This runtime is current for the length of the frame, and the previous one
// is put back at the end.
void Runtime::Frame(double dt) {
  Runtime* prev = gCurrent;
  gCurrent = this;
  clock.frameCount += 1;
  clock.unscaledDeltaTime = dt;
  clock.deltaTime = dt * clock.timeScale;
  clock.time += clock.deltaTime;
  clock.unscaledTime += dt;

  // 1. input
  RunHook(kInputHook, "input", [](System& s) { s.Input(); });

  // 2. fixed steps
  fixedAccumulator_ += clock.deltaTime;
  int steps = 0;
  // Takes whole steps out of the accumulated time and carries the rest over: 2.5 steps' worth runs
  // two and leaves half a step for the next frame. The 1e-9 lets a step that is short by a
  // rounding error count.
  while (fixedAccumulator_ + 1e-9 >= FrameClock::kFixedDeltaTime && steps < 16) {
    fixedAccumulator_ -= FrameClock::kFixedDeltaTime;
    ++steps;
    clock.fixedTime += FrameClock::kFixedDeltaTime;
    clock.inFixedStep = true;
    RunUpdates(kFixedUpdates, "FixedUpdate", [](Component& c) { c.FixedUpdate(); });
    routines.RunFixed();
    RunHook(kFixedStepHook, "fixed step", [](System& s) { s.FixedStep(FrameClock::kFixedDeltaTime); });
    clock.inFixedStep = false;
  }
  // At the limit of 16 steps the backlog is dropped, so one very long frame does not burden the
  // frames after it.
  if (steps == 16) fixedAccumulator_ = 0;

  // 3. starts, then updates
  PlacedList<Component>& toStart = lists_[kToStart];
  for (size_t i = 0, n = toStart.size(); i < n; ++i) {
    Component* c = toStart[i];
    // an object destroyed before its first update never starts
    if (c && c->awoken_ && c->IsActiveAndEnabled() && !c->object_->destroying_) {
      // Marked and taken off the list before the call, so Start is delivered once even if it
      // throws. Inactive components stay on the list until they are active.
      c->started_ = true;
      toStart.Remove(c);
      Call(*c, "Start", [&] { c->Start(); });
    }
  }
  // Components started just above get their first Update in this same frame.
  RunUpdates(kUpdates, "Update", [](Component& c) { c.Update(); });

  // 4. routines and timed calls, tweens, late updates
  routines.RunFrame();
  RunHook(kAnimateHook, "animate", [&](System& s) { s.Animate(clock.deltaTime); });
  // Comes after routines and animation, so late updates see what those did in this frame.
  RunUpdates(kLateUpdates, "LateUpdate", [](Component& c) { c.LateUpdate(); });
  RunHook(kAfterLateUpdateHook, "after late update", [](System& s) { s.AfterLateUpdate(); });

  // 5. deliveries from other threads
  RunHook(kDeliverHook, "deliver", [](System& s) { s.Deliver(); });

  // 6. destroys, scene loads
  FlushDestroys();
  // Destroys asked for during the frame have been carried out by now, so a scene that becomes
  // active does not meet objects already given up.
  AdvanceLoads();
  AdvanceUnloads();
  // Takes what the callbacks of the scenes just loaded or unloaded have queued, before anything is
  // drawn.
  FlushDestroys();

  // 7. render
  if (!headless) RunHook(kRenderHook, "render", [](System& s) { s.Render(); });
  gCurrent = prev;
}

void Runtime::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) Frame(kHeadlessFrame);
}

// Rounds to the nearest whole number of frames: a span of 2.6 frames runs 3, and one of 0.4 runs
// none.
void Runtime::RunFor(double seconds) { RunFrames(static_cast<int>(seconds / kHeadlessFrame + 0.5)); }

// The condition is tested before each frame and once more after the last. One that already holds
// costs no frame, and one met in the last frame still counts.
bool Runtime::RunUntil(const std::function<bool()>& condition, double maxSeconds) {
  int frames = static_cast<int>(maxSeconds / kHeadlessFrame + 0.5);
  for (int i = 0; i < frames; ++i) {
    if (condition()) return true;
    Frame(kHeadlessFrame);
  }
  return condition();
}

}  // namespace engine
