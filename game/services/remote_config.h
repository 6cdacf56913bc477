#pragma once
// The remote configuration: tunable values with built-in defaults, the last
// good reply kept in the preference store under "sc_remote_config", and the
// component that asks for a fresh copy once per run.
//   RemoteConfigManager::Config()        the values in force (never none)
//   NetComponent::Fetcher                how a request travels (set by the app)
// A reply is applied whole or not at all: a member of the wrong type is an
// error naming that member, and the values in force stay.
#include <functional>
#include <optional>
#include <string>

#include "engine/scene/fields.h"
#include "game/foundation/singleton.h"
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

enum class Evironment { RELEASED = 0, DEV = 1 };
PINFOLD_ENUM_NAMES(Evironment, "RELEASED", "DEV")

// Asks the remote-config server for the configuration once per run, when first updated.
// Settings: "remote.host" (the server, https), "remote.accessKey" (a GUID), "device.id".
class NetComponent : public PersistentSingleton<NetComponent> {
  PINFOLD_TYPE(NetComponent)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("eviroment", &NetComponent::eviroment);
  }

  // One GET: the address and the access key; `done` receives whether it
  // succeeded and the response text, on the main thread.
  using FetchDone = std::function<void(bool ok, const std::string& body)>;
  static inline std::function<void(const std::string& url, const std::string& accessKey, FetchDone done)> Fetcher;

  // scene data
  Evironment eviroment = Evironment::RELEASED;

  // run-time state
  bool requested = false;
  std::string lastUrl;

  static std::string AccessKey();
  // The configuration request's address, or empty when no server is configured.
  static std::string ConfigUrl(const std::string& keyValue, Evironment environment);

  void Start() override;
  void LoadEvent(const std::string& keyValue);
  static void CallbackSuccess(const std::string& body);
  static void CallbackFail(const std::string& body);
};

// Where the rest of the game reads the values: the ad pacing, the prompt
// thresholds and the services facade. Installed once; safe to call again.
void PublishRemoteConfig();

}  // namespace game
