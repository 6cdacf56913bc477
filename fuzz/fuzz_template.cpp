// Template files: any bytes as a template give an instance or an error naming
// the file; an instance lives a few frames and is destroyed.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/log.h"
#include "engine/base/paths.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_system.h"
#include "engine/scene/runtime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path dir = [] {
    engine::Log::SetSilent(true);
    auto d = std::filesystem::temp_directory_path() / ("pinfold-fuzz-templates-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d / "templates");
    engine::Paths::SetAssets(d);
    return d;
  }();
  std::ofstream(dir / "templates" / "Fuzz.json", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  engine::Runtime rt;
  std::string error;
  if (!rt.FindTemplate("Fuzz", &error)) {
    if (error.find("templates/Fuzz.json") == std::string::npos) __builtin_trap();
    return 0;
  }
  engine::SceneObject* o = rt.Instantiate("Fuzz", {0, 0, 0});
  if (o && rt.LiveObjects().size() <= 200) {
    engine::InputSystem::Of(rt).PushWorld(engine::PointerPhase::Down, {0, 0});
    rt.RunFrames(3);
  }
  if (o) rt.Destroy(o);
  rt.RunFrames(1);
  return 0;
}
