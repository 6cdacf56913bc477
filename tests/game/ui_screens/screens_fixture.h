/*
 * Loads a scene into a runtime and lets a test drive its win and lose screens by object path. The
 * services object in that scene answers a reward request within the same call, and requests and
 * fired hooks go into lists that a test compares in order. The lookups search the live objects
 * anew at each call, so they follow what the last frame changed. SetUp has to load the scene
 * before any lookup, and TearDown drops the static hooks, which refer to the fixture.
 */
#pragma once
// A small gameplay scene with both end-of-level screens, a recording
// services facade and the hooks recorded, on a throw-away store.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/paths.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/store/store.h"
#include "game/core/game_controller.h"
#include "game/progress/game_managers.h"
#include "game/progress/variable_system.h"
#include "game/services/cc_interface.h"
#include "game/ui/gold_add.h"
#include "game/ui/localization_manager.h"
#include "game/ui/ui_lose_level.h"
#include "game/ui/ui_win_level.h"

namespace screenstest {

using namespace game;

// Records every advertisement request; a rewarded one pays or fails at once.
class RecordingServices : public CC_Interface {
  PINFOLD_TYPE(RecordingServices)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    CC_Interface::Describe(f);
  }
  std::vector<std::string> requests;
  bool rewardPays = true;
  void ShowInterAds(const std::string& where, int level) override {
    requests.push_back("inter " + where + " " + std::to_string(level));
  }
  void ShowRewardAds(std::function<void()> callback, const std::string& where, int level,
                     std::function<void()> fail) override {
    requests.push_back("reward " + where + " " + std::to_string(level));
    if (rewardPays) {
      if (callback) callback();
    } else if (fail) {
      fail();
    }
  }
};

// Read by the reachability source that SetUp installs, so a test can cut the connection at any
// moment.
inline bool online = true;

struct Screens : ::testing::Test {
  engine::Runtime rt;
  std::filesystem::path dir;
  std::vector<std::string> hooks;  // "replay 1", "replay 0", "next", in firing order

  void SetUp() override;
  void TearDown() override {
    GameController::ClearHooks();
    GameManagers::SetReachabilitySource(nullptr);
    engine::Store::ClosePrefs();
    std::filesystem::remove_all(dir);
  }

  // Inactive objects are searched too, as both screens start inactive. The path must name an
  // object that carries a T.
  template <class T>
  T& at(const std::string& path) {
    engine::SceneObject* o = nullptr;
    for (engine::SceneObject* x : rt.LiveObjects(true))
      if (x->Path() == path) o = x;
    EXPECT_TRUE(o) << path;
    return *o->GetComponent<T>();
  }
  bool Active(const std::string& path) {
    for (engine::SceneObject* x : rt.LiveObjects(true))
      if (x->Path() == path) return x->ActiveInHierarchy();
    ADD_FAILURE() << path;
    return false;
  }
  std::string Text(const std::string& path) { return at<engine::ui::Label>(path).text; }
  UIWinLevel& win() { return at<UIWinLevel>("Canvas/Win"); }
  UILoseLevel& lose() { return at<UILoseLevel>("Canvas/Lose"); }
  RecordingServices& services() { return at<RecordingServices>("Services"); }
  GameManagers& gm() { return *GameManagers::Instance(); }
  // A coin marked for destruction is left out, so the count drops as soon as it is spent.
  int Coins() {
    int n = 0;
    for (engine::SceneObject* x : rt.LiveObjects(false))
      if (x->GetComponent<GoldAdd>() && !x->IsDestroying()) ++n;
    return n;
  }
};

}  // namespace screenstest
