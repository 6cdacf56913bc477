// `pinfold shot SCENE [--at SECONDS] [--lang NAME] [--input FILE] [--hint] [--frames N] --out FILE.png`:
// simulates the scene headless to the given time and renders one 540x960
// frame offscreen to a PNG, on a throw-away copy of the saved state. With
// --frames, N frames side by side in one picture, evenly spaced from the start
// of play to the moment the run is decided (a level's hint run, or its --input
// touches), or to --at. Exit status 1 (and no picture) when the scene does not
// load, a drawing of the frame fails or the file cannot be written whole.
#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>

#include <SDL.h>

#include "app/command.h"
#include "app/scene_start.h"
#include "app/temp_folder.h"
#include "engine/base/log.h"
#include "engine/base/paths.h"
#include "engine/base/random.h"
#include "engine/input/input_script.h"
#include "engine/input/input_system.h"
#include "game/core/game_controller.h"
#include "game/core/level_base.h"
#include "game/core/level_run.h"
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
  bool atGiven = false;
  int frames = 0;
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

// The span a strip of frames covers, in seconds from the scene's first frame.
struct Span {
  double from = 0;
  double to = 0;
};

constexpr int kMaxFrames = 24;
// Frames are shrunk so the strip stays about this wide.
constexpr int kStripWidth = 2160;
constexpr int kGap = 6;

// Plays a level once, without drawing, on a throw-away saved state, to learn
// when play starts and when the run is decided; the shot then replays the
// same run and takes its frames.
std::optional<Span> ProbeLevel(const ShotOptions& o, const std::optional<engine::InputScript>& script,
                               const std::string& dataDir, std::string* error) {
  ShotData probe;
  if (!probe.Make(dataDir, error)) return std::nullopt;
  engine::Store::UsePrefsFile(probe.dir() / "prefs.sqlite");
  game::LevelRunOptions run;
  run.scene = o.scene;
  run.hint = o.hint;
  run.input = script;
  if (o.atGiven) run.timeLimit = o.at;
  game::LevelRunResult r = game::RunLevel(run);
  if (r.outcome == game::LevelOutcome::NotLoaded) {
    *error = r.error;
    return std::nullopt;
  }
  Span span;
  span.from = std::max(0.0, r.playStartedAt);
  span.to = o.atGiven ? o.at : r.decidedAt >= 0 ? r.decidedAt : r.elapsed;
  // a span that ends before play starts covers the scene from its first frame
  if (span.to <= span.from) span.from = 0;
  return span;
}

// The frames side by side on a dark ground, each shrunk by the same factor.
std::optional<engine::Image> Strip(const std::vector<engine::Image>& frames, std::string* error) {
  const int n = static_cast<int>(frames.size());
  const int w = frames.front().width, h = frames.front().height;
  const double scale = std::min(1.0, static_cast<double>(kStripWidth - (n - 1) * kGap) / (n * w));
  const int tw = std::max(1, static_cast<int>(std::lround(w * scale)));
  const int th = std::max(1, static_cast<int>(std::lround(h * scale)));
  engine::Image out;
  out.width = n * tw + (n - 1) * kGap;
  out.height = th;
  out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
  SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormatFrom(out.rgba.data(), out.width, out.height, 32, out.width * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
  if (!dst) {
    *error = std::string("cannot make the strip: ") + SDL_GetError();
    return std::nullopt;
  }
  SDL_FillRect(dst, nullptr, SDL_MapRGBA(dst->format, 40, 40, 46, 255));
  bool ok = true;
  for (int i = 0; i < n && ok; ++i) {
    const engine::Image& f = frames[i];
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(f.rgba.data()), f.width, f.height, 32,
                                                          f.width * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect to{i * (tw + kGap), 0, tw, th};
    ok = src && (scale == 1.0 ? SDL_BlitSurface(src, nullptr, dst, &to) : SDL_SoftStretchLinear(src, nullptr, dst, &to)) == 0;
    if (!ok) *error = std::string("cannot place frame ") + std::to_string(i + 1) + " in the strip: " + SDL_GetError();
    if (src) SDL_FreeSurface(src);
  }
  SDL_FreeSurface(dst);
  if (!ok) return std::nullopt;
  return out;
}

std::string Times(const std::vector<double>& times) {
  std::ostringstream o;
  o.setf(std::ios::fixed);
  o.precision(2);
  for (size_t i = 0; i < times.size(); ++i) o << (i ? ", " : "") << times[i];
  o << " s";
  return o.str();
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
  if (!engine::Paths::IsSafeAssetName(o.scene)) {
    std::cerr << "shot: '" << o.scene << "' is not a scene name\n";
    return 2;
  }
  if (!(o.at >= 0) || !std::isfinite(o.at) || o.at > game::kMostRunSeconds) {
    std::cerr << "shot: --at must be between 0 and " << game::kMostRunSeconds << " seconds\n";
    return 2;
  }
  const bool isLevel = game::LevelIndexOf(o.scene) >= 0;
  if (o.frames != 0) {
    if (o.frames < 2 || o.frames > kMaxFrames) {
      std::cerr << "shot: --frames must be between 2 and " << kMaxFrames << "\n";
      return 2;
    }
    if (!o.atGiven && !(isLevel && (o.hint || !o.input.empty()))) {
      std::cerr << "shot: --frames spans a level's run: give --hint or --input with a level scene, or --at SECONDS\n";
      return 2;
    }
  }
  int language = o.lang.empty() ? -1 : LanguageIndex(o.lang);
  if (!o.lang.empty() && language < 0) {
    std::cerr << "shot: '" << o.lang << "' is not a language (English, French, Japanese, ...)\n";
    return 2;
  }
  std::optional<engine::InputScript> script;
  if (!o.input.empty()) {
    script = engine::InputScript::Load(o.input, &error);
    if (script) error = game::RunLengthError(*script, o.input);
    if (!script || !error.empty()) {
      std::cerr << "shot: " << error << "\n";
      return 2;
    }
  }
  // The times of the frames: one at --at, or a strip over the run.
  std::vector<double> times;
  if (o.frames == 0) {
    times.push_back(o.at);
  } else {
    Span span{0, o.at};
    if (isLevel) {
      std::optional<Span> probed = ProbeLevel(o, script, global.dataDir, &error);
      if (!probed) {
        std::cerr << "shot: " << error << "\n";
        return 1;
      }
      span = *probed;
    }
    for (int i = 0; i < o.frames; ++i) times.push_back(span.from + (span.to - span.from) * i / (o.frames - 1));
  }

  engine::Store::UsePrefsFile(data.dir() / "prefs.sqlite");
  // The language manager reads the saved choice when it wakes.
  if (language >= 0) game::PrefsImpl::SetInt("GameLanguage", language);
  auto target = engine::OffscreenTarget::Open(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight, &error);
  if (!target) {
    std::cerr << "shot: " << error << "\n";
    return 1;
  }
  // The run `pinfold run` and `verify` play: the same seed, no hooks left over.
  engine::Random::Seed(1);
  game::GameController::ClearHooks();
  game::LevelBase::OnWinLevel.Clear();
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
  std::vector<engine::Image> shots;
  int ran = 0;
  for (double t : times) {
    // At least one frame, so every component has started.
    int frame = std::max(1, static_cast<int>(std::lround(t / engine::Runtime::kHeadlessFrame)));
    for (; ran < frame; ++ran) rt.Frame(engine::Runtime::kHeadlessFrame);
    if (player && !player->Error().empty()) {
      std::cerr << "shot: " << player->Error() << "\n";
      return 2;
    }
    // A few frames of the same moment: the art caches make at most a handful of turned and
    // resized copies per frame, and the saved frame should show all of them finished.
    for (int i = 0; i < 12; ++i) render->RenderFrame();
    if (int failed = render->lastFailedDraws()) {
      std::cerr << "shot: " << failed << (failed == 1 ? " drawing" : " drawings") << " of the frame at " << t
                << " s failed (see the log above); no picture written\n";
      return 1;
    }
    if (o.frames == 0) break;
    engine::Image img;
    if (!target->renderer().ReadFrame(img)) {
      std::cerr << "shot: cannot read the frame at " << t << " s: " << SDL_GetError() << "\n";
      return 1;
    }
    shots.push_back(std::move(img));
  }
  if (o.frames == 0) {
    if (!target->SavePng(o.out, &error)) {
      std::cerr << "shot: " << error << "\n";
      return 1;
    }
    std::cout << o.out << "\n";
    return 0;
  }
  std::optional<engine::Image> strip = Strip(shots, &error);
  if (!strip || !engine::SavePng(*strip, o.out, &error)) {
    std::cerr << "shot: " << error << "\n";
    return 1;
  }
  const int tileWidth = (strip->width - (o.frames - 1) * kGap) / o.frames;
  std::cout << o.out << ": " << o.frames << " frames of " << tileWidth << "x" << strip->height << " at " << Times(times)
            << "\n";
  return 0;
}

}  // namespace

PINFOLD_COMMAND("shot",
                "render a scene at a time to a PNG without a display; plays on a throw-away copy of the saved "
                "state (of --data-dir when given), which it never changes",
                [](CLI::App& sub, const app::GlobalOptions& global) -> std::function<int()> {
                  auto o = std::make_shared<ShotOptions>();
                  sub.add_option("scene", o->scene, "scene name (assets/scenes/NAME.json)")->required();
                  sub.add_option("--at", o->at, "seconds of simulated time before the frame (default 0); with --frames, where the strip ends")
                      ->each([o](const std::string&) { o->atGiven = true; });
                  sub.add_option("--lang", o->lang, "language of the texts");
                  sub.add_option("--input", o->input, "timed taps and drags to replay");
                  sub.add_flag("--hint", o->hint, "a level plays its hint run (its pins pulled as the hint pulls them)");
                  sub.add_option("--frames", o->frames,
                                 "N frames side by side, from the start of play to the end of the run (the hint run, or --input)");
                  sub.add_option("--out", o->out, "PNG file to write")->required();
                  return [o, &global] { return RunShot(*o, global); };
                });
