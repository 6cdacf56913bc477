#pragma once
// The game as a player meets it, headless: the real Home and GamePlay scenes
// over a copy of the assets whose Level00 and Level01 are two small levels of
// this suite, a throw-away saved state, and the desktop ads driven by settings.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/paths.h"
#include "engine/base/settings.h"
#include "engine/input/input_system.h"
#include "engine/net/http.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/store/store.h"
#include "engine/ui/label.h"
#include "engine/ui/selectable.h"
#include "game/core/game_controller.h"
#include "game/core/key_base.h"
#include "game/foundation/audio_manager.h"
#include "game/progress/game_managers.h"
#include "game/progress/prefs.h"
#include "game/progress/variable_system.h"
#include "game/progress/game_clock.h"
#include "game/services/ads_config.h"
#include "game/services/cc_ads.h"
#include "game/services/cc_interface.h"
#include "game/services/log_manager.h"
#include "game/services/remote_config.h"
#include "game/ui/home_managers.h"
#include "game/ui/ui_dialogs.h"
#include "game/ui/localization_manager.h"

namespace flowtest {

using namespace game;
namespace fs = std::filesystem;

// One pin over an empty floor; the hint pulls it. Won by the completion hook.
inline std::string FlowLevel(int index) {
  // The index goes into LevelBase alone; the layout is the same for both levels. The hint pulls
  // PinA, the one pin in the key list, and the exit trigger stands at x = 5, away from the hero's
  // start at x = -2.
  return R"({"objects": [
  {"name": "Level", "components": [{"type": "LevelBase", "level": )" + std::to_string(index) + R"(,
    "isPlayerRunStartGame": false, "playerStartPosition": "HeroStart",
    "cameraTransformOrigin": "CameraStart", "cameraTransformTarget": "CameraEnd",
    "lstKeys": ["PinA"], "lstKeyHint": [{"time": 0.5, "key": "PinA", "isCheckWin": true}]}]},
  {"name": "HeroStart", "position": [-2, -1]},
  {"name": "CameraStart", "position": [0, 4]},
  {"name": "CameraEnd", "position": [0, 0]},
  {"name": "Floor", "position": [0, -2.5], "components": [{"type": "BoxCollider2D", "size": [14, 1]}]},
  {"name": "PinA", "layer": 9, "position": [1.5, 1.5], "components": [
    {"type": "KeyBase", "speedMoveOut": 12, "speedMoveIn": 12, "distanceOut": 3},
    {"type": "Rigidbody2D", "bodyType": "Kinematic", "useFullKinematicContacts": true},
    {"type": "BoxCollider2D", "size": [1.6, 0.2]}]},
  {"name": "Exit", "position": [5, -1], "components": [
    {"type": "BoxCollider2D", "isTrigger": true, "size": [1, 2]},
    {"type": "LevelCompleted", "playerTag": "Player"}]}
]})";
}

struct Flow : ::testing::Test {
  fs::path dir;
  std::unique_ptr<engine::Runtime> rt;
  bool online = true;
  bool network = false;  // runs of the game get an HTTP client (tests that serve it)

  void SetUp() override {
    dir = fs::temp_directory_path() / ("pinfold-flow-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::path real = fs::path(PINFOLD_SOURCE_DIR) / "assets";
    fs::path assets = dir / "assets";
    fs::create_directories(assets / "scenes");
    // Everything but "scenes" is linked whole. That folder must be a real directory, so that
    // single levels can be replaced without touching the source tree.
    for (const auto& e : fs::directory_iterator(real))
      if (e.path().filename() != "scenes") fs::create_directory_symlink(e.path(), assets / e.path().filename());
    for (const auto& e : fs::directory_iterator(real / "scenes")) fs::create_symlink(e.path(), assets / "scenes" / e.path().filename());
    for (int i : {0, 1}) {
      fs::path file = assets / "scenes" / HomeManagers::LevelSceneName(i).append(".json");
      // The link has to go first: opening it for writing would follow it and overwrite the real
      // level.
      fs::remove(file);
      // The temporary stream closes at the end of the statement, so the file is complete before
      // any scene is loaded.
      std::ofstream(file) << FlowLevel(i);
    }
    engine::Paths::SetAssets(assets);
    engine::Settings::Clear();
    // the rewarded panel runs to its end by itself headless; keep it short
    engine::Settings::Set("ads.rewardedSeconds", 1);
    engine::Settings::Set("ads.interstitialCountdown", 0.5);
    LocalizationManager::SetDeviceLanguageSource([] { return std::string("en_US.UTF-8"); });
    // The source captures this fixture, which is why TearDown takes it out again.
    GameManagers::SetReachabilitySource([this] { return online; });
    VariableSystem::IsCheckShowUpdate = false;
    Restart();
  }

  void TearDown() override {
    rt.reset();
    GameController::ClearHooks();
    GameManagers::SetReachabilitySource(nullptr);
    LocalizationManager::SetDeviceLanguageSource(nullptr);
    engine::Settings::Clear();
    engine::Store::ClosePrefs();
    RemoteConfigManager::ResetForTests();
    VariableSystem::ResetForTests();
    LogManager::AdsRecords().clear();
    AdsConfig::remote = {};
    fs::remove_all(dir);
  }

  // A new run of the game on the same saved state, at home, past its timed bar.
  void Restart(bool introSeen = true) {
    rt.reset();
    GameController::ClearHooks();
    engine::Store::ClosePrefs();
    RemoteConfigManager::ResetForTests();
    VariableSystem::ResetForTests();
    VariableSystem::IsCheckShowUpdate = false;
    engine::Store::UsePrefsFile(dir / "prefs.sqlite");
    VariableSystem::SetGameIntro(introSeen);
    rt = std::make_unique<engine::Runtime>();
    if (network) engine::net::HttpSystem::Install(*rt);
    ASSERT_TRUE(rt->LoadScene("Home"));
    rt->RunFor(3);
    UntilNetworkIdle();
  }
  // Runs frames in real time until every HTTP exchange has its reply.
  void UntilNetworkIdle() {
    auto* http = rt->GetSystem<engine::net::HttpSystem>();
    for (int i = 0; http && i < 5000 && http->Pending() > 0; ++i) {
      rt->Frame(engine::Runtime::kHeadlessFrame);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    rt->RunFrames(2);
  }

  engine::SceneObject* Find(const std::string& path) {
    for (engine::SceneObject* x : rt->LiveObjects(true))
      if (x->Path() == path && !x->IsDestroying()) return x;
    return nullptr;
  }
  bool Active(const std::string& path) {
    engine::SceneObject* o = Find(path);
    return o && o->ActiveInHierarchy();
  }
  void Press(const std::string& path) {
    engine::SceneObject* o = Find(path);
    ASSERT_TRUE(o) << path;
    ASSERT_TRUE(o->GetComponent<engine::ui::Button>()) << path;
    o->GetComponent<engine::ui::Button>()->Press();
  }
  // A key of the keyboard, as the window reports it ("Escape", "Tab", "Return").
  void Key(const std::string& name) {
    engine::InputSystem::Of(*rt).PushKey(name);
    rt->RunFrames(1);
  }
  std::string Text(const std::string& path) {
    engine::SceneObject* o = Find(path);
    return o && o->GetComponent<engine::ui::Label>() ? o->GetComponent<engine::ui::Label>()->text : "(none)";
  }
  std::vector<std::string> Scenes() {
    std::vector<std::string> out;
    for (const auto& s : rt->LoadedScenes())
      if (s.name != "DontDestroyOnLoad") out.push_back(s.name);
    return out;
  }
  // Runs until the gameplay pair is loaded and the level has started play.
  bool UntilPlaying(const std::string& level) {
    return rt->RunUntil(
        [&] {
          GameController* gc = GameController::Instance();
          return Scenes() == std::vector<std::string>{"GamePlay", level} && gc && gc->GetGameState() == GameState::Play;
        },
        10);
  }
  int Interstitials(const std::string& where) {
    int n = 0;
    for (const AdsRecord& r : LogManager::AdsRecords())
      if (r.type == AdsType::Interstitial && r.where == where) ++n;
    return n;
  }
  KeyBase* Pin() {
    engine::SceneObject* o = Find("PinA");
    return o ? o->GetComponent<KeyBase>() : nullptr;
  }
};

}  // namespace flowtest
