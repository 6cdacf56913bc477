/*
 * Builds the game's HTTP requests and runs each as a routine that waits for its reply. LoadEvent,
 * Get and Send start IEGet or IESend, which fill in a request, pass it to Exchange and then run
 * the success or the error callback. Exchange reports a run without network through the same
 * networkError flag those two routines test, so both cases take one path. Start publishes the
 * configuration in force and then starts the connection manager, whose own requests come back
 * through this component.
 */
#include "game/services/net_component.h"

#include <memory>
#include <optional>

#include "engine/base/log.h"
#include "engine/device/device.h"
#include "engine/net/url.h"
#include "engine/scene/registry.h"
#include "engine/store/store.h"
#include "game/progress/game_managers.h"
#include "game/services/net_manager.h"
#include "game/services/remote_config.h"
#include "game/services/server_hosts.h"

namespace game {

using engine::net::HttpMethod;
using engine::net::HttpRequest;
using engine::net::HttpResponse;
using engine::net::MaskSecrets;

std::string NetComponent::AccessKey() { return ServerHosts::AccessKey(); }

std::string NetComponent::ConfigUrl(const std::string& keyValue, Evironment environment) {
  std::string host = ServerHosts::RemoteApi();
  if (host.empty()) return {};
  // values are encoded, so a player id or key cannot add parameters of its own
  std::string url = host + "/api/remote_config.jsp?player_id=" + engine::net::EncodeQueryValue(engine::Device::UniqueIdentifier());
  // The key is optional: the request made at start passes an empty one, and the address then goes
  // straight from player_id to environment.
  if (!keyValue.empty()) url += "&key=" + engine::net::EncodeQueryValue(keyValue);
  url += "&environment=" + std::string(engine::EnumName(environment));
  return url;
}

bool NetComponent::IsOpenPushLog() { return engine::Store::Prefs().GetInt("keyIsOpenPushLog").value_or(1) == 1; }
void NetComponent::SetIsOpenPushLog(bool open) { engine::Store::Prefs().SetInt("keyIsOpenPushLog", open ? 1 : 0); }

void NetComponent::Start() {
  // The values already in force are handed out before a request is made, so the game has them even
  // if no reply comes.
  PublishRemoteConfig();
  auto table = ServerHosts::LoggerEndpointTable();
  auto own = table.find(ServerHosts::PackageId());
  // A package without an entry gets an empty address. The start still goes on, because the user
  // notice and the configuration request use the remote API's host instead.
  std::string address = own == table.end() ? std::string() : own->second;
  engine::Log::Info("Start Connect With: " + MaskSecrets(address));
  NetManager::Instance().Start(address);
}

void NetComponent::LoadEvent(const std::string& keyValue, WebCallback success, WebCallback error) {
  lastUrl = ConfigUrl(keyValue, eviroment);
  // Neither callback runs in this case, so a caller must not wait for one.
  if (lastUrl.empty()) {
    engine::Log::Info("remote config: no server configured (remote.host); the stored configuration stays in force");
    return;
  }
  engine::Log::Info("_url: " + lastUrl);
  StartRoutine(IEGet(lastUrl, std::move(success), std::move(error)));
}

void NetComponent::Get(const std::string& address, WebCallback success, WebCallback failure) {
  StartRoutine(IEGet(address, std::move(success), std::move(failure)));
}

void NetComponent::Send(const std::string& address, const std::string& body, bool withAccessKey, WebCallback success) {
  // No error callback is passed, so a failed post shows only as the warning that IESend logs.
  StartRoutine(IESend(address, body, withAccessKey, std::move(success), nullptr));
}

namespace {
// The access key goes only to the remote API's own host, never to an address from remote data.
void AddAccessKey(HttpRequest& r) {
  std::string key = NetComponent::AccessKey();
  std::string api = ServerHosts::RemoteApi();
  if (!key.empty() && !api.empty() && engine::net::SameOrigin(r.url, api)) r.headers.emplace_back("access-key", key);
}
}  // namespace

// `reply` refers to a local of the awaiting routine, so Exchange must be awaited to its end there
// and not started on its own.
engine::Routine NetComponent::Exchange(HttpRequest request, HttpResponse& reply) {
  GameManagers* gm = GameManagers::Instance();
  engine::net::HttpSystem* http = engine::net::HttpSystem::Current();
  // Without a GameManagers instance the run counts as online; only an existing one can report that
  // there is no internet.
  if ((gm && !gm->CheckInternet()) || !http) {
    reply.networkError = true;
    reply.error = http ? "offline (net.online is false)" : "no network in this run";
    co_return;
  }
  // The callback and this routine share the slot. Shared ownership keeps it alive if the routine
  // is destroyed first, so a late reply still has somewhere to be written.
  auto arrived = std::make_shared<std::optional<HttpResponse>>();
  http->Send(std::move(request), [arrived](const HttpResponse& r) { *arrived = r; });
  // a named awaiter: GCC 12 destroys a capturing temporary of a co_await expression twice
  engine::WaitUntil replied{[arrived] { return arrived->has_value(); }};
  co_await replied;
  reply = std::move(**arrived);
}

// The parameters are taken by value because the routine goes on after the call that started it has
// returned; references to the caller's strings could dangle after the wait.
engine::Routine NetComponent::IEGet(std::string address, WebCallback success, WebCallback error) {
  HttpRequest r;
  r.url = address;
  r.timeoutSeconds = kTimeout;
  r.maxBodyBytes = kMaxReply;
  AddAccessKey(r);
  HttpResponse reply;
  co_await Exchange(std::move(r), reply);
  // Unlike in IESend, an HTTP error status is a failure here, so an error page is not passed to
  // `success` as if it were the requested content.
  if (reply.networkError || reply.IsHttpError()) {
    if (error) error(reply);
    engine::Log::Warn("{}: {}", MaskSecrets(address), reply.error);
  } else {
    if (success) success(reply);
    engine::Log::Info("Response-Get: " + reply.body + " ");
  }
}

engine::Routine NetComponent::IESend(std::string address, std::string body, bool withAccessKey, WebCallback success,
                                     WebCallback error) {
  HttpRequest r;
  r.method = HttpMethod::Post;
  r.url = address;
  r.body = std::move(body);
  r.chunked = true;
  r.timeoutSeconds = kTimeout;
  r.maxBodyBytes = kMaxReply;
  r.headers = {{"Accept", "text/json"}, {"Content-Type", "application/json"}};
  if (withAccessKey) AddAccessKey(r);
  HttpResponse reply;
  co_await Exchange(std::move(r), reply);
  // an HTTP error status still means the record reached the server
  if (reply.networkError) {
    if (error) error(reply);
    engine::Log::Warn("{}: {}", MaskSecrets(address), reply.error);
  } else {
    if (success) success(reply);
    engine::Log::Info("Response-Send: " + reply.body + " ");
  }
}

PINFOLD_COMPONENT(NetComponent);

}  // namespace game
