#pragma once
// The game's services against the development server, in-process on
// loopback: a copy of the sample data (each test may change it), settings
// pointing at the server, a throw-away saved state, and a runtime with the
// game's HTTP client and the services object the scenes carry.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/base/settings.h"
#include "engine/net/http.h"
#include "engine/scene/runtime.h"
#include "engine/store/store.h"
#include "game/services/ads_config.h"
#include "game/services/cc_ads.h"
#include "game/services/cc_interface.h"
#include "game/services/cc_push.h"
#include "game/services/cc_sale.h"
#include "game/services/log_manager.h"
#include "game/services/net_component.h"
#include "game/services/net_manager.h"
#include "game/services/remote_config.h"
#include "tools/devserver/devserver.h"

namespace nettest {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

inline const char* kAccessKey = "0f1e2d3c-4b5a-4697-8899-aabbccddeeff";
inline const char* kApiKey = "Abcdefghij0123456789KLMNOPqrstuv";

struct Net : ::testing::Test {
  fs::path dir = fs::temp_directory_path() /
                 ("pinfold-net-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::path data = dir / "data";
  std::unique_ptr<devserver::DevServer> server;
  std::unique_ptr<engine::Runtime> rt;
  int callbacks = 0;  // times OnCallback was raised

  void SetUp() override {
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(fs::path(PINFOLD_SOURCE_DIR) / "tools/devserver/data", data, fs::copy_options::recursive);
    engine::Store::UsePrefsFile(dir / "prefs.sqlite");
    game::RemoteConfigManager::ResetForTests();
    game::NetManager::Destroy();
    game::LogManager::LevelRecords().clear();
    game::LogManager::AdsRecords().clear();
    game::AdsConfig::remote = {};
    engine::Settings::Clear();
    engine::Settings::Set("device.id", "player-1");
    engine::Settings::Set("device.region", "DE");
    engine::Settings::Set("remote.accessKey", kAccessKey);
    engine::Settings::Set("logger.apiKey", kApiKey);
    server = std::make_unique<devserver::DevServer>(devserver::Options{data, dir / "requests.sqlite"});
    ASSERT_TRUE(server->Start(nullptr));
    PointAt(server->Address());
  }
  void TearDown() override {
    rt.reset();
    server.reset();
    engine::Settings::Clear();
    engine::Store::ClosePrefs();
    game::RemoteConfigManager::ResetForTests();
    game::NetManager::Destroy();
    game::AdsConfig::remote = {};
    fs::remove_all(dir);
  }

  void PointAt(const std::string& host) {
    for (const char* key : {"remote.host", "logger.host", "moregames.host"}) engine::Settings::Set(key, host);
  }
  void Serve(const std::string& file, const std::string& text) { std::ofstream(data / file, std::ios::trunc) << text; }

  // A start of the game: the services object the scenes carry, with or without a network.
  void StartGame(bool network = true) {
    rt.reset();
    game::RemoteConfigManager::ResetForTests();
    game::NetManager::Destroy();
    rt = std::make_unique<engine::Runtime>();
    if (network) engine::net::HttpSystem::Install(*rt);
    engine::SceneObject* o = rt->CreateObject("Services");
    for (auto add : {+[](engine::SceneObject* s) { s->AddComponent<game::CC_Interface>(); },
                     +[](engine::SceneObject* s) { s->AddComponent<game::CC_Ads>(); },
                     +[](engine::SceneObject* s) { s->AddComponent<game::AdsConfig>(); },
                     +[](engine::SceneObject* s) { s->AddComponent<game::NetComponent>(); },
                     +[](engine::SceneObject* s) { s->AddComponent<game::CC_Sale>(); },
                     +[](engine::SceneObject* s) { s->AddComponent<game::CC_Push>(); }})
      add(o);
    callbacks = 0;
    game::NetManager::OnCallback.Add(o->GetComponent<game::CC_Interface>(), [this] { ++callbacks; });
    rt->RunFrames(1);
  }
  // Runs frames in real time (as a window would) until the condition holds or `limit` passes.
  bool Until(const std::function<bool()>& condition, std::chrono::milliseconds limit = 8000ms) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
      if (std::chrono::steady_clock::now() > end) return false;
      rt->Frame(engine::Runtime::kHeadlessFrame);
      std::this_thread::sleep_for(1ms);
    }
    return true;
  }
  // Runs until no exchange is in flight.
  bool Idle() {
    auto* http = rt->GetSystem<engine::net::HttpSystem>();
    rt->RunFrames(2);
    return Until([&] { return !http || http->Pending() == 0; }) && (rt->RunFrames(2), true);
  }
  std::vector<devserver::StoredRequest> Received(const std::string& path) { return server->Requests(path); }
  static nlohmann::json Headers(const devserver::StoredRequest& r) { return nlohmann::json::parse(r.headers); }
};

}  // namespace nettest
