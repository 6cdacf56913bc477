#pragma once
// The runtime: owns every scene object, the loaded scenes, the routines and the
// engine systems (physics, input, render, audio, ...), and runs the frame:
//   1 input; 2 fixed steps (FixedUpdate, fixed routines, systems' physics step
//   and contact dispatch); 3 Start of new components, then Update; 4 routines
//   and timed calls, systems' animation (tweens), LateUpdate; 5 deliveries from
//   other threads (HTTP, ads); 6 deferred destroys and scene activations;
//   7 render.
// Headless, each frame is 1/60 s, so the same inputs give the same run.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/base/math.h"
#include "engine/routine/frame_clock.h"
#include "engine/routine/routine.h"
#include "engine/scene/fields.h"
#include "engine/scene/placed_list.h"
#include "engine/scene/scene_object.h"

namespace engine {

class Runtime;

// An engine service driven by the frame. Systems know nothing of the game.
class System {
 public:
  virtual ~System() = default;
  // The frame's hooks. A system whose hook turns out to be this default one
  // is not called for it again.
  virtual void Input() { NoHook(this); }
  // After the fixed updates and fixed routines of one step.
  virtual void FixedStep(double dt) { NoHook(this); }
  // After routines in step 4, before LateUpdate (tweens).
  virtual void Animate(double dt) { NoHook(this); }
  // After LateUpdate (poses, cameras).
  virtual void AfterLateUpdate() { NoHook(this); }
  virtual void Deliver() { NoHook(this); }
  virtual void Render() { NoHook(this); }
  // Raised only by the default frame hooks.
  static void NoHook(const System* s) { hookUnheard_ = s; }
  static inline thread_local const System* hookUnheard_ = nullptr;
  // A scene became active; its extra sections (physics settings, ...) are in `sections`.
  virtual void OnSceneActivated(SceneId scene, const std::string& name, const Json& sections) {}
  virtual void OnSceneUnloaded(SceneId scene) {}
};

enum class LoadSceneMode { Single, Additive };

// A scene load in progress: progress goes from 0 to 1; isDone once active.
struct AsyncOperation {
  std::string sceneName;
  LoadSceneMode mode = LoadSceneMode::Single;
  float progress = 0;
  bool isDone = false;
  bool allowSceneActivation = true;
  std::string error;  // set when the scene file could not be loaded
};

struct SceneInfo {
  SceneId id = 0;
  std::string name;
  Json sections;  // top-level members other than "objects"
};

// A parsed template file ("Hero" -> assets/templates/Hero.json).
struct Template {
  std::string name;
  std::string file;
  Json root;
};

// Validators for the extra top-level sections of scene files ("physics",
// "checks", ...); a member that no validator claims is an error.
using SectionValidator = std::function<void(const Json& value, LoadContext& ctx)>;
void RegisterSceneSection(const std::string& name, SectionValidator validate);

// Checks of a whole scene file once every object exists and every reference
// is resolved (a level script against its pins, a section against the
// objects it names); they report through ctx.Fail, and the load fails.
using SceneCheck = std::function<void(const std::vector<SceneObject*>& objects, const Json& sections, LoadContext& ctx)>;
void RegisterSceneCheck(SceneCheck check);

class Runtime {
 public:
  static constexpr double kHeadlessFrame = 1.0 / 60.0;

  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime* Current();

  FrameClock clock;
  RoutineScheduler routines{clock};

  // --- objects
  // A new empty object, live at once, in the active scene unless given.
  SceneObject* CreateObject(const std::string& name, Transform* parent = nullptr, SceneId scene = -1);
  // Instantiates a template by name; nullptr (and a logged error) when it
  // cannot be loaded. Position and rotation are world values, or local to parent.
  SceneObject* Instantiate(const std::string& templateName, Vec3 position = {}, float rotation = 0,
                           Transform* parent = nullptr, bool active = true);
  // Deferred to the end of the frame; with a delay, after that many seconds.
  void Destroy(SceneObject* object, double delay = 0);
  void Destroy(Component* component);
  // Destroys at once (tests, scene unloads); callbacks still run.
  void DestroyImmediate(SceneObject* object);
  void DontDestroyOnLoad(SceneObject* object);

  SceneObject* Find(const std::string& name) const;  // active objects, first by creation
  std::vector<SceneObject*> FindWithTag(const std::string& tag) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (SceneObject* o : LiveObjects(includeInactive))
      if (T* p = o->GetComponent<T>()) return p;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (SceneObject* o : LiveObjects(includeInactive))
      for (T* p : o->GetComponents<T>()) out.push_back(p);
    return out;
  }
  // Live objects in creation order.
  std::vector<SceneObject*> LiveObjects(bool includeInactive = true) const;

  // --- templates
  const Template* FindTemplate(const std::string& name, std::string* error = nullptr);

  // --- scenes
  // Whether the assets hold a scene of that name (scenes/NAME.json).
  static bool SceneExists(const std::string& name);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode);
  // Loads and activates at once; false (and a logged error) when it fails.
  bool LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  // Loads scene data that is already in memory (tests, fuzzing, verification).
  bool LoadSceneFromJson(const std::string& name, const std::string& text, LoadSceneMode mode,
                         std::string* error = nullptr);
  // Unloads one loaded scene at the end of the frame (after any load of it still
  // in progress): its objects are destroyed, persistent ones stay. isDone once
  // gone; error set when no scene of that name is loaded or loading.
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
  const std::vector<SceneInfo>& LoadedScenes() const { return scenes_; }
  const SceneInfo* FindScene(const std::string& name) const;
  const SceneInfo* SceneOf(const SceneObject& o) const;
  SceneId ActiveScene() const { return activeScene_; }
  // Validates a scene file without loading it: the error, or empty.
  std::string CheckSceneFile(const std::string& name);

  // --- frame
  void Frame(double deltaSeconds);
  void RunFrames(int frames);
  void RunFor(double seconds);
  // Runs headless frames until the condition holds; false after maxSeconds.
  bool RunUntil(const std::function<bool()>& condition, double maxSeconds);
  // Headless when no window renders; systems read it.
  bool headless = true;

  // --- systems
  template <class T>
  T* GetSystem() const {
    auto it = systemIndex_.find(std::type_index(typeid(T)));
    return it == systemIndex_.end() ? nullptr : static_cast<T*>(it->second);
  }
  template <class T>
  T* AddSystem(std::unique_ptr<T> s) {
    T* p = s.get();
    systemIndex_[std::type_index(typeid(T))] = p;
    systems_.push_back(std::move(s));
    for (auto& hooked : hooked_) hooked.push_back(p);
    return p;
  }

  // --- used by objects and components
  SceneObject* ObjectAt(SlotId id) const;
  Component* ComponentAt(SlotId id) const;
  void OnComponentAttached(SceneObject& o, Component& c);
  void OnActiveChanged(SceneObject& o);
  void OnEnabledChanged(Component& c);

 private:
  struct ObjectSlot {
    std::unique_ptr<SceneObject> object;
    uint32_t generation = 1;
  };
  struct ComponentSlot {
    Component* component = nullptr;
    uint32_t generation = 1;
  };
  struct PendingLoad {
    std::shared_ptr<AsyncOperation> op;
    int stage = 0;
    std::string text;
    SceneId scene = 0;
    std::vector<SceneObject*> built;
    SceneInfo info;
  };
  struct DelayedDestroy {
    ObjRef object;
    double at;
  };

  friend class SceneBuilder;
  SceneObject* NewObject(const std::string& name, SceneId scene);
  void AssignComponentSlot(Component& c);
  void Activate(const std::vector<SceneObject*>& objects);
  void WakeSubtree(SceneObject& o);
  void SleepSubtree(SceneObject& o);
  void FlushDestroys();
  void DestroyNow(SceneObject* root);
  void DestroyComponentNow(Component* c);
  void UnloadNonPersistent();
  void UnloadNow(SceneId scene);
  void AdvanceUnloads();
  void AdvanceLoads();
  bool BuildPending(PendingLoad& p);
  void ActivatePending(PendingLoad& p);
  void DropBuilt(std::vector<SceneObject*>& built);
  void Systems(const std::function<void(System&)>& f, const char* what);
  // The frame's system hooks, each called on the systems that have it.
  enum SystemHook { kInputHook, kFixedStepHook, kAnimateHook, kAfterLateUpdateHook, kDeliverHook, kRenderHook, kSystemHooks };
  template <class F>
  void RunHook(SystemHook hook, const char* what, F&& call);
  void AddLive(Component& c);
  void RemoveLive(Component& c);
  void CompactLists();
  template <class F>
  void RunUpdates(int list, const char* what, F&& call);

  std::vector<ObjectSlot> objectSlots_{1};
  std::vector<uint32_t> freeObjectSlots_;
  std::vector<ComponentSlot> componentSlots_{1};
  std::vector<uint32_t> freeComponentSlots_;
  // Live components in attach order: all, those still to start, and those
  // whose FixedUpdate, Update and LateUpdate are called; a component whose
  // update turns out to be the default one leaves that list.
  enum ComponentListId { kLive, kToStart, kFixedUpdates, kUpdates, kLateUpdates, kComponentLists };
  template <int L>
  static uint32_t& PlaceIn(Component& c) {
    return c.runtimePlaces_[L];
  }
  PlacedList<Component> lists_[kComponentLists] = {PlacedList<Component>(&PlaceIn<kLive>),
                                                   PlacedList<Component>(&PlaceIn<kToStart>),
                                                   PlacedList<Component>(&PlaceIn<kFixedUpdates>),
                                                   PlacedList<Component>(&PlaceIn<kUpdates>),
                                                   PlacedList<Component>(&PlaceIn<kLateUpdates>)};
  static uint32_t& OrderPlace(SceneObject& o) { return o.orderPlace_; }
  PlacedList<SceneObject> objectOrder_{&OrderPlace};  // objects in creation order
  uint64_t nextSerial_ = 1;
  std::vector<ObjRef> pendingDestroy_;
  std::vector<SlotId> pendingComponentDestroy_;
  std::vector<DelayedDestroy> delayedDestroy_;
  std::vector<SceneInfo> scenes_;
  SceneId activeScene_ = 0;
  SceneId nextScene_ = 1;
  std::vector<PendingLoad> loads_;
  std::vector<std::shared_ptr<AsyncOperation>> unloads_;
  std::unordered_map<std::string, std::shared_ptr<const Template>> templates_;
  std::vector<std::unique_ptr<System>> systems_;
  std::array<std::vector<System*>, kSystemHooks> hooked_;  // per hook, the systems not yet found without it
  std::unordered_map<std::type_index, System*> systemIndex_;
  double fixedAccumulator_ = 0;
  Runtime* previous_ = nullptr;
};

}  // namespace engine
