#include "game/progress/sheduler.h"

#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"

namespace game::Core {

PINFOLD_COMPONENT(Sheduler);

Sheduler* Sheduler::Init() {
  engine::Runtime* rt = engine::Runtime::Current();
  if (!rt) return nullptr;
  engine::SceneObject* o = rt->CreateObject("Sheduler");
  instance = o->AddComponent<Sheduler>();
  rt->DontDestroyOnLoad(o);
  return instance;
}

void Sheduler::ApplicationQuit() { OnGameQuit.Fire(); }

void Sheduler::Awake() {
  IsGameStarted = true;
  OnGameStart.Fire();
}

void Sheduler::Update() { OnUpdate.Fire(); }
void Sheduler::FixedUpdate() { OnPhysicsStep.Fire(); }

void Sheduler::OnDestroy() {
  if (instance == this) instance = nullptr;
  if (!OnDestred.Empty()) OnDestred.Fire();
}

}  // namespace game::Core
