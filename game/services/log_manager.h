#pragma once
// The front through which the game reports level results and advertisement
// requests to the event logger: one record per call, posted at once. The
// records of this run are also kept in memory, oldest first, for the game's
// own checks and tests.
#include <string>
#include <vector>

#include "engine/scene/fields.h"
#include "game/progress/level_data.h"
#include "game/services/messages.h"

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
  // `level` one-based.
  static void LogLevel(int level, LevelDifficulty difficulty, int duration, PassLevelStatus status,
                       const std::string& where);
  // An advertisement request, made whether or not one was shown; `level` one-based.
  static void LogAds(AdsType type, const std::string& where, int level);
  static void LogResource(QLNetWork::FlowType flowType, const std::string& itemType, const std::string& currency,
                          int amount, int level);

  static std::vector<LevelRecord>& LevelRecords();
  static std::vector<AdsRecord>& AdsRecords();
};

}  // namespace game
