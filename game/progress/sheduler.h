#pragma once
// Sheduler: a static hub that lets plain objects (timers) hear the frame from
// one scene component: game start, every frame, every fixed step, quit, destroy.
#include "engine/scene/component.h"
#include "engine/scene/hook.h"

namespace game::Core {

class Sheduler : public engine::Component {
  PINFOLD_TYPE(Sheduler)

 public:
  static inline engine::Hook<> OnGameStart{"Sheduler.OnGameStart"};
  static inline engine::Hook<> OnGameQuit{"Sheduler.OnGameQuit"};
  static inline engine::Hook<> OnUpdate{"Sheduler.OnUpdate"};
  static inline engine::Hook<> OnPhysicsStep{"Sheduler.OnPhysicsStep"};
  static inline engine::Hook<> OnDestred{"Sheduler.OnDestred"};
  static inline bool IsGameStarted = false;
  // The live hub; a second scheduler removes itself.
  static inline Sheduler* instance = nullptr;

  // Creates a scheduler object that survives scene loads (the game manager
  // calls it at start when no scene carries one).
  static Sheduler* Init();
  // The application is quitting (the app's main loop calls it).
  static void ApplicationQuit();

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;
};

}  // namespace game::Core
