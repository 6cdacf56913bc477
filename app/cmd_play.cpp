// `pinfold play [SCENE] [--input FILE]`: opens the window and plays a scene
// with the real frame loop. Without a scene it starts at "Home". An input
// file's taps (screen coordinates by default) play into the window as if a
// player made them.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>

#include <SDL.h>

#include "app/command.h"
#include "app/scene_start.h"
#include "engine/base/log.h"
#include "engine/base/paths.h"
#include "engine/input/input_script.h"
#include "engine/input/input_system.h"
#include "engine/render/render_system.h"
#include "engine/render/window.h"
#include "engine/scene/runtime.h"
#include "engine/store/store.h"

namespace {

constexpr const char* kHomeScene = "Home";
constexpr const char* kWithoutDisplay =
    "play: without a display, look at a screen with `pinfold shot SCENE --out FILE.png`\n"
    "      or play a level headless with `pinfold run LEVEL` (see `pinfold --help`)\n";

// SDL's drivers that draw into memory only.
bool IsInvisible(const std::string& driver) { return driver == "offscreen" || driver == "dummy"; }
// The environment chose that driver on purpose (tests, screenshots).
bool AskedFor(const std::string& driver) {
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  return asked && driver == asked;
}
bool NoDisplay() {
  auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
  };
  return !set("DISPLAY") && !set("WAYLAND_DISPLAY");
}

int RunPlay(const std::string& sceneArg, const std::string& inputFile, const app::GlobalOptions& global, CLI::App* top) {
  app::ApplyGlobalOptions(global, false);
  std::string scene = sceneArg;
  if (scene.empty()) {
    if (!std::filesystem::exists(engine::Paths::Assets() / "scenes" / (std::string(kHomeScene) + ".json"))) {
      std::cout << top->help();
      return 0;
    }
    scene = kHomeScene;
  }
  if (!engine::Paths::IsSafeAssetName(scene)) {
    std::cerr << "play: '" << scene << "' is not a scene name\n";
    return 2;
  }
  // Without a display SDL falls back to a window nobody can see; unless that was asked for, say
  // so before any window is made.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
    const char* driver = SDL_GetCurrentVideoDriver();
    bool invisible = driver && IsInvisible(driver) && !AskedFor(driver);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (invisible) {
      std::cerr << "play: there is no display to open the window on (no DISPLAY or WAYLAND_DISPLAY)\n"
                << kWithoutDisplay;
      return 1;
    }
  }
  std::string error;
  std::optional<engine::InputScript> script;
  if (!inputFile.empty()) {
    script = engine::InputScript::Load(inputFile, &error);
    if (!script) {
      std::cerr << "play: " << error << "\n";
      return 2;
    }
  }
  auto window = engine::Window::Open(engine::WindowOptions{}, &error);
  if (!window) {
    std::cerr << "play: " << error << "\n";
    if (NoDisplay()) std::cerr << kWithoutDisplay;
    return 1;
  }
  engine::Runtime rt;
  rt.headless = false;
  rt.AddSystem(std::make_unique<engine::RenderSystem>(rt, window->renderer()));
  engine::InstallCameraConversions(rt);
  // The mouse is pointer 0; fingers are numbered from 0 as well (a phone has no mouse).
  engine::InputSystem& input = engine::InputSystem::Of(rt);
  engine::SetPointerSink([&input](const engine::WindowPointer& p) {
    auto phase = p.phase == engine::WindowPointer::Phase::Down ? engine::PointerPhase::Down
                 : p.phase == engine::WindowPointer::Phase::Up ? engine::PointerPhase::Up
                                                               : engine::PointerPhase::Move;
    input.Push(phase, p.screen, p.pointerId < 0 ? 0 : p.pointerId);
  });
  // Keys reach the game by name: Escape backs out of dialogs, Tab and Enter pull pins.
  engine::SetKeySink([&input](const std::string& key) { input.PushKey(key); });
  if (!app::StartScene(rt, scene, &error)) {
    std::cerr << "play: " << error << "\n";
    return 1;
  }
  std::unique_ptr<engine::InputPlayer> player;
  if (script) player = std::make_unique<engine::InputPlayer>(input, std::move(*script));
  window->Run(rt);
  engine::SetPointerSink(nullptr);
  engine::SetKeySink(nullptr);
  if (player && !player->Error().empty()) {
    std::cerr << "play: " << player->Error() << "\n";
    return 2;
  }
  // the player was told in the game; the exit status tells scripts
  if (const std::string& problem = engine::Store::PrefsProblem(); !problem.empty()) {
    std::cerr << "play: progress was not saved: " << problem << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

PINFOLD_COMMAND("play", "play a scene in a window (default: Home)",
                [](CLI::App& sub, const app::GlobalOptions& global) -> std::function<int()> {
                  auto scene = std::make_shared<std::string>();
                  sub.add_option("scene", *scene, "scene name (assets/scenes/NAME.json)");
                  auto input = std::make_shared<std::string>();
                  sub.add_option("--input", *input, "timed taps, drags and releases (JSON, screen coordinates unless it says)");
                  CLI::App* top = &sub;
                  while (top->get_parent()) top = top->get_parent();
                  return [scene, input, &global, top] { return RunPlay(*scene, *input, global, top); };
                });
