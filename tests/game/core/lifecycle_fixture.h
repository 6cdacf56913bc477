/*
 * Gives each test a freshly loaded game. SetUp opens a store in a directory of its own, resets
 * static state such as the current level and the level records, loads both scenes and then
 * installs a reward table. It runs no frame, so a test can still change fields before it lets the
 * level start with RunFrames or RunFor. The accessors look their object up at each call, so they
 * stay usable after a test loads the scenes again.
 */
#pragma once
// A "GamePlay" scene with the small level scene "Level09" beside it, on a
// throw-away store, with test doubles for the hero and the services.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "doubles.h"
#include "engine/base/log.h"
#include "engine/base/paths.h"
#include "engine/scene/runtime.h"
#include "engine/store/store.h"
#include "game/core/game_controller.h"
#include "game/core/game_window.h"
#include "game/core/key_base.h"
#include "game/core/level_base.h"
#include "game/core/level_zones.h"
#include "game/progress/game_managers.h"
#include "game/progress/variable_system.h"
#include "game/services/log_manager.h"
#include "game/ui/localization_manager.h"

namespace gametest {

using namespace game;

struct Lifecycle : ::testing::Test {
  engine::Runtime rt;
  std::filesystem::path dir;

  void SetUp() override {
    // Process id and test name together keep runs at the same time out of each other's store.
    dir = std::filesystem::temp_directory_path() /
          ("pinfold-lifecycle-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::Store::UsePrefsFile(dir / "prefs.sqlite");
    engine::Paths::SetAssets(std::filesystem::path(PINFOLD_SOURCE_DIR) / "tests/fixtures/assets");
    // Counted from 0: index 9 is scene Level09 and is shown to the player as level 10.
    GameManagers::LevelCurrent = 9;
    GameManagers::IsHackInGame = false;
    LogManager::LevelRecords().clear();
    LocalizationManager::SetDeviceLanguageSource([] { return std::string("en_US.UTF-8"); });
    ASSERT_TRUE(rt.LoadScene("GamePlay"));
    ASSERT_TRUE(rt.LoadScene("Level09", engine::LoadSceneMode::Additive));
    LevelSimple rewards;
    rewards.Gold = 25;
    rewards.Claim = 3;
    rewards.ProgressSkin = 10;
    LevelDataAsset table;
    // Twelve equal records, indexes 0 to 11, so level 9 and its next two pay the same.
    table.Levels.assign(12, rewards);
    GameManagers::Instance()->SetLevelTable(table);
  }
  void TearDown() override {
    // The preferences file lies inside dir, so it is closed before the directory goes.
    engine::Store::ClosePrefs();
    std::filesystem::remove_all(dir);
  }

  GameController& gc() { return *GameController::Instance(); }
  LevelBase& level() { return *LevelBase::Instance(); }
  // The cast is unchecked: it needs a spawned hero, and one whose template is a TestPlayer.
  TestPlayer& hero() { return *static_cast<TestPlayer*>(gc().player.Get()); }
  KeyBase& pin(const char* name) { return *rt.Find(name)->GetComponent<KeyBase>(); }
  template <class T>
  T& at(const char* path) {
    engine::SceneObject* o = nullptr;
    for (engine::SceneObject* x : rt.LiveObjects(true))
      if (x->Path() == path) o = x;
    EXPECT_TRUE(o) << path;
    return *o->GetComponent<T>();
  }
  void PullHintPins() {
    for (const char* p : {"PinA", "PinB"}) pin(p).AutoPull();
  }
  std::vector<std::string> LoadNames() {
    std::vector<std::string> names;
    for (auto& op : at<UILoading>("Canvas/Loading").scenesToLoad) names.push_back(op->sceneName);
    return names;
  }
  // The hero walks into a zone.
  void Enter(const char* zone) {
    rt.Find(zone)->GetComponent<LevelZone>()->Enter(&hero().gameObject());
  }
};

}  // namespace gametest
