/*
 * Keeps one connection manager, made on first use, and passes its records and configuration
 * requests to the network component. Start fills in the shared values first because the user
 * notice copies them, then sends the notice and asks for the configuration. A record becomes JSON
 * text, is logged and is then posted.
 */
#include "game/services/net_manager.h"

#include <chrono>
#include <ctime>
#include <memory>

#include "engine/base/log.h"
#include "engine/device/device.h"
#include "engine/net/url.h"
#include "game/services/messages.h"
#include "game/services/net_component.h"
#include "game/services/remote_config.h"
#include "game/services/server_hosts.h"

namespace game {

namespace {
// A static inside a function is built on first use, so it does not depend on the order in which
// source files set up their globals. References from Instance() dangle once Destroy empties it.
std::unique_ptr<NetManager>& Slot() {
  static std::unique_ptr<NetManager> instance;
  return instance;
}

std::string LocalDateTime() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}
}  // namespace

NetManager& NetManager::Instance() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<NetManager>();
  return *slot;
}

void NetManager::Destroy() { Slot().reset(); }

void NetManager::Start(const std::string& loggerUri) {
  uri = loggerUri;
  version = ServerHosts::AppVersion();
  platform = "android";
  std::string region = engine::Device::Region();
  // An empty region leaves the country as it was, "EN" by default.
  if (!region.empty()) country = region;
  SendNotifyUser();
  LoadRemoteConfig("");
}

void NetManager::SendNotifyUser() {
  std::string api = ServerHosts::RemoteApi();
  if (api.empty()) {
    engine::Log::Info("user notice: no server configured (remote.host); not sent");
    return;
  }
  QLNetWork::CSNotifyUser user;
  std::string id = engine::Device::UniqueIdentifier();
  // The time comes first, so requests from one device differ unless made in the same millisecond:
  // 1767225600000 and id "ab12" give "1767225600000ab12".
  user.request_id = std::to_string(engine::Device::LocalMilliseconds()) + id;
  user.player_id = id;
  user.player_name = id;
  user.version = version;
  user.platform = platform;
  user.country = country;
  user.timezone = engine::Device::TimeZoneName();
  Send(api + "/api/user.jsp", true, user);
}

void NetManager::Send(const QLNetWork::CSMessage& message) { Send(uri, false, message); }

void NetManager::Send(const std::string& address, bool withAccessKey, const QLNetWork::CSMessage& message,
                      std::function<void(const std::string&)> success) {
  // Tested before the record is serialised, so a run without network neither builds nor logs its
  // text.
  if (!NetComponent::HasNetwork()) {
    engine::Log::Info("{} not sent: no network in this run", message.TypeName());
    return;
  }
  std::string json = message.ToJsonText();
  engine::Log::Warn(LocalDateTime());
  engine::Log::Warn(message.TypeName());
  engine::Log::Warn(json);
  NetComponent* net = NetComponent::Instance();
  if (!net) {
    engine::Log::Warn("Send --- Exception: no network component in this run");
    return;
  }
  NetComponent::WebCallback done;
  // An absent callback must stay empty, since IESend tests for that; wrapping it would make a
  // callable that throws when run.
  if (success) done = [success](const engine::net::HttpResponse& r) { success(r.body); };
  net->Send(address, json, withAccessKey, std::move(done));
}

void NetManager::LoadRemoteConfig(const std::string& keyValue) {
  NetComponent* net = NetComponent::Instance();
  if (!net) return;
  if (!NetComponent::HasNetwork()) {
    engine::Log::Info("remote config: no network in this run; the stored configuration stays in force");
    return;
  }
  net->LoadEvent(
      keyValue, [](const engine::net::HttpResponse& r) { CallbackSuccess(r.body); },
      [](const engine::net::HttpResponse& r) { CallbackFail(r.body.empty() ? r.error : r.body); });
}

void NetManager::CallbackSuccess(const std::string& reply) {
  if (!RemoteConfigManager::ApplyReply(reply)) return;
  // Published before the hook fires, so its listeners find the new values in place. A reply that
  // was not taken does neither.
  PublishRemoteConfig();
  OnCallback.Fire();
}

void NetManager::CallbackFail(const std::string& reply) { engine::Log::Warn("failed remote callback: " + reply); }

}  // namespace game
