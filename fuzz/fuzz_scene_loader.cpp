// The scene-file loader with the engine's physics and input components: any
// bytes must give a loaded scene or an error, never a crash or a hang. A scene
// that loads is also stepped for a few frames, so fuzzed physics data (sizes,
// scales, masks, joints) runs through the world as well.
#include <cstdint>
#include <string>

#include "engine/base/log.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_system.h"
#include "engine/scene/runtime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::Log::SetSilent(true);
    return true;
  }();
  (void)quiet;
  std::string text(reinterpret_cast<const char*>(data), size);
  engine::Runtime rt;
  std::string error;
  if (rt.LoadSceneFromJson("Fuzz", text, engine::LoadSceneMode::Single, &error)) {
    if (rt.LiveObjects().size() <= 200) {
      engine::InputSystem::Of(rt).PushWorld(engine::PointerPhase::Down, {0, 0});
      rt.RunFrames(3);
    }
  } else if (error.empty()) {
    __builtin_trap();  // a failure must say why
  }
  return 0;
}
