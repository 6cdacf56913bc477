// `pinfold shot SCENE [--at SECONDS] [--lang NAME] [--input FILE] --out FILE.png`:
// simulates the scene headless to the given time and renders one 540x960
// frame offscreen to a PNG.
#include <cmath>
#include <iostream>
#include <memory>
#include <optional>

#include "app/command.h"
#include "engine/base/log.h"
#include "engine/base/paths.h"
#include "engine/input/input_script.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_renderer.h"
#include "engine/scene/runtime.h"

namespace {

struct ShotOptions {
  std::string scene;
  double at = 0;
  std::string lang;
  std::string input;
  std::string out;
};

int RunShot(const ShotOptions& o, const app::GlobalOptions& global) {
  app::ApplyGlobalOptions(global, true);
  if (!engine::Paths::IsSafeAssetName(o.scene)) {
    std::cerr << "shot: '" << o.scene << "' is not a scene name\n";
    return 2;
  }
  if (!(o.at >= 0) || !std::isfinite(o.at) || o.at > 3600) {
    std::cerr << "shot: --at must be between 0 and 3600 seconds\n";
    return 2;
  }
  // TODO(localisation): apply --lang once the language layer exists.
  if (!o.lang.empty()) engine::Log::Warn("shot: --lang is not applied yet: " + o.lang);

  std::string error;
  std::optional<engine::InputScript> script;
  if (!o.input.empty()) {
    script = engine::InputScript::Load(o.input, &error);
    if (!script) {
      std::cerr << "shot: " << error << "\n";
      return 2;
    }
  }
  auto target = engine::OffscreenTarget::Open(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight, &error);
  if (!target) {
    std::cerr << "shot: " << error << "\n";
    return 1;
  }
  engine::Runtime rt;
  rt.headless = true;
  auto* render = rt.AddSystem(std::make_unique<engine::RenderSystem>(rt, target->renderer()));
  engine::InstallCameraConversions(rt);
  if (!rt.LoadScene(o.scene)) {
    std::cerr << "shot: cannot load scene '" << o.scene << "' (see the log above)\n";
    return 1;
  }
  std::unique_ptr<engine::InputPlayer> player;
  if (script) player = std::make_unique<engine::InputPlayer>(engine::InputSystem::Of(rt), std::move(*script));
  // At least one frame, so every component has started.
  int frames = std::max(1, static_cast<int>(std::lround(o.at / engine::Runtime::kHeadlessFrame)));
  rt.RunFrames(frames);
  render->RenderFrame();
  if (!target->SavePng(o.out, &error)) {
    std::cerr << "shot: " << error << "\n";
    return 1;
  }
  std::cout << o.out << "\n";
  return 0;
}

}  // namespace

PINFOLD_COMMAND("shot", "render a scene at a time to a PNG without a display",
                [](CLI::App& sub, const app::GlobalOptions& global) -> std::function<int()> {
                  auto o = std::make_shared<ShotOptions>();
                  sub.add_option("scene", o->scene, "scene name (assets/scenes/NAME.json)")->required();
                  sub.add_option("--at", o->at, "seconds of simulated time before the frame (default 0)");
                  sub.add_option("--lang", o->lang, "language of the texts");
                  sub.add_option("--input", o->input, "timed taps and drags to replay");
                  sub.add_option("--out", o->out, "PNG file to write")->required();
                  return [o, &global] { return RunShot(*o, global); };
                });
