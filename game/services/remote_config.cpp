/*
 * Holds the remote values in force and refreshes them from a server. Start publishes what memory,
 * the store or the defaults provide, then sends a request through Fetcher; a reply that parses
 * replaces both memory and store, is published again and fires OnRemoteSettingsReady. A failed or
 * rejected reply changes nothing, so the game carries on with the earlier values.
 */
#include "game/services/remote_config.h"

#include <cctype>

#include "engine/base/log.h"
#include "engine/base/settings.h"
#include "engine/scene/registry.h"
#include "engine/store/store.h"
#include "game/progress/game_managers.h"
#include "game/progress/variable_system.h"
#include "game/services/ads_config.h"
#include "game/services/cc_interface.h"
#include "game/services/log_manager.h"

namespace game {

// ---------------------------------------------------------------- manager

std::optional<RemoteConfigData>& RemoteConfigManager::Memory() {
  static std::optional<RemoteConfigData> memory;
  return memory;
}

// The reference points into the shared copy: a later SetConfig changes what it shows, and
// ResetForTests ends its life.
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
  // Also reached when the stored text did not parse, in which case the defaults overwrite it.
  memory = RemoteConfigData{};
  store.SetText(REMOTE_CONFIG_KEY, ToJsonText(*memory));
  return *memory;
}

void RemoteConfigManager::SetConfig(const RemoteConfigData& config) {
  Memory() = config;
  engine::Store::Prefs().SetText(REMOTE_CONFIG_KEY, ToJsonText(config));
}

bool RemoteConfigManager::ApplyReply(const std::string& text) {
  // These replies are dropped without a log entry, while a parse failure below is logged with its
  // reason.
  if (text.empty() || text.find("data") == std::string::npos) return false;
  std::string error;
  auto parsed = ParseRemoteConfig(text, &error);
  if (!parsed) {
    engine::Log::Error("remote config reply: " + error + "; the configuration in force is kept");
    return false;
  }
  engine::Log::Info("---------------callback true");
  // The new record replaces the old one whole, so a member missing from the reply goes back to its
  // default and does not keep its previous value.
  SetConfig(*parsed);
  return true;
}

void RemoteConfigManager::ResetForTests() { Memory().reset(); }

// ---------------------------------------------------------------- publishing

void PublishRemoteConfig() {
  // The static's initialiser runs once, so repeated calls install a single source. The lambda
  // reads Config each time it is asked and therefore follows later replies by itself.
  static const bool installed = [] {
    VariableSystem::SetThresholdSource([]() -> std::optional<PromptThresholds> {
      const DataRemote& d = RemoteConfigManager::Config().data;
      return PromptThresholds{d.ShowRateLevel, d.ShowRateFirst, d.ShowRateStep, d.FirstShowPush, d.ShowPush};
    });
    return true;
  }();
  (void)installed;
  const DataRemote& d = RemoteConfigManager::Config().data;
  // These values are copied, unlike the thresholds above, so this function must run again after a
  // change of configuration.
  AdsConfig::remote = AdsRemoteValues{true, d.Ads_TimeAutoShow, d.Ads_IndexShowAds, d.Ads_LevelStartAds};
}

// ---------------------------------------------------------------- request

namespace {
// A query value as text that cannot add parameters of its own.
std::string QueryValue(const std::string& value) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // The unsigned type keeps bytes above 127 from becoming negative, which both std::isalnum and
  // the table index need. A space, 0x20, gives the digits 2 and 0 and comes out as %20.
  for (unsigned char c : value) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}
}  // namespace

std::string NetComponent::AccessKey() { return engine::Settings::GetString("remote.accessKey", ""); }

std::string NetComponent::ConfigUrl(const std::string& keyValue, Evironment environment) {
  std::string host = engine::Settings::GetString("remote.host", "");
  if (host.empty()) return {};
  // Searching from position 0 only makes rfind a prefix test. A bare host name gains the scheme,
  // and the loop below drops trailing slashes so the path does not begin with two.
  if (host.rfind("https://", 0) != 0) host = "https://" + host;
  while (!host.empty() && host.back() == '/') host.pop_back();
  std::string url = host + "/api/remote_config.jsp?player_id=" + QueryValue(engine::Settings::GetString("device.id", "desktop"));
  if (!keyValue.empty()) url += "&key=" + QueryValue(keyValue);
  url += "&environment=" + std::string(engine::EnumName(environment));
  return url;
}

void NetComponent::Start() {
  PublishRemoteConfig();
  if (requested) return;
  // Set before the attempt, so a start that finds no connection or no server also uses up this
  // instance's one request.
  requested = true;
  LoadEvent("");
}

void NetComponent::LoadEvent(const std::string& keyValue) {
  GameManagers* gm = GameManagers::Instance();
  // Without a GameManagers instance the connection test is skipped and the request goes ahead.
  if (gm && !gm->CheckInternet()) {
    engine::Log::Info("remote config: offline; the stored configuration stays in force");
    return;
  }
  lastUrl = ConfigUrl(keyValue, eviroment);
  if (lastUrl.empty() || !Fetcher) {
    engine::Log::Info("remote config: no server configured; the stored configuration stays in force");
    return;
  }
  engine::Log::Info("_url: " + lastUrl);
  // The callback captures nothing and calls static methods, so it does not depend on this
  // component still existing when the reply comes.
  Fetcher(lastUrl, AccessKey(), [](bool ok, const std::string& body) {
    if (ok)
      CallbackSuccess(body);
    else
      CallbackFail(body);
  });
}

void NetComponent::CallbackSuccess(const std::string& body) {
  if (!RemoteConfigManager::ApplyReply(body)) return;
  // Comes before the hook so that listeners already find the new ad values in place.
  PublishRemoteConfig();
  LogManager::OnRemoteSettingsReady.Fire();
}

void NetComponent::CallbackFail(const std::string& body) { engine::Log::Warn("failed remote callback: " + body); }

PINFOLD_COMPONENT(NetComponent);

}  // namespace game
