// The preference store under the game's write patterns: plain sets and gets,
// the coin shower (ten gold additions within a tenth of a second) and a
// countdown that keeps its time left every frame. "frame_%" is the share of a
// 16.7 ms frame one iteration costs; every set is a committed transaction.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/store.h"
#include "game/progress/date_time.h"
#include "game/progress/prefs.h"
#include "game/progress/variable_system.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

struct TempStore {
  std::filesystem::path dir;
  TempStore() {
    dir = std::filesystem::temp_directory_path() / ("pinfold-bench-store-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::Store::UsePrefsFile(dir / "prefs.sqlite");
    game::VariableSystem::ResetForTests();
  }
  ~TempStore() {
    engine::Store::ClosePrefs();
    std::filesystem::remove_all(dir);
  }
};

// Percent of a 60 Hz frame one iteration takes, from the wall time of the whole loop.
struct FrameShare {
  benchmark::State& state;
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  ~FrameShare() {
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    double perIteration = state.iterations() ? seconds / static_cast<double>(state.iterations()) : 0;
    state.counters["frame_pct"] = perIteration / kFrameSeconds * 100.0;
  }
};

void BM_SetInt(benchmark::State& state) {
  TempStore t;
  engine::Store& s = engine::Store::Prefs();
  int64_t i = 0;
  {
    FrameShare share{state};
    for (auto _ : state) benchmark::DoNotOptimize(s.SetInt("Gold", ++i));
  }
  state.counters["sets/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SetInt);

void BM_GetInt(benchmark::State& state) {
  TempStore t;
  engine::Store& s = engine::Store::Prefs();
  s.SetInt("Gold", 5);
  for (auto _ : state) benchmark::DoNotOptimize(s.GetInt("Gold"));
  state.counters["gets/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GetInt);

void BM_CoinShower(benchmark::State& state) {
  TempStore t;
  game::VariableSystem::Start();
  FrameShare share{state};
  for (auto _ : state)
    for (int coin = 0; coin < 10; ++coin) game::VariableSystem::AddGold(15);
}
BENCHMARK(BM_CoinShower);

void BM_CountdownWritesEachFrame(benchmark::State& state) {
  TempStore t;
  double left = 86400;
  FrameShare share{state};
  for (auto _ : state) {
    left -= kFrameSeconds;
    game::PrefsImpl::SetString("chestOpenOn", game::TimeSpan::FromSeconds(-left).ToString());
  }
}
BENCHMARK(BM_CountdownWritesEachFrame);

// Each of 20,000 committed sets timed on its own (the countdown's write of
// every frame, for five and a half minutes of play): a write-ahead-log
// checkpoint that ran inside a set shows in its tail.
struct SetTimes {
  double median = 0, p99 = 0, p999 = 0, max = 0;
  int overMs = 0;  // sets over a millisecond
};
SetTimes gSetTimes;

void BM_SetTimeDistribution(benchmark::State& state) {
  TempStore t;
  engine::Store& s = engine::Store::Prefs();
  constexpr int kSets = 20000;
  std::vector<double> us(kSets);
  for (auto _ : state) {
    for (int i = 0; i < kSets; ++i) {
      auto start = std::chrono::steady_clock::now();
      s.SetText("chestOpenOn", std::to_string(86400.0 - i * kFrameSeconds));
      us[static_cast<size_t>(i)] = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    }
  }
  std::sort(us.begin(), us.end());
  auto at = [&](double q) { return us[std::min(us.size() - 1, static_cast<size_t>(q * static_cast<double>(us.size())))]; };
  gSetTimes = {at(0.5), at(0.99), at(0.999), us.back(),
               static_cast<int>(us.end() - std::upper_bound(us.begin(), us.end(), 1000.0))};
  state.counters["median_us"] = gSetTimes.median;
  state.counters["p99_us"] = gSetTimes.p99;
  state.counters["p99.9_us"] = gSetTimes.p999;
  state.counters["max_us"] = gSetTimes.max;
}
BENCHMARK(BM_SetTimeDistribution)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  if (gSetTimes.max > 0)
    std::printf("a committed set: median %.1f us, p99 %.1f us, p99.9 %.1f us (goal: under 1000 us) %s, max %.1f us; %d of 20000 over 1 ms\n",
                gSetTimes.median, gSetTimes.p99, gSetTimes.p999, gSetTimes.p999 < 1000 ? "holds" : "MISSED", gSetTimes.max,
                gSetTimes.overMs);
  benchmark::Shutdown();
  return 0;
}
