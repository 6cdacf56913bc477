// A level of 300 liquid pieces: two pools of the game's own water pieces in a
// tank, held by pin bars that are pulled away after half a second, pouring
// into a basin below. Measures our whole frame (fixed steps, contact
// delivery to the pieces' components) against the same bodies stepped in a
// bare b2World, and prints the ratio against the physics goal; then the cost
// of building the drawn body of those 300 pieces, and a frame in which
// water meets lava and converts piece by piece. Then pours of 100 to 3,000
// pieces, ours against a b2World as Box2D makes it (every setting at its
// default), with our own cost (the frame less our time inside the step) per
// piece as the pour grows.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench/bare_world.h"
#include "bench/bench_pin.h"
#include "bench/best_reporter.h"
#include "bench/step_probe.h"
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

// A pour of `pieces` water pieces: pools of at most 1,000 side by side, each
// on its pin bar, over a tank whose floor lies 6 units under the pins. The
// tank grows with the pour so the pile stays about as deep. Its walls are a
// line of edges, or with `boxes` three boxes.
std::string PourText(int pieces, bool boxes) {
  const int pools = (pieces + 999) / 1000;
  const int each = pieces / pools;
  const int cols = static_cast<int>(std::ceil(std::sqrt(each * 2.0)));
  const int rows = (each + cols - 1) / cols;
  const double w = cols * 0.2 + 0.1, h = rows * 0.2;
  const double half = pools * w / 2;
  std::string o = R"({"objects": [)";
  if (boxes) {
    // walls and a floor of boxes half a unit thick, as the levels build theirs
    auto box = [&](const char* name, double x, double y, double sx, double sy) {
      o += R"({"name": ")" + std::string(name) + R"(", "layer": 8, "position": [)" + Num(x) + ", " + Num(y) +
           R"(], "components": [{"type": "BoxCollider2D", "size": [)" + Num(sx) + ", " + Num(sy) + "]}]},";
    };
    box("floor", 0, -6.25, 2 * half + 1, 0.5);
    box("left", -half - 0.25, h / 2 - 2, 0.5, h + 8);
    box("right", half + 0.25, h / 2 - 2, 0.5, h + 8);
  } else {
    // one line of edges, as Box2D's own examples lay their ground
    o += R"({"name": "tank", "layer": 8, "components": [{"type": "EdgeCollider2D", "points": [[)" + Num(-half) + ", " +
         Num(h + 2) + "], [" + Num(-half) + ", -6], [" + Num(half) + ", -6], [" + Num(half) + ", " + Num(h + 2) + "]]}]},";
  }
  for (int i = 0; i < pools; ++i) {
    double x = -half + w * (i + 0.5);
    o += R"({"name": "pin)" + std::to_string(i) + R"(", "layer": 14, "position": [)" + Num(x) +
         R"(, 0], "components": [{"type": "BoxCollider2D", "size": [)" + Num(w) +
         R"(, 0.2]}, {"type": "BenchPin"}]},)";
    o += R"({"name": "pool)" + std::to_string(i) + R"(", "template": "Water", "position": [)" + Num(x) + ", " +
         Num(0.15 + h / 2) + R"(], "components": [{"type": "LiquidPool", "size": [)" + Num(cols * 0.2) + ", " + Num(h) +
         "], \"count\": " + std::to_string(each) + "}]},";
  }
  o.pop_back();
  return o + "]}";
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

// The pour at state.range(0) pieces, run for kPourFrames; our whole frame.
constexpr int kPourFrames = 150;  // 2.5 s: the pour lands and the pile settles

// state.range(0) pieces; state.range(1) 1 for the tank of boxes.
std::unique_ptr<Runtime> LoadPour(int pieces, benchmark::State& state) {
  auto rt = std::make_unique<Runtime>();
  PhysicsSystem::Of(*rt).SetMaxColliders(static_cast<size_t>(pieces) + 16);
  std::string error;
  if (!rt->LoadSceneFromJson("PourBench", PourText(pieces, state.range(1) != 0), LoadSceneMode::Single, &error)) state.SkipWithError(error.c_str());
  return rt;
}

// The best (least) times of each pour, over its repetitions.
struct PourTimes {
  double ours = 0, oursStep = 0, bare = 0;
  size_t pairs = 0;  // touching pairs at the end of our pour
};
std::map<int, PourTimes> gPours;

void KeepLeast(double& slot, double v) {
  if (slot == 0 || v < slot) slot = v;
}

void BM_PourOurs(benchmark::State& state) {
  SetUp();
  const int pieces = static_cast<int>(state.range(0));
  const int key = pieces * 2 + static_cast<int>(state.range(1));
  size_t made = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto rt = LoadPour(pieces, state);
    made = LiquidBlob::Group("water").size();
    benchsupport::StepTimes step;
    benchsupport::StepProbe::Install(*rt, step);
    state.ResumeTiming();
    auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < kPourFrames; ++f) rt->Frame(kFrame);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.PauseTiming();
    PourTimes& t = gPours[key];
    if (t.ours == 0 || seconds < t.ours) {
      t.ours = seconds;
      t.oursStep = step.seconds;
    }
    t.pairs = rt->GetSystem<PhysicsSystem>()->TouchingPairCount();
    rt.reset();
    state.ResumeTiming();
  }
  state.counters["pieces"] = static_cast<double>(made);
}

// The same pour in a b2World as Box2D makes it: every setting at its default.
void BM_PourBare(benchmark::State& state) {
  SetUp();
  const int pieces = static_cast<int>(state.range(0));
  const int key = pieces * 2 + static_cast<int>(state.range(1));
  for (auto _ : state) {
    state.PauseTiming();
    auto rt = LoadPour(pieces, state);
    for (Rigidbody2D* rb : rt->FindObjectsOfType<Rigidbody2D>()) (void)rb->Mass();
    BareWorld bare(rt->GetSystem<PhysicsSystem>()->World());
    state.ResumeTiming();
    auto start = std::chrono::steady_clock::now();
    bare.Run(kPourFrames);
    KeepLeast(gPours[key].bare, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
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
// pieces, and 1 for the tank of boxes
#define POURS ArgsProduct({{100, 300, 1000, 3000}, {0}})->Args({1000, 1})->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)
BENCHMARK(BM_PourBare)->POURS;
BENCHMARK(BM_PourOurs)->POURS;
BENCHMARK(BM_DrawnBody)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(3);
BENCHMARK(BM_WaterOntoLava)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(3);

// The pours against the bare world, and our own cost (the frame less the
// time inside our b2World::Step) per piece as the pour grows.
void ReportPours() {
  if (gPours.empty()) return;
  std::printf("pours (%d frames of 1/60 s; bare: a b2World with Box2D's defaults, the same bodies):\n", kPourFrames);
  double firstPerPiece = 0, worstGrowth = 0;
  for (const auto& [key, t] : gPours) {
    if (t.ours <= 0 || t.bare <= 0) continue;
    const int pieces = key / 2;
    const bool boxes = key % 2;
    double own = (t.ours - t.oursStep) / kPourFrames * 1e6;  // microseconds per frame
    double perPiece = own / pieces;
    if (!boxes) {
      if (firstPerPiece == 0) firstPerPiece = perPiece;
      worstGrowth = std::max(worstGrowth, perPiece / firstPerPiece);
    }
    std::printf("  %5d pieces, tank of %s: ours %.3f ms, bare %.3f ms a frame, ours / bare %.3f; our own cost %.1f us a "
                "frame, %.3f us a piece (%.1f touching pairs a piece at the end)\n",
                pieces, boxes ? "boxes" : "edges", t.ours / kPourFrames * 1e3, t.bare / kPourFrames * 1e3, t.ours / t.bare,
                own, perPiece, static_cast<double>(t.pairs) / pieces);
  }
  if (auto it = gPours.find(2000); it != gPours.end() && it->second.bare > 0) {
    double r = it->second.ours / it->second.bare;
    std::printf("1000-piece pour, our frame / bare default b2World: %.3f (goal: at most 0.50) %s\n", r,
                r <= 0.5 ? "holds" : "MISSED");
  }
  if (worstGrowth > 0)
    std::printf("our own cost per piece, the most of any pour over the 100-piece pour's: %.2f (goal: at most 1.50, "
                "no faster than the pieces) %s\n",
                worstGrowth, worstGrowth <= 1.5 ? "holds" : "MISSED");
}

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
  ReportPours();
  benchmark::Shutdown();
  return 0;
}
