/*
 * Passes the engine's component callbacks on to static hooks. The first component to wake claims
 * the instance pointer, and only that one forwards frames and fixed steps.
 */
#include "game/progress/sheduler.h"

#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"

namespace game::Core {

PINFOLD_COMPONENT(Sheduler);

Sheduler* Sheduler::Init() {
  engine::Runtime* rt = engine::Runtime::Current();
  if (!rt) return nullptr;
  engine::SceneObject* o = rt->CreateObject("Sheduler");
  rt->DontDestroyOnLoad(o);
  o->AddComponent<Sheduler>();
  // Awake sets this pointer, so the hub returned can be an older one than the component just
  // added.
  return instance;
}

void Sheduler::ApplicationQuit() { OnGameQuit.Fire(); }

void Sheduler::Awake() {
  // One hub: a second scheduler would raise every event twice a frame.
  if (instance && instance != this) {
    engine::Runtime::Current()->Destroy(static_cast<engine::Component*>(this));
    return;
  }
  instance = this;
  IsGameStarted = true;
  OnGameStart.Fire();
}

void Sheduler::Update() {
  if (instance == this) OnUpdate.Fire();
}
void Sheduler::FixedUpdate() {
  if (instance == this) OnPhysicsStep.Fire();
}

void Sheduler::OnDestroy() {
  // A duplicate being destroyed must not clear the live hub.
  if (instance != this) return;
  instance = nullptr;
  if (!OnDestred.Empty()) OnDestred.Fire();
}

}  // namespace game::Core
