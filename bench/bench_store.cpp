// The preference store under the game's write patterns: plain sets and gets,
// the coin shower (ten gold additions within a tenth of a second) and a
// countdown that keeps its time left every frame. "frame_%" is the share of a
// 16.7 ms frame one iteration costs; every set is a committed transaction.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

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

}  // namespace

BENCHMARK_MAIN();
