// A level of 300 liquid pieces: two pools of the game's own water pieces in a
// tank, held by pin bars that are pulled away after half a second, pouring
// into a basin below. Measures our whole frame (fixed steps, contact
// delivery to the pieces' components) against the same bodies stepped in a
// bare b2World, and prints the ratio against the physics goal; then the cost
// of building the drawn body of those 300 pieces, and a frame in which
// water meets lava and converts piece by piece.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bare_world.h"
#include "bench/bench_pin.h"
#include "bench/best_reporter.h"
#include "engine/base/log.h"
#include "engine/base/paths.h"
#include "engine/physics/physics_system.h"
#include "engine/render/liquid_blob.h"
#include "engine/render/liquid_surface.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"

using namespace engine;

namespace {

constexpr int kFramesPerEpisode = 120;  // 2 s of game time
constexpr double kFrame = 1.0 / 60.0;

std::string Num(double v) { return std::to_string(v); }

// Two pools of 150 pieces (15 by 10 at 0.2) on pins, a tank around them and a basin below.
std::string SceneText(const char* lowerPool) {
  std::string o = R"({"objects": [)";
  auto add = [&](const std::string& s) { o += s + ","; };
  add(R"({"name": "tank", "layer": 8, "components": [{"type": "EdgeCollider2D", "points": [[-3.1, 6], [-3.1, -5], [3.1, -5], [3.1, 6]]}]})");
  for (int i = 0; i < 2; ++i) {
    double x = i ? 1.55 : -1.55;
    add(R"({"name": "pin)" + std::to_string(i) + R"(", "layer": 14, "position": [)" + Num(x) +
        R"(, 2], "components": [{"type": "BoxCollider2D", "size": [3.1, 0.2]}, {"type": "BenchPin"}]})");
    add(R"({"name": "pool)" + std::to_string(i) + R"(", "template": "Water", "position": [)" + Num(x) +
        R"(, 3.1], "components": [{"type": "LiquidPool", "size": [3.0, 1.9], "count": 150}]})");
  }
  if (lowerPool) add(R"({"name": "hot", "template": ")" + std::string(lowerPool) +
                     R"(", "position": [0, -4.5], "components": [{"type": "LiquidPool", "size": [6, 0.8]}]})");
  o.pop_back();
  return o + "]}";
}

std::unique_ptr<Runtime> Load(const std::string& text, benchmark::State& state) {
  auto rt = std::make_unique<Runtime>();
  std::string error;
  if (!rt->LoadSceneFromJson("LiquidBench", text, LoadSceneMode::Single, &error)) state.SkipWithError(error.c_str());
  return rt;
}

// Our world copied bare; the pin bars are pulled at 0.5 s as in ours.
struct BareWorld {
  std::unique_ptr<b2World> world;
  std::vector<b2Body*> pins;
  explicit BareWorld(b2World& src) {
    benchsupport::BareCopy copy = benchsupport::CopyWorld(src);
    world = std::move(copy.world);
    for (b2Body* c : copy.bodies)
      if (benchsupport::IsPinBar(c)) pins.push_back(c);
  }
  void Run(int frames) {
    benchsupport::RunBareFrames(*world, pins, frames, [](double) {});
  }
};

void SetUp() {
  Log::SetQuiet(true);
  Paths::SetAssets(std::filesystem::path(PINFOLD_SOURCE_DIR) / "assets");
}

void BM_OurFrame(benchmark::State& state) {
  SetUp();
  const std::string text = SceneText(nullptr);
  size_t pieces = 0, pairs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto rt = Load(text, state);
    pieces = LiquidBlob::Group("water").size();
    state.ResumeTiming();
    for (int f = 0; f < kFramesPerEpisode; ++f) rt->Frame(kFrame);
    state.PauseTiming();
    pairs = rt->GetSystem<PhysicsSystem>()->TouchingPairCount();
    rt.reset();
    state.ResumeTiming();
  }
  state.counters["pieces"] = static_cast<double>(pieces);
  state.counters["touching_pairs_at_end"] = static_cast<double>(pairs);
}

void BM_BareWorld(benchmark::State& state) {
  SetUp();
  const std::string text = SceneText(nullptr);
  for (auto _ : state) {
    state.PauseTiming();
    auto rt = Load(text, state);
    for (Rigidbody2D* rb : rt->FindObjectsOfType<Rigidbody2D>()) (void)rb->Mass();
    BareWorld bare(rt->GetSystem<PhysicsSystem>()->World());
    state.ResumeTiming();
    bare.Run(kFramesPerEpisode);
    state.PauseTiming();
    rt.reset();
    state.ResumeTiming();
  }
}

// The drawn body of the 300 pieces once they have poured: one build per frame drawn.
void BM_DrawnBody(benchmark::State& state) {
  SetUp();
  auto rt = Load(SceneText(nullptr), state);
  for (int f = 0; f < kFramesPerEpisode; ++f) rt->Frame(kFrame);
  size_t triangles = 0;
  for (auto _ : state) {
    const LiquidSurface* s = LiquidBlob::BuildGroup("water", {-3.5f, -6}, {3.5f, 6});
    triangles = s ? s->Triangles().size() / 3 : 0;
    benchmark::DoNotOptimize(triangles);
  }
  state.counters["triangles"] = static_cast<double>(triangles);
}

// Water poured onto a floor of lava: conversions, spawns and destroys in the frame.
void BM_WaterOntoLava(benchmark::State& state) {
  SetUp();
  const std::string text = SceneText("Lava");
  int stones = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto rt = Load(text, state);
    state.ResumeTiming();
    for (int f = 0; f < kFramesPerEpisode; ++f) rt->Frame(kFrame);
    state.PauseTiming();
    stones = static_cast<int>(LiquidBlob::Group("lavastone").size());
    rt.reset();
    state.ResumeTiming();
  }
  state.counters["stones_at_end"] = stones;
}

BENCHMARK(BM_BareWorld)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(3);
BENCHMARK(BM_OurFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(3);
BENCHMARK(BM_DrawnBody)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(3);
BENCHMARK(BM_WaterOntoLava)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(3);

}  // namespace

PINFOLD_COMPONENT(benchsupport::BenchPin);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchsupport::BestReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  double ours = reporter.Best("BM_OurFrame"), bare = reporter.Best("BM_BareWorld");
  double drawn = reporter.Best("BM_DrawnBody"), lava = reporter.Best("BM_WaterOntoLava");
  if (ours > 0 && bare > 0) {
    std::printf("300 pieces, whole frame / bare b2World step: %.3f (goal: at most 1.15)\n", ours / bare);
    std::printf("300 pieces, frame: %.3f ms of simulation per 1/60 s frame\n", ours / kFramesPerEpisode);
  }
  if (drawn > 0) std::printf("drawn body of 300 pieces: %.3f ms per frame drawn\n", drawn);
  if (lava > 0) std::printf("water onto lava, frame: %.3f ms per 1/60 s frame\n", lava / kFramesPerEpisode);
  benchmark::Shutdown();
  return 0;
}
