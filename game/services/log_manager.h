#pragma once
// The event records of level results and advertisement requests.
#include <string>
#include <vector>

#include "engine/scene/fields.h"
#include "engine/scene/hook.h"
#include "game/progress/level_data.h"

namespace game {

// Logged by member name.
enum class AdsType { RewardedVideo = 0, Interstitial = 1 };
PINFOLD_ENUM_NAMES(AdsType, "RewardedVideo", "Interstitial")

enum class AdsStatus { Open = 0, Fail = 1, Success = 2 };
PINFOLD_ENUM_NAMES(AdsStatus, "Open", "Fail", "Success")

struct AdsRecord {
  AdsType type = AdsType::Interstitial;
  std::string where;
  int level = 0;  // one-based
};

struct LevelRecord {
  int level = 0;  // one-based
  LevelDifficulty difficulty = LevelDifficulty::Normal;
  int duration = 0;  // whole seconds
  PassLevelStatus status = PassLevelStatus::Pass;
  std::string where;
};

class LogManager {
 public:
  static void LogLevel(int level, LevelDifficulty difficulty, int duration, PassLevelStatus status,
                       const std::string& where);
  // Every level record of this run, oldest first (the transport reads them).
  static std::vector<LevelRecord>& LevelRecords();
  // An advertisement request, made whether or not one was shown; `level` one-based.
  // Fired when fresh remote settings are ready.
  static inline engine::Hook<> OnRemoteSettingsReady{"OnRemoteSettingsReady"};
  static void LogAds(AdsType type, const std::string& where, int level);
  static std::vector<AdsRecord>& AdsRecords();
};

}  // namespace game
