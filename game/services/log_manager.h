#pragma once
// The event records of level results and advertisement requests.
#include <string>
#include <vector>

#include "game/progress/level_data.h"

namespace game {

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
};

}  // namespace game
