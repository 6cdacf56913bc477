/*
 * Keeps level results and ad requests in two in-memory lists, each created on first use and
 * appended to by its logging call. The accessors return the lists themselves, so a caller's
 * changes affect the shared records.
 */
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

std::vector<AdsRecord>& LogManager::AdsRecords() {
  static std::vector<AdsRecord> records;
  return records;
}

void LogManager::LogAds(AdsType type, const std::string& where, int level) {
  engine::Log::Info("ads request {} \"{}\" level {}", engine::EnumName(type), where, level);
  AdsRecords().push_back({type, where, level});
}

}  // namespace game
