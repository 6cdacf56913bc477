// A busy level: 300 small liquid drops poured over 8 pin bars that are pulled
// away after half a second, 3 paddles moved by code, 3 falling stones and 4
// trigger buckets. Measures our whole frame (Runtime::Frame: fixed steps,
// transforms in and out, contact dispatch, component updates) against the
// same bodies stepped in a bare b2World, episode for episode, and prints the
// ratio and the simulated seconds per wall second.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "bench/bare_world.h"
#include "bench/bench_pin.h"
#include "bench/best_reporter.h"
#include "engine/base/log.h"
#include "engine/physics/physics_system.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"

using namespace engine;

namespace {

constexpr int kDrops = 300;
constexpr int kFramesPerEpisode = 120;  // 2 s of game time
constexpr double kFrame = 1.0 / 60.0;

// What a water drop carries: no update, but it takes part in contact delivery.
class BenchDrop : public Component {
  PINFOLD_TYPE(BenchDrop)
 public:
  int hits = 0;
  void OnCollisionEnter2D(const Collision2D&) override { ++hits; }
};

class BenchBucket : public Component {
  PINFOLD_TYPE(BenchBucket)
 public:
  int inside = 0;
  void OnTriggerEnter2D(Collider2D*) override { ++inside; }
  void OnTriggerExit2D(Collider2D*) override { --inside; }
};

// Moves its object by writing the transform, as game code does.
class BenchPaddle : public Component {
  PINFOLD_TYPE(BenchPaddle)
 public:
  float x0 = 0;
  void Start() override { x0 = transform().localPosition.x; }
  void Update() override {
    transform().localPosition.x = x0 + std::sin(static_cast<float>(Runtime::Current()->clock.time) * 3.f) * 0.8f;
  }
};

std::string Num(double v) { return std::to_string(v); }

std::string SceneText() {
  std::string o = R"({"objects": [)";
  auto add = [&](const std::string& s) { o += s + ","; };
  add(R"({"name": "box", "components": [{"type": "EdgeCollider2D", "points": [[-4, 12], [-4, -6], [4, -6], [4, 12]]}]})");
  for (int i = 0; i < 8; ++i) {
    double y = 6 - (i / 2) * 2.5, x = (i % 2) ? 1.6 : -1.6;
    add(R"({"name": "pin)" + std::to_string(i) + R"(", "position": [)" + Num(x) + ", " + Num(y) + R"(], "rotation": )" +
        Num(i % 2 ? -8 : 8) + R"(, "components": [{"type": "BoxCollider2D", "size": [3.6, 0.2]}, {"type": "BenchPin"}]})");
  }
  for (int i = 0; i < 4; ++i)
    add(R"({"name": "bucket)" + std::to_string(i) + R"(", "position": [)" + Num(-3 + i * 2) +
        R"(, -5], "components": [{"type": "BoxCollider2D", "size": [1.9, 2], "isTrigger": true}, {"type": "BenchBucket"}]})");
  for (int i = 0; i < 3; ++i)
    add(R"({"name": "paddle)" + std::to_string(i) + R"(", "position": [)" + Num(-2 + i * 2) +
        R"(, -2], "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic"}, {"type": "BoxCollider2D", "size": [1, 0.2]}, {"type": "BenchPaddle"}]})");
  for (int i = 0; i < 3; ++i)
    add(R"({"name": "stone)" + std::to_string(i) + R"(", "position": [)" + Num(-2 + i * 2) +
        R"(, 10], "components": [{"type": "Rigidbody2D", "mass": 3}, {"type": "BoxCollider2D", "size": [0.6, 0.6]}]})");
  for (int i = 0; i < kDrops; ++i) {
    double x = -3.5 + (i % 30) * 0.24, y = 7.2 + (i / 30) * 0.24;
    add(R"({"name": "drop", "position": [)" + Num(x) + ", " + Num(y) +
        R"(], "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.09}, {"type": "BenchDrop"}]})");
  }
  o.pop_back();
  return o + "]}";
}

// Our world copied bare; the paddles swing and the pin bars are pulled as in ours.
struct BareWorld {
  std::unique_ptr<b2World> world;
  std::vector<b2Body*> paddles, pins;
  std::vector<float> paddleX0;
  explicit BareWorld(b2World& src) {
    benchsupport::BareCopy copy = benchsupport::CopyWorld(src);
    world = std::move(copy.world);
    for (b2Body* c : copy.bodies) {
      if (c->GetType() == b2_kinematicBody) {
        paddles.push_back(c);
        paddleX0.push_back(c->GetPosition().x);
      }
      if (benchsupport::IsPinBar(c)) pins.push_back(c);
    }
  }
  // the paddles swing as BenchPaddle drives ours
  void Run(int frames) {
    benchsupport::RunBareFrames(*world, pins, frames, [this](double time) {
      for (size_t i = 0; i < paddles.size(); ++i) {
        float target = paddleX0[i] + std::sin(static_cast<float>(time) * 3.f) * 0.8f;
        paddles[i]->SetLinearVelocity(b2Vec2((target - paddles[i]->GetPosition().x) / 0.02f, 0));
      }
    });
  }
};

void BM_OurFrame(benchmark::State& state) {
  Log::SetQuiet(true);
  const std::string text = SceneText();
  size_t pairs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto rt = std::make_unique<Runtime>();
    std::string error;
    if (!rt->LoadSceneFromJson("Bench", text, LoadSceneMode::Single, &error)) state.SkipWithError(error.c_str());
    state.ResumeTiming();
    for (int f = 0; f < kFramesPerEpisode; ++f) rt->Frame(kFrame);
    state.PauseTiming();
    pairs = rt->GetSystem<PhysicsSystem>()->TouchingPairCount();
    rt.reset();
    state.ResumeTiming();
  }
  state.counters["touching_pairs_at_end"] = static_cast<double>(pairs);
  state.counters["sim_s_per_wall_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kFramesPerEpisode * kFrame, benchmark::Counter::kIsRate);
}

void BM_BareWorld(benchmark::State& state) {
  Log::SetQuiet(true);
  const std::string text = SceneText();
  for (auto _ : state) {
    state.PauseTiming();
    auto rt = std::make_unique<Runtime>();
    std::string error;
    rt->LoadSceneFromJson("Bench", text, LoadSceneMode::Single, &error);
    // masses applied, nothing moved
    for (Rigidbody2D* rb : rt->FindObjectsOfType<Rigidbody2D>()) (void)rb->Mass();
    BareWorld bare(rt->GetSystem<PhysicsSystem>()->World());
    state.ResumeTiming();
    bare.Run(kFramesPerEpisode);
    state.PauseTiming();
    rt.reset();
    state.ResumeTiming();
  }
  state.counters["sim_s_per_wall_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kFramesPerEpisode * kFrame, benchmark::Counter::kIsRate);
}

// repeated, and the best of each taken
BENCHMARK(BM_BareWorld)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(3);
BENCHMARK(BM_OurFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(3);

}  // namespace

PINFOLD_COMPONENT(BenchDrop);
PINFOLD_COMPONENT(BenchBucket);
PINFOLD_COMPONENT(BenchPaddle);
PINFOLD_COMPONENT(benchsupport::BenchPin);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchsupport::BestReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  double ours = reporter.Best("BM_OurFrame"), bare = reporter.Best("BM_BareWorld");
  if (ours > 0 && bare > 0) {
    std::printf("whole frame / bare b2World step: %.3f (goal: at most 1.15)\n", ours / bare);
    std::printf("simulated seconds per wall second: %.1f\n", kFramesPerEpisode * kFrame / (ours / 1000.0));
  }
  benchmark::Shutdown();
  return 0;
}
