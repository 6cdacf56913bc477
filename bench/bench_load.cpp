// Loading a level scene grows with the file: n pin references in lstKeys and
// n hint steps over n/8 pins, loaded and torn down per iteration. Google
// Benchmark fits the times to a complexity; the "BigO" line should read N
// (a reference once copied every pending reference before it, which made a
// list of 50,000 load in minutes).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/base/log.h"
#include "engine/scene/runtime.h"
#include "game/core/level_base.h"

namespace {

std::string LevelText(int refs) {
  const int pins = std::max(1, refs / 8);
  std::string keys, hints, objects;
  for (int i = 0; i < refs; ++i) {
    std::string pin = "\"Pin" + std::to_string(i % pins) + "\"";
    keys += (i ? ", " : "") + pin;
    hints += std::string(i ? ", " : "") + "{\"time\": 0.1, \"key\": " + pin + "}";
  }
  for (int i = 0; i < pins; ++i)
    objects += ", {\"name\": \"Pin" + std::to_string(i) + "\", \"components\": [{\"type\": \"KeyBase\"}]}";
  return R"({"objects": [{"name": "Level", "components": [{"type": "LevelBase", "lstKeys": [)" + keys +
         "], \"lstKeyHint\": [" + hints + "]}]}" + objects + "]}";
}

void BM_LoadLevelReferences(benchmark::State& state) {
  engine::Log::SetQuiet(true);
  const std::string text = LevelText(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    engine::Runtime rt;
    std::string error;
    if (!rt.LoadSceneFromJson("Level01", text, engine::LoadSceneMode::Single, &error)) {
      state.SkipWithError(error.c_str());
      break;
    }
  }
  state.SetComplexityN(state.range(0));
  state.counters["file_kB"] = static_cast<double>(text.size()) / 1000.0;
}
BENCHMARK(BM_LoadLevelReferences)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
