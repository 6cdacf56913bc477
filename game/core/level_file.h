#pragma once
// What a level scene holds beyond its objects, and the checks made when it
// loads (assets/scenes/README.md describes the whole format):
//   - the "checks" section, read only by verification: the losing runs, each a
//     list of timed pulls that must end in a loss, and whether pulling every
//     pin at once wins;
//   - the pins each level script reads by index: a script declares them with
//     PINFOLD_LEVEL_KEYS(Level05, 0), and a scene whose lstKeys lacks one of
//     them does not load; neither does a hint step whose pin is not in lstKeys.
#include <span>
#include <string>
#include <vector>

#include "engine/scene/fields.h"
#include "engine/scene/runtime.h"

namespace game {

// One automatic pull: wait `time` seconds after the previous pull (the first
// counts from the start of play, as the hint run does), then pull `key`.
struct TimedPull {
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("time", &TimedPull::time);
    f.Field("key", &TimedPull::key);
  }
  float time = 0;
  std::string key;  // the pin's object name
};

struct LosingRun {
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("name", &LosingRun::name);
    f.Field("pulls", &LosingRun::pulls);
  }
  std::string name;
  std::vector<TimedPull> pulls;
};

struct LevelChecks {
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("timeLimit", &LevelChecks::timeLimit);
    f.Field("losingRuns", &LevelChecks::losingRuns);
    f.Field("allAtOnceWins", &LevelChecks::allAtOnceWins);
  }
  // Seconds of play after which a run that neither won nor lost fails.
  float timeLimit = 30;
  std::vector<LosingRun> losingRuns;
  // Pulling every pin at once is the level's answer (the tutorial); in every
  // other level it must lose.
  bool allAtOnceWins = false;
};

// Reads a "checks" section; throws engine::DataError naming the member at fault.
LevelChecks ReadLevelChecks(const engine::Json& section, engine::LoadContext& ctx);
// The checks of a loaded scene (defaults when it has no section).
LevelChecks LevelChecksOf(const engine::SceneInfo& scene);

// The pins each level script type reads through lstKeys[i].
class LevelKeyUse {
 public:
  static void Declare(const std::string& scriptType, std::vector<int> indexes);
  // Empty for a script that reads no pin by index.
  static std::span<const int> Of(const std::string& scriptType);
};

class LevelBase;
// Fails the load unless lstKeys[index] exists and names a pin.
void CheckPinRead(const LevelBase& level, int index, engine::LoadContext& ctx);

}  // namespace game

#define PINFOLD_LEVEL_KEYS_CONCAT_(a, b) a##b
#define PINFOLD_LEVEL_KEYS_CONCAT(a, b) PINFOLD_LEVEL_KEYS_CONCAT_(a, b)
// In a level script's .cpp: PINFOLD_LEVEL_KEYS(Level11, 0, 1, 3);
#define PINFOLD_LEVEL_KEYS(T, ...)                                                          \
  static const bool PINFOLD_LEVEL_KEYS_CONCAT(pinfoldLevelKeys_, __LINE__) =                \
      (::game::LevelKeyUse::Declare(T::kTypeName, std::vector<int>{__VA_ARGS__}), true)
