/*
 * Holds the configuration in force in memory and in the preference store, and passes its values to
 * the code that uses them. The first read fills the memory copy; SetConfig replaces both copies
 * together. The prompt thresholds are looked up whenever they are asked for, but the ad values are
 * copied, so PublishRemoteConfig has to run again after a change.
 */
#include "game/services/remote_config.h"

#include "engine/base/log.h"
#include "engine/store/store.h"
#include "game/progress/variable_system.h"
#include "game/services/ads_config.h"

namespace game {

// ---------------------------------------------------------------- manager

std::optional<RemoteConfigData>& RemoteConfigManager::Memory() {
  static std::optional<RemoteConfigData> memory;
  return memory;
}

// The reference points into the shared optional, so a later SetConfig changes the values behind
// it.
const RemoteConfigData& RemoteConfigManager::Config() {
  auto& memory = Memory();
  if (memory) return *memory;
  engine::Store& store = engine::Store::Prefs();
  if (auto stored = store.GetText(REMOTE_CONFIG_KEY)) {
    std::string error;
    if (auto parsed = ParseRemoteConfig(*stored, &error)) {
      memory = std::move(parsed);
      return *memory;
    }
    engine::Log::Error("stored value '" + REMOTE_CONFIG_KEY + "': " + error + "; the defaults are used");
  }
  // Storing the defaults also replaces a stored text that could not be parsed, so the same error
  // does not return at the next start.
  memory = RemoteConfigData{};
  store.SetText(REMOTE_CONFIG_KEY, ToJsonText(*memory));
  return *memory;
}

void RemoteConfigManager::SetConfig(const RemoteConfigData& config) {
  Memory() = config;
  engine::Store::Prefs().SetText(REMOTE_CONFIG_KEY, ToJsonText(config));
}

bool RemoteConfigManager::ApplyReply(const std::string& text) {
  if (text.empty() || text.find("data") == std::string::npos) return false;
  std::string error;
  auto parsed = ParseRemoteConfig(text, &error);
  if (!parsed) {
    engine::Log::Error("remote config reply: " + error + "; the configuration in force is kept");
    return false;
  }
  engine::Log::Info("---------------callback true");
  SetConfig(*parsed);
  return true;
}

void RemoteConfigManager::ResetForTests() { Memory().reset(); }

// ---------------------------------------------------------------- publishing

void PublishRemoteConfig() {
  // The initialiser of a static runs once, so repeated calls install the source a single time and
  // only refresh the ad values below.
  static const bool installed = [] {
    VariableSystem::SetThresholdSource([]() -> std::optional<PromptThresholds> {
      const DataRemote& d = RemoteConfigManager::Config().data;
      return PromptThresholds{d.ShowRateLevel, d.ShowRateFirst, d.ShowRateStep, d.FirstShowPush, d.ShowPush};
    });
    return true;
  }();
  (void)installed;
  const DataRemote& d = RemoteConfigManager::Config().data;
  AdsConfig::remote = AdsRemoteValues{true, d.Ads_TimeAutoShow, d.Ads_IndexShowAds, d.Ads_LevelStartAds};
}

}  // namespace game
