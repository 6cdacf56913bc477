// `pinfold run SCENE [--hint] [--input FILE] [--for SECONDS]`: plays a level
// headless beside "GamePlay", with the saved state of --data-dir, replays
// timed touches, and prints the end state as JSON. Exit status 1 when the
// level does not load or its progress could not be saved.
#include <cmath>
#include <iostream>

#include "app/command.h"
#include "engine/base/paths.h"
#include "engine/store/store.h"
#include "game/core/level_run.h"

namespace {

struct RunOptions {
  std::string scene;
  bool hint = false;
  std::string input;
  // 0 stands for no --for, in which case timeLimit bounds the run.
  double forSeconds = 0;
};

int RunRun(const RunOptions& o, const app::GlobalOptions& global) {
  app::ApplyGlobalOptions(global, true);
  if (!engine::Paths::IsSafeAssetName(o.scene)) {
    std::cerr << "run: '" << o.scene << "' is not a scene name\n";
    return 2;
  }
  if (!std::isfinite(o.forSeconds) || o.forSeconds < 0 || o.forSeconds > game::kMostRunSeconds) {
    std::cerr << "run: --for must be between 0 and " << game::kMostRunSeconds << " seconds\n";
    return 2;
  }
  game::LevelRunOptions options;
  options.scene = o.scene;
  options.hint = o.hint;
  options.forSeconds = o.forSeconds;
  options.timeLimit = 60;
  if (!o.input.empty()) {
    std::string error;
    options.input = engine::InputScript::Load(o.input, &error);
    if (options.input) error = game::RunLengthError(*options.input, o.input);
    if (!options.input || !error.empty()) {
      std::cerr << "run: " << error << "\n";
      return 2;
    }
    // without --for, the touches all get their turn
    options.timeLimit = std::max(options.timeLimit, options.input->Duration() + 10);
  }
  game::LevelRunResult r = game::RunLevel(options);
  engine::Json j;
  j["scene"] = o.scene;
  j["hint"] = o.hint;
  engine::Json end = r.ToJson();
  for (auto& [k, v] : end.items()) j[k] = v;
  // an error may quote bytes of a broken file that are not UTF-8
  std::cout << j.dump(2, ' ', false, engine::Json::error_handler_t::replace) << "\n";
  if (r.outcome == game::LevelOutcome::NotLoaded) {
    std::cerr << "run: " << r.error << "\n";
    return 1;
  }
  if (const std::string& problem = engine::Store::PrefsProblem(); !problem.empty()) {
    std::cerr << "run: the progress of this run was not saved: " << problem << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

PINFOLD_COMMAND("run", "play a level headless and print its end state as JSON",
                [](CLI::App& sub, const app::GlobalOptions& global) -> std::function<int()> {
                  // Shared because parsing fills these fields after setup has returned, and the
                  // run function reads them later still.
                  auto o = std::make_shared<RunOptions>();
                  sub.add_option("scene", o->scene, "level scene (assets/scenes/NAME.json)")->required();
                  sub.add_flag("--hint", o->hint, "play in hint mode (the hint pins are pulled)");
                  sub.add_option("--input", o->input, "timed taps, drags and releases (JSON)");
                  sub.add_option("--for", o->forSeconds,
                                 "seconds of simulated time to run (default: until won or lost, at most 60)");
                  return [o, &global] { return RunRun(*o, global); };
                });
