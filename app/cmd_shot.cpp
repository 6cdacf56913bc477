// `pinfold shot SCENE [--at SECONDS] [--lang NAME] [--input FILE] [--hint] --out FILE.png`:
// simulates the scene headless to the given time and renders one 540x960
// frame offscreen to a PNG, on a throw-away copy of the saved state. Exit
// status 1 (and no picture) when the scene does not load, a drawing of the
// frame fails or the file cannot be written whole.
#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include "app/command.h"
#include "app/scene_start.h"
#include "app/temp_folder.h"
#include "engine/base/log.h"
#include "engine/base/paths.h"
#include "engine/input/input_script.h"
#include "engine/input/input_system.h"
#include "game/core/game_controller.h"
#include "game/progress/game_managers.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_renderer.h"
#include "engine/scene/runtime.h"
#include "engine/store/store.h"
#include "game/progress/prefs.h"
#include "game/ui/localization_manager.h"

namespace {

struct ShotOptions {
  std::string scene;
  double at = 0;
  std::string lang;
  std::string input;
  bool hint = false;
  std::string out;
};

namespace fs = std::filesystem;

// A shot plays the game, which writes saved state (a win pays its gold), so
// it always plays on a throw-away copy in a folder of its own, removed
// afterwards. With --data-dir the copy starts from that folder's store: the
// shot shows the player's progress and never changes it.
class ShotData {
 public:
  bool Make(const std::string& given, std::string* error) {
    auto dir = app::MakeTempFolder("pinfold-shot", error);
    if (!dir) return false;
    dir_ = *dir;
    if (given.empty()) return true;
    fs::path from = fs::path(given) / "prefs.sqlite";
    std::error_code ec;
    if (!fs::exists(from, ec)) return true;  // nothing saved yet: a first start
    fs::path to = dir_ / "prefs.sqlite";
    if (engine::Store::Copy(from, to, error)) return true;
    // A file SQLite cannot read whole (damaged, foreign) is copied as it is, so
    // the shot meets it the way the game would.
    for (const char* suffix : {"", "-wal"}) {
      fs::path side = from.string() + suffix;
      if (fs::exists(side, ec) && !fs::copy_file(side, to.string() + suffix, fs::copy_options::overwrite_existing, ec)) {
        if (error) *error = "cannot copy the saved state " + side.string() + ": " + ec.message();
        return false;
      }
    }
    return true;
  }
  ~ShotData() {
    engine::Store::ClosePrefs();
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
  }
  const fs::path& dir() const { return dir_; }

 private:
  fs::path dir_;
};

// The index of a language by its name ("French"); -1 when it is not one of the fourteen.
int LanguageIndex(const std::string& name) {
  for (int i = 0; i < game::kLanguageCount; ++i)
    if (name == engine::EnumName(game::LocalizationManager::GetLanguage(i))) return i;
  return -1;
}

int RunShot(const ShotOptions& o, const app::GlobalOptions& global) {
  ShotData data;
  std::string error;
  if (!data.Make(global.dataDir, &error)) {
    std::cerr << "shot: cannot make a throw-away copy of the saved state: " << error << "\n";
    return 1;
  }
  app::GlobalOptions local = global;
  local.dataDir = data.dir().string();
  app::ApplyGlobalOptions(local, true);
  engine::Store::UsePrefsFile(data.dir() / "prefs.sqlite");
  if (!engine::Paths::IsSafeAssetName(o.scene)) {
    std::cerr << "shot: '" << o.scene << "' is not a scene name\n";
    return 2;
  }
  if (!(o.at >= 0) || !std::isfinite(o.at) || o.at > 3600) {
    std::cerr << "shot: --at must be between 0 and 3600 seconds\n";
    return 2;
  }
  int language = o.lang.empty() ? -1 : LanguageIndex(o.lang);
  if (!o.lang.empty() && language < 0) {
    std::cerr << "shot: '" << o.lang << "' is not a language (English, French, Japanese, ...)\n";
    return 2;
  }
  // The language manager reads the saved choice when it wakes.
  if (language >= 0) game::PrefsImpl::SetInt("GameLanguage", language);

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
  if (!app::StartScene(rt, o.scene, &error)) {
    std::cerr << "shot: " << error << "\n";
    return 1;
  }
  // The level plays its hint run, as after a rewarded hint.
  if (o.hint) {
    if (game::GameManagers* gm = game::GameManagers::Instance()) {
      gm->SetIsGameHint(true);
    } else if (game::GameController* gc = game::GameController::Instance()) {
      gc->IsTestLevelHint = true;
    }
  }
  // A manager that was already awake (or kept another choice) switches now.
  if (language >= 0)
    if (auto* lm = game::LocalizationManager::instance; lm && lm->language != game::LocalizationManager::GetLanguage(language))
      lm->ChooseLanguage(o.lang);
  std::unique_ptr<engine::InputPlayer> player;
  if (script) player = std::make_unique<engine::InputPlayer>(engine::InputSystem::Of(rt), std::move(*script));
  // At least one frame, so every component has started.
  int frames = std::max(1, static_cast<int>(std::lround(o.at / engine::Runtime::kHeadlessFrame)));
  rt.RunFrames(frames);
  // A few frames of the same moment: the art caches make at most a handful of turned and
  // resized copies per frame, and the saved frame should show all of them finished.
  for (int i = 0; i < 12; ++i) render->RenderFrame();
  if (int failed = render->lastFailedDraws()) {
    std::cerr << "shot: " << failed << (failed == 1 ? " drawing" : " drawings")
              << " of the frame failed (see the log above); no picture written\n";
    return 1;
  }
  if (!target->SavePng(o.out, &error)) {
    std::cerr << "shot: " << error << "\n";
    return 1;
  }
  std::cout << o.out << "\n";
  return 0;
}

}  // namespace

PINFOLD_COMMAND("shot",
                "render a scene at a time to a PNG without a display; plays on a throw-away copy of the saved "
                "state (of --data-dir when given), which it never changes",
                [](CLI::App& sub, const app::GlobalOptions& global) -> std::function<int()> {
                  // --data-dir and the other global options may come after the command too.
                  sub.fallthrough();
                  auto o = std::make_shared<ShotOptions>();
                  sub.add_option("scene", o->scene, "scene name (assets/scenes/NAME.json)")->required();
                  sub.add_option("--at", o->at, "seconds of simulated time before the frame (default 0)");
                  sub.add_option("--lang", o->lang, "language of the texts");
                  sub.add_option("--input", o->input, "timed taps and drags to replay");
                  sub.add_flag("--hint", o->hint, "a level plays its hint run (its pins pulled as the hint pulls them)");
                  sub.add_option("--out", o->out, "PNG file to write")->required();
                  return [o, &global] { return RunShot(*o, global); };
                });
