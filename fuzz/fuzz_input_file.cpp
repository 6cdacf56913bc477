// Input files: any bytes give a script or an error naming the file; a script
// that parses plays into a small scene for its first seconds without harm.
#include <cstdint>
#include <string>

#include "engine/base/log.h"
#include "engine/input/input_script.h"
#include "engine/input/input_system.h"
#include "engine/scene/runtime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::Log::SetSilent(true);
    return true;
  }();
  (void)quiet;
  std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto script = engine::InputScript::Parse(text, "input/fuzz.json", &error);
  if (!script) {
    if (error.find("input/fuzz.json") == std::string::npos) __builtin_trap();
    return 0;
  }
  if (!(script->Duration() >= 0)) __builtin_trap();
  engine::Runtime rt;
  std::string loadError;
  if (!rt.LoadSceneFromJson("Touch", R"({"objects": [{"name": "pin", "components": [
      {"type": "BoxCollider2D", "size": [2, 0.3]}]}]})", engine::LoadSceneMode::Single, &loadError))
    __builtin_trap();
  engine::InputPlayer player(engine::InputSystem::Of(rt), *script);
  rt.RunFor(std::min(script->Duration(), 3.0) + 0.1);
  return 0;
}
