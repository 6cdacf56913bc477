#pragma once
// The fixture of the chapter tests: a real level scene loaded headless beside
// the real "GamePlay", on a throw-away saved state of its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/base/paths.h"
#include "engine/scene/runtime.h"
#include "engine/store/store.h"
#include "game/core/game_controller.h"
#include "game/core/key_base.h"
#include "game/progress/game_managers.h"

namespace gametest {

struct LevelSceneTest : ::testing::Test {
  std::filesystem::path dir;
  engine::Runtime rt;

  void SetUp() override {
    namespace fs = std::filesystem;
    dir = fs::temp_directory_path() /
          ("pinfold-levels-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    engine::Store::UsePrefsFile(dir / "prefs.sqlite");
    engine::Paths::SetAssets(fs::path(PINFOLD_SOURCE_DIR) / "assets");
    game::GameController::ClearHooks();
  }
  void TearDown() override {
    engine::Store::ClosePrefs();
    std::filesystem::remove_all(dir);
  }
  // "GamePlay" with the level scene beside it, `level` the current level.
  void LoadScene(const std::string& scene, int level) {
    game::GameManagers::LevelCurrent = level;
    rt.headless = true;
    auto gameplay = rt.LoadSceneAsync("GamePlay", engine::LoadSceneMode::Single);
    auto loaded = rt.LoadSceneAsync(scene, engine::LoadSceneMode::Additive);
    rt.RunUntil([&] { return gameplay->isDone && loaded->isDone; }, 5);
    ASSERT_TRUE(gameplay->error.empty() && loaded->error.empty()) << gameplay->error << loaded->error;
  }
  // The level loaded to play its hint run once play starts, as after a rewarded hint.
  void LoadForHint(const std::string& scene, int level) {
    LoadScene(scene, level);
    if (game::GameManagers* gm = game::GameManagers::Instance()) {
      gm->SetIsGameHint(true);
    } else {
      ASSERT_TRUE(game::GameController::Instance());
      game::GameController::Instance()->IsTestLevelHint = true;
    }
  }
  // The play state has left Setup (the hero's first run and the camera intro are over).
  static bool Playing() {
    game::GameController* gc = game::GameController::Instance();
    return gc && gc->GetGameState() != game::GameState::Setup;
  }
  // The level loaded and its play started.
  void LoadAndPlay(const std::string& scene, int level) {
    LoadScene(scene, level);
    ASSERT_TRUE(rt.RunUntil([] { return Playing(); }, 3));
  }
  // The component T of the active object `name` (none: nullptr).
  template <class T>
  T* Actor(const std::string& name) {
    engine::SceneObject* o = rt.Find(name);
    return o ? o->GetComponent<T>() : nullptr;
  }
  void Pull(const std::string& pin) {
    for (game::KeyBase* k : rt.FindObjectsOfType<game::KeyBase>())
      if (k->name() == pin) k->AutoPull();
  }
};

}  // namespace gametest
