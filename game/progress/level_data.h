#pragma once
// The per-level reward table, the data asset "Data/LevelData"
// (assets/Data/LevelData.json), and the enumerations of the level log.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/fields.h"

namespace game {

// One level's rewards.
struct LevelSimple {
  std::string Level;  // "Level " + the 1-based level number
  std::string IconGold, IconSkin, IconClaim;
  int Gold = 0;          // paid when the level is completed
  int ProgressSkin = 0;  // added to the gift-skin bar at the first completion
  int Claim = 1;         // multiplier offered for a rewarded advertisement

  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("Level", &LevelSimple::Level);
    f.Field("IconGold", &LevelSimple::IconGold);
    f.Field("IconSkin", &LevelSimple::IconSkin);
    f.Field("IconClaim", &LevelSimple::IconClaim);
    f.Field("Gold", &LevelSimple::Gold);
    f.Field("ProgressSkin", &LevelSimple::ProgressSkin);
    f.Field("Claim", &LevelSimple::Claim);
  }
};

struct LevelDataAsset {
  std::vector<LevelSimple> Levels;  // indexed by the 0-based level number

  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("Levels", &LevelDataAsset::Levels);
  }

  // Relabels every entry "Level N" (1-based).
  void LevelChange();

  // Parses the table; throws engine::DataError naming `file` and the field.
  static LevelDataAsset Parse(const std::string& text, const std::string& file);
  // Loads assets/<name>.json; nullopt (and a log line naming the file) when it
  // is missing or malformed.
  static std::optional<LevelDataAsset> Load(const std::string& name);
};

enum class LevelDifficulty : int32_t { Easy = 0, Normal = 1, Hard = 2, Hell = 3, God = 4 };
PINFOLD_ENUM_NAMES(LevelDifficulty, "Easy", "Normal", "Hard", "Hell", "God");

enum class PassLevelStatus : int32_t { Fail = 0, Pass = 1, FailAfterPassed = 2, Repass = 3 };
PINFOLD_ENUM_NAMES(PassLevelStatus, "Fail", "Pass", "FailAfterPassed", "Repass");

}  // namespace game
