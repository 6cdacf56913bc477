#pragma once
// The remote configuration's records and their JSON form: every tunable value
// with its built-in default. Parsing knows nothing else, so it can be fuzzed alone.
#include <optional>
#include <string>

namespace game {

struct DataRemote {
  int Ads_TimeAutoShow = 0;
  int Ads_IndexShowAds = 1;
  int Ads_LevelStartAds = 1;
  int ReplayShowInterAds = 3;
  int LoseShowInterAds = 2;
  int WinShowInterAds = 2;
  bool ShowRateLevel = false;
  int ShowRateStep = 6;
  int ShowRateFirst = 4;
  std::string adr_LinkIconPush;
  std::string adr_LinkPush;
  std::string adr_NameGamePush;
  std::string ios_LinkIconPush;
  std::string ios_LinkPush;
  std::string ios_NameGamePush;
  int coinAddPush = 0;
  int FirstShowPush = 5;
  int ShowPush = 5;
  float version_Adr = 2.2f;
  float version_IOS = 2.0f;
};

struct RemoteConfigData {
  std::string code;
  std::string msg;
  DataRemote data;
};

// The document as JSON text (the stored and the received form are the same).
std::string ToJsonText(const RemoteConfigData& config);
// Parses a document; missing members keep their defaults, unknown ones are
// ignored. nullopt and `error` (naming the member) when it is not valid.
std::optional<RemoteConfigData> ParseRemoteConfig(const std::string& text, std::string* error);

}  // namespace game
