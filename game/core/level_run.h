#pragma once
// A level played headless, loaded the way the game loads it: "GamePlay"
// alone, the level scene beside it, both activated together. Drives it with
// timed touches (an input file), automatic pulls (losing runs, pull orders)
// or the hint run, and reports how it ended. Used by `pinfold run`,
// `pinfold verify` and the tests. The caller chooses the saved state
// (engine::Store::UsePrefsFile) before a run.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/input/input_script.h"
#include "engine/scene/fields.h"
#include "game/core/game_state.h"
#include "game/core/level_file.h"

namespace engine {
class Runtime;
}

namespace game {

// Components of actors that can die implement it, so a run reports who is alive.
class Living {
 public:
  virtual ~Living() = default;
  virtual bool IsAlive() const = 0;
};

// The longest a headless run plays, whatever asks for more (--for, --at, an input file).
constexpr double kMostRunSeconds = 3600;

// Why an input file cannot be played in a run (a touch later than the
// longest run), naming the file; empty when it can.
std::string RunLengthError(const engine::InputScript& input, const std::string& file);

struct LevelRunOptions {
  std::string scene;  // "Level01"
  // Hint mode, as the game replays a level after a rewarded hint.
  bool hint = false;
  // Timed touches; their times count from the level's first frame.
  std::optional<engine::InputScript> input;
  // Automatic pulls; the first wait counts from the start of play.
  std::vector<TimedPull> pulls;
  // > 0: run exactly this long. Else until the level is completed or lost,
  // at most `timeLimit` seconds (0: the level's own limit from its checks).
  double forSeconds = 0;
  double timeLimit = 0;
  uint32_t seed = 1;
  // Plays one frame of the run; empty: rt.Frame(dt). Benchmarks time the frame through it.
  std::function<void(engine::Runtime& rt, double dt)> frame;
};

enum class LevelOutcome { Completed, Lost, Undecided, NotLoaded };
PINFOLD_ENUM_NAMES(LevelOutcome, "Completed", "Lost", "Undecided", "NotLoaded");

struct LevelRunResult {
  struct Pin {
    std::string name;
    bool isDone = false;
    engine::Vec2 handle;  // where a finger pulls it, as play starts (world)
  };
  struct Actor {
    std::string name;
    bool alive = false;
    engine::Vec2 position;  // where it is at the end; (0, 0) once destroyed
  };
  LevelOutcome outcome = LevelOutcome::NotLoaded;
  // why the level did not load, or its input could not be played (NotLoaded)
  std::string error;
  GameState state = GameState::Setup;
  bool completed = false;  // LevelCompleted was reached
  bool lost = false;
  double elapsed = 0;  // simulated seconds since the level's first frame
  double decidedAt = -1;  // when it was completed or lost
  double playStartedAt = -1;  // when the play state left Setup
  std::vector<Pin> pins;
  bool hasHero = false;
  bool heroAlive = false;
  engine::Vec2 heroPosition;
  std::vector<Actor> actors;
  LevelChecks checks;  // the level's "checks" section
  // The hint list as the level scene gives it: pin names and waits.
  std::vector<TimedPull> hintRun;
  // What the level's layout gets wrong (its completion zones against the
  // hero and the win run); empty when nothing.
  std::vector<std::string> layoutErrors;
  // Why an undecided run stalled, when it can be told.
  std::string stall;

  engine::Json ToJson() const;
};

LevelRunResult RunLevel(const LevelRunOptions& options);

// Levels of the assets folder: "Level00".."LevelNNN" with their indexes, ascending.
struct LevelScene {
  int index = 0;
  std::string name;
};
std::vector<LevelScene> ListLevelScenes();
// "Level07" -> 7; -1 for any other name.
int LevelIndexOf(const std::string& scene);

}  // namespace game
