#pragma once
// The remote configuration: tunable values with built-in defaults and the
// last good reply kept in the preference store under "sc_remote_config"
// (the network component asks for a fresh copy once per run).
//   RemoteConfigManager::Config()        the values in force (never none)
// A reply is applied whole or not at all: a member of the wrong type is an
// error naming that member, and the values in force stay.
#include <optional>
#include <string>

#include "game/services/remote_config_data.h"

namespace game {

class RemoteConfigManager {
 public:
  static inline const std::string REMOTE_CONFIG_KEY = "sc_remote_config";
  // The configuration in force: in memory, else the stored copy, else the
  // defaults (which are then stored).
  static const RemoteConfigData& Config();
  static void SetConfig(const RemoteConfigData& config);
  // Applies a server reply: ignored when empty or without "data"; an error
  // naming the member when garbled. True when the reply was taken.
  static bool ApplyReply(const std::string& text);
  // Tests: forget the copy in memory.
  static void ResetForTests();

 private:
  static std::optional<RemoteConfigData>& Memory();
};

// Where the rest of the game reads the values: the ad pacing, the prompt
// thresholds and the services facade. Installed once; safe to call again.
void PublishRemoteConfig();

}  // namespace game
