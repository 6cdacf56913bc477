// The real frame: shipped levels loaded beside "GamePlay" as the game loads
// them, each playing its hint run to the end. Every frame (hero, enemies,
// level script, pins, skeletons, liquids, contacts) is timed, and so is the
// time Box2D spends inside b2World::Step (its own profile, read after every
// step). Prints, per level, our frame over the time inside the step, and our
// own cost per frame in microseconds (the frame less the step).
//
// The levels are chosen from every level the assets hold, by one untimed
// hint run each: the busiest liquid level (the most liquid pieces at once),
// the one with the most actors (then the most bodies), and the smallest (the
// fewest bodies). The two busy ones (liquid, actors) must keep our frame
// within 1.10 of the step; the small one, where the step is tiny, reports our
// own cost per frame against half of what it was before the frame was trimmed.
// PINFOLD_BENCH_LEVELS="Level00,Level07" measures the named levels instead.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bench/step_probe.h"
#include "engine/base/log.h"
#include "engine/base/paths.h"
#include "engine/physics/physics_system.h"
#include "engine/render/liquid_blob.h"
#include "engine/scene/runtime.h"
#include "engine/store/store.h"
#include "game/core/level_run.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Our own cost per frame of each level before the frame was trimmed (the
// contacts followed by their changes, the updates skipped that have none),
// measured on the development machine; the small picks must halve theirs.
const std::map<std::string, double> kUntrimmedOverheadUs = {
    {"Level00", 3.3}, {"Level01", 4.3}, {"Level02", 4.9}, {"Level03", 8.9}, {"Level04", 30.0}, {"Level05", 4.5},
    {"Level06", 5.0}, {"Level07", 5.3}, {"Level08", 4.6}, {"Level09", 4.1}, {"Level10", 4.4}, {"Level11", 5.3},
    {"Level12", 5.2}, {"Level13", 4.6}, {"Level14", 4.6}, {"Level15", 5.9}, {"Level16", 5.5}, {"Level17", 5.5},
    {"Level18", 13.5}, {"Level19", 4.9}, {"Level20", 6.8}, {"Level21", 22.1}, {"Level22", 7.5},
    {"Level23", 6.1}, {"Level24", 4.9}, {"Level25", 6.6}, {"Level26", 4.9}, {"Level27", 5.6}, {"Level28", 4.5},
    {"Level29", 4.9}, {"Level30", 10.9}, {"Level34", 5.0}, {"Level36", 5.0}, {"Level43", 5.1}, {"Level44", 5.6},
    {"Level45", 5.0}, {"Level46", 5.7},
};

struct Level {
  std::string scene;
  std::string role;
  double ratioGoal = 0;     // frame over step at most this (0: none)
  double overheadGoal = 0;  // our own microseconds per frame at most this (0: none)
};

struct RunTimes {
  double frameSeconds = 0;
  benchsupport::StepTimes step;
  long frames = 0;
  int bodies = 0, objects = 0, pieces = 0, actors = 0;
  bool completed = false;
};

// One hint run, every frame timed; `count` also counts bodies, objects and liquid pieces (untimed).
RunTimes PlayHintRun(const std::string& scene, bool count = false) {
  RunTimes t;
  bool probed = false;
  game::LevelRunOptions o;
  o.scene = scene;
  o.hint = true;
  o.frame = [&](engine::Runtime& rt, double dt) {
    if (!probed) benchsupport::StepProbe::Install(rt, t.step);
    probed = true;
    Clock::time_point start = Clock::now();
    rt.Frame(dt);
    t.frameSeconds += std::chrono::duration<double>(Clock::now() - start).count();
    ++t.frames;
    if (!count) return;
    t.bodies = std::max(t.bodies, engine::PhysicsSystem::Of(rt).World().GetBodyCount());
    t.objects = std::max(t.objects, static_cast<int>(rt.LiveObjects(true).size()));
    t.pieces = std::max(t.pieces, static_cast<int>(rt.FindObjectsOfType<engine::LiquidBlob>().size()));
  };
  engine::Store::Prefs().DeleteAll();
  game::LevelRunResult r = game::RunLevel(o);
  t.completed = r.outcome == game::LevelOutcome::Completed;
  t.actors = static_cast<int>(r.actors.size());
  return t;
}

struct Best {
  double ratio = 0, overheadUs = 0, frameMs = 0;
};
std::map<std::string, Best> gBest;

void BM_HintRun(benchmark::State& state, const Level& level) {
  RunTimes last;
  for (auto _ : state) {
    last = PlayHintRun(level.scene);
    if (!last.completed) {
      state.SkipWithError((level.scene + ": the hint run did not complete").c_str());
      return;
    }
    state.SetIterationTime(last.frameSeconds);
    Best& b = gBest[level.scene];
    double ratio = last.frameSeconds / last.step.seconds;
    double overhead = (last.frameSeconds - last.step.seconds) / static_cast<double>(last.frames) * 1e6;
    if (b.ratio == 0 || ratio < b.ratio) b.ratio = ratio;
    if (b.overheadUs == 0 || overhead < b.overheadUs) b.overheadUs = overhead;
    double perFrame = last.frameSeconds / static_cast<double>(last.frames) * 1e3;
    if (b.frameMs == 0 || perFrame < b.frameMs) b.frameMs = perFrame;
  }
  state.counters["frames"] = static_cast<double>(last.frames);
  state.counters["steps"] = static_cast<double>(last.step.steps);
}

// Half the level's untrimmed cost; 0 (no goal) for a level made since.
double HalfUntrimmed(const std::string& scene) {
  auto it = kUntrimmedOverheadUs.find(scene);
  return it == kUntrimmedOverheadUs.end() ? 0 : it->second / 2;
}

// The three levels measured, from one counting run of every level that wins its hint run.
std::vector<Level> PickLevels() {
  struct Seen {
    std::string scene;
    RunTimes t;
  };
  std::vector<Seen> seen;
  for (const game::LevelScene& l : game::ListLevelScenes()) {
    RunTimes t = PlayHintRun(l.name, true);
    if (t.completed) seen.push_back({l.name, t});
  }
  std::vector<Level> out;
  if (seen.empty()) return out;
  auto taken = [&](const Seen& s) {
    return std::any_of(out.begin(), out.end(), [&](const Level& l) { return l.scene == s.scene; });
  };
  auto pick = [&](auto better) -> const Seen* {
    const Seen* best = nullptr;
    for (const Seen& s : seen)
      if (!taken(s) && (!best || better(s.t, best->t))) best = &s;
    return best;
  };
  auto describe = [](const RunTimes& t) {
    return std::to_string(t.pieces) + " liquid pieces, " + std::to_string(t.actors) + " actors, " +
           std::to_string(t.bodies) + " bodies";
  };
  if (const Seen* s = pick([](const RunTimes& a, const RunTimes& b) { return a.pieces > b.pieces; }); s && s->t.pieces > 0)
    out.push_back({s->scene, "busiest liquid level: " + describe(s->t), 1.10, 0});
  if (const Seen* s = pick([](const RunTimes& a, const RunTimes& b) {
        return a.actors != b.actors ? a.actors > b.actors : a.bodies > b.bodies;
      }))
    out.push_back({s->scene, "most actors: " + describe(s->t), 1.10, HalfUntrimmed(s->scene)});
  if (const Seen* s = pick([](const RunTimes& a, const RunTimes& b) { return a.bodies < b.bodies; }))
    out.push_back({s->scene, "small level: " + describe(s->t), 0, HalfUntrimmed(s->scene)});
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetQuiet(true);
  engine::Paths::SetAssets(fs::path(PINFOLD_SOURCE_DIR) / "assets");
  fs::path dir = fs::temp_directory_path() / ("pinfold-bench-frame-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  engine::Store::UsePrefsFile(dir / "prefs.sqlite");
  // PINFOLD_BENCH_LEVELS="Level00,Level07" measures those instead (profiling one level)
  std::vector<Level> levels;
  if (const char* named = std::getenv("PINFOLD_BENCH_LEVELS")) {
    std::stringstream list(named);
    for (std::string name; std::getline(list, name, ',');)
      if (!name.empty()) levels.push_back({name, "named", 0, HalfUntrimmed(name)});
  } else {
    levels = PickLevels();
  }
  for (const Level& l : levels)
    benchmark::RegisterBenchmark(("BM_HintRun/" + l.scene).c_str(), BM_HintRun, l)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->MinTime(1.0)
        ->Repetitions(3);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  for (const Level& l : levels) {
    auto it = gBest.find(l.scene);
    if (it == gBest.end()) continue;
    const Best& b = it->second;
    std::printf("%s (%s)\n", l.scene.c_str(), l.role.c_str());
    std::printf("  whole frame / time inside b2World::Step: %.3f", b.ratio);
    if (l.ratioGoal > 0) std::printf(" (goal: at most %.2f) %s", l.ratioGoal, b.ratio <= l.ratioGoal ? "holds" : "MISSED");
    std::printf("\n  our own cost per frame (the frame less the step): %.2f us", b.overheadUs);
    if (l.overheadGoal > 0)
      std::printf(" (goal: at most %.2f us, half of %.2f before) %s", l.overheadGoal, 2 * l.overheadGoal,
                  b.overheadUs <= l.overheadGoal ? "holds" : "MISSED");
    std::printf("\n  frame: %.3f ms\n", b.frameMs);
  }
  benchmark::Shutdown();
  engine::Store::ClosePrefs();
  std::error_code ec;
  fs::remove_all(dir, ec);
  return 0;
}
