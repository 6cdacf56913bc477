/*
 * Turns the game's reports into event messages and sends each one within the call. Level results
 * and ad requests are first appended to in-memory lists that last for the run; resource flows are
 * sent without being kept. The lists hold the enum values, while the messages carry their names as
 * text.
 */
#include "game/services/log_manager.h"

#include <algorithm>
#include <cctype>

#include "engine/base/log.h"

namespace game {

namespace {
std::string Lower(std::string text) {
  // Takes unsigned char because std::tolower is undefined for negative values other than EOF.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}
}  // namespace

std::vector<LevelRecord>& LogManager::LevelRecords() {
  // Created on the first call and shared from then on. Callers get the list itself, so they can
  // also clear it.
  static std::vector<LevelRecord> records;
  return records;
}

std::vector<AdsRecord>& LogManager::AdsRecords() {
  static std::vector<AdsRecord> records;
  return records;
}

void LogManager::LogLevel(int level, LevelDifficulty difficulty, int duration, PassLevelStatus status,
                          const std::string& where) {
  LevelRecords().push_back({level, difficulty, duration, status, where});
  QLNetWork::CSLevelLog record;
  record.level = level;
  record.difficulty = Lower(engine::EnumName(difficulty));
  record.duration = duration;
  record.status = Lower(engine::EnumName(status));
  record.where = where;
  record.Send(false);
}

void LogManager::LogAds(AdsType type, const std::string& where, int level) {
  engine::Log::Info("ads request {} \"{}\" level {}", engine::EnumName(type), where, level);
  AdsRecords().push_back({type, where, level});
  QLNetWork::CSAdLog record;
  // The ad type keeps its case, as in "RewardedVideo", while level and resource logs lower their
  // enum or item names.
  record.type = engine::EnumName(type);
  record.adWhere = where;
  record.level = level;
  record.Send(true);
}

void LogManager::LogResource(QLNetWork::FlowType flowType, const std::string& itemType, const std::string& currency,
                             int amount, int level) {
  QLNetWork::CSResourceLog record;
  record.flowType = engine::EnumName(flowType);
  record.itemType = Lower(itemType);
  record.currency = currency;
  record.amount = amount;
  record.level = level;
  record.Send(false);
}

}  // namespace game
