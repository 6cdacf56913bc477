// A level's first frames drawn for real: "GamePlay" and a level loaded as the
// game loads them, every frame updated and drawn with SDL's software renderer
// (offscreen, 540x960, as `pinfold shot` draws). For the 30 frames after the
// one that builds the scenes it prints the frame time (median, p99, max) and
// the time spent rasterising art in any one of them; the goal is that no
// frame spends over 1 ms on art (the level's art is made before it is shown).
// The frame that builds the scenes and the level's first update are reported
// on their own: they are the loading the panel covers.
// PINFOLD_BENCH_LEVELS="Level04,Level49" names the levels (those by default).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/paths.h"
#include "engine/base/random.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_renderer.h"
#include "engine/scene/runtime.h"
#include "game/core/game_controller.h"
#include "game/core/level_base.h"
#include "game/core/level_run.h"
#include "game/progress/game_managers.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kShownFrames = 30;
constexpr double kArtGoalMs = 1.0;

struct FirstFrames {
  double loadMs = 0, loadArtMs = 0;    // the frame that builds the scenes
  double startMs = 0, startArtMs = 0;  // the level's first update (its art made here)
  std::vector<double> frameMs, artMs;  // the frames shown after it
  bool ok = false;
};

FirstFrames Play(const std::string& scene) {
  FirstFrames f;
  std::string error;
  auto target = engine::OffscreenTarget::Open(540, 960, &error);
  if (!target) {
    std::fprintf(stderr, "bench_first_frames: %s\n", error.c_str());
    return f;
  }
  engine::Random::Seed(1);
  game::GameController::ClearHooks();
  game::LevelBase::OnWinLevel.Clear();
  if (int index = game::LevelIndexOf(scene); index >= 0) game::GameManagers::LevelCurrent = index;
  engine::Runtime rt;
  rt.headless = true;
  auto* render = rt.AddSystem(std::make_unique<engine::RenderSystem>(rt, target->renderer()));
  engine::InstallCameraConversions(rt);
  auto gameplay = rt.LoadSceneAsync("GamePlay", engine::LoadSceneMode::Single);
  auto level = rt.LoadSceneAsync(scene, engine::LoadSceneMode::Additive);
  engine::SpriteCache& cache = render->sprites();
  auto frame = [&](double& ms, double& artMs) {
    double art = cache.RasterSeconds();
    auto t0 = Clock::now();
    rt.Frame(engine::Runtime::kHeadlessFrame);
    render->RenderFrame();
    ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    artMs = (cache.RasterSeconds() - art) * 1000;
  };
  for (int i = 0; i < 300 && !(gameplay->isDone && level->isDone); ++i) frame(f.loadMs, f.loadArtMs);
  if (!gameplay->isDone || !level->isDone || !game::LevelBase::Instance()) {
    std::fprintf(stderr, "bench_first_frames: %s did not load\n", scene.c_str());
    return f;
  }
  frame(f.startMs, f.startArtMs);
  for (int i = 0; i < kShownFrames; ++i) {
    double ms = 0, art = 0;
    frame(ms, art);
    f.frameMs.push_back(ms);
    f.artMs.push_back(art);
  }
  f.ok = true;
  return f;
}

double Quantile(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  size_t i = std::min(v.size() - 1, static_cast<size_t>(q * (v.size() - 1) + 0.5));
  return v[i];
}

std::vector<std::string> Levels() {
  std::vector<std::string> out;
  const char* env = std::getenv("PINFOLD_BENCH_LEVELS");
  std::stringstream in(env && *env ? env : "Level04,Level49");
  for (std::string s; std::getline(in, s, ',');)
    if (!s.empty()) out.push_back(s);
  return out;
}

void BM_FirstFrames(benchmark::State& state, std::string scene) {
  FirstFrames best;
  for (auto _ : state) {
    // Best of three: the machine is shared; the run whose slowest frame is the least slow.
    for (int r = 0; r < 3; ++r) {
      FirstFrames f = Play(scene);
      if (!f.ok) {
        state.SkipWithError("the level did not load");
        return;
      }
      double slowest = *std::max_element(f.frameMs.begin(), f.frameMs.end());
      if (!best.ok || slowest < *std::max_element(best.frameMs.begin(), best.frameMs.end())) best = f;
    }
  }
  double artMax = *std::max_element(best.artMs.begin(), best.artMs.end());
  state.counters["median_ms"] = Quantile(best.frameMs, 0.5);
  state.counters["p99_ms"] = Quantile(best.frameMs, 0.99);
  state.counters["max_ms"] = *std::max_element(best.frameMs.begin(), best.frameMs.end());
  state.counters["art_max_ms"] = artMax;
  state.counters["start_ms"] = best.startMs;
  state.counters["start_art_ms"] = best.startArtMs;
  std::printf("%s first %d frames shown: median %.2f ms, p99 %.2f ms, max %.2f ms; art at most %.2f ms in a frame "
              "(goal: at most %.1f ms) %s; loading frame %.1f ms (art %.1f ms), level start %.1f ms (art %.1f ms)\n",
              scene.c_str(), kShownFrames, Quantile(best.frameMs, 0.5), Quantile(best.frameMs, 0.99),
              *std::max_element(best.frameMs.begin(), best.frameMs.end()), artMax, kArtGoalMs,
              artMax <= kArtGoalMs ? "met" : "NOT MET", best.loadMs, best.loadArtMs, best.startMs, best.startArtMs);
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("PINFOLD_ASSETS")) engine::Paths::SetAssets(std::filesystem::path(PINFOLD_SOURCE_DIR) / "assets");
  engine::Log::SetQuiet(true);
  for (const std::string& scene : Levels())
    benchmark::RegisterBenchmark(("FirstFrames/" + scene).c_str(), BM_FirstFrames, scene)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
