#pragma once
// The network component: every HTTP exchange of the game goes through it.
// When first updated it starts the event logger with this game's logger
// endpoint, which sends the user notice and asks for the remote
// configuration. GETs carry the "access-key" header (only to the remote API's
// own host); posts are JSON with chunked transfer. Every exchange times out
// after 5 s and runs as a routine of this component, so its callbacks run on
// the main thread and end with it.
#include <functional>
#include <map>
#include <string>

#include "engine/net/http.h"
#include "engine/routine/routine.h"
#include "engine/scene/fields.h"
#include "game/foundation/singleton.h"

namespace game {

enum class Evironment { RELEASED = 0, DEV = 1 };
PINFOLD_ENUM_NAMES(Evironment, "RELEASED", "DEV")

class NetComponent : public PersistentSingleton<NetComponent> {
  PINFOLD_TYPE(NetComponent)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("eviroment", &NetComponent::eviroment);
  }

  // The finished request: its status, error text and response text.
  using WebCallback = std::function<void(const engine::net::HttpResponse& request)>;
  static constexpr double kTimeout = 5;
  static constexpr size_t kMaxReply = 1 << 20;

  // scene data
  Evironment eviroment = Evironment::RELEASED;

  // run-time state
  std::string lastUrl;  // the last configuration request

  // Whether this run talks to servers at all (headless commands do not).
  static bool HasNetwork() { return engine::net::HttpSystem::Current() != nullptr; }
  static std::string AccessKey();
  // The configuration request's address, or empty when no server is configured.
  static std::string ConfigUrl(const std::string& keyValue, Evironment environment);
  // Key 1 in "keyIsOpenPushLog" (the default) reads true.
  static bool IsOpenPushLog();
  static void SetIsOpenPushLog(bool open);

  void Start() override;
  void LoadEvent(const std::string& keyValue, WebCallback success, WebCallback error);
  void Get(const std::string& address, WebCallback success, WebCallback failure);
  void Send(const std::string& address, const std::string& body, bool withAccessKey, WebCallback success);
  engine::Routine IEGet(std::string address, WebCallback success, WebCallback error);
  engine::Routine IESend(std::string address, std::string body, bool withAccessKey, WebCallback success,
                         WebCallback error);

 private:
  // Starts the request and waits for its reply (a network error when this run has no network).
  engine::Routine Exchange(engine::net::HttpRequest request, engine::net::HttpResponse& reply);
};

}  // namespace game
