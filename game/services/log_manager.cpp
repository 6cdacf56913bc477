#include "game/services/log_manager.h"

#include "engine/base/log.h"

namespace game {

std::vector<LevelRecord>& LogManager::LevelRecords() {
  static std::vector<LevelRecord> records;
  return records;
}

void LogManager::LogLevel(int level, LevelDifficulty difficulty, int duration, PassLevelStatus status,
                          const std::string& where) {
  LevelRecords().push_back({level, difficulty, duration, status, where});
}

}  // namespace game
