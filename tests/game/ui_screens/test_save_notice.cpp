// The notice that progress cannot be saved, in the real Home and GamePlay scenes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/scene/runtime.h"
#include "engine/store/store.h"
#include "game/progress/prefs.h"
#include "game/ui/localization_manager.h"
#include "game/ui/ui_save_notice.h"

namespace {

namespace fs = std::filesystem;
using game::UISaveNotice;

struct SaveNotice : ::testing::Test {
  fs::path dir;
  std::unique_ptr<engine::Runtime> rt;

  void SetUp() override {
    dir = fs::temp_directory_path() / ("pinfold-notice-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    UISaveNotice::isShown = false;
  }
  void TearDown() override {
    rt.reset();
    engine::Store::ClosePrefs();
    fs::remove_all(dir);
  }
  void Play(const char* scene) {
    if (!rt) {
      rt = std::make_unique<engine::Runtime>();
      rt->headless = true;
    }
    ASSERT_TRUE(rt->LoadScene(scene)) << scene;
  }
  UISaveNotice& notice() {
    EXPECT_TRUE(UISaveNotice::instance);
    return *UISaveNotice::instance;
  }
};

TEST_F(SaveNotice, TellsThePlayerOnceInTheirLanguageWhenNothingCanBeSaved) {
  // a data folder that cannot be made: the game plays on a store in memory
  std::ofstream(dir / "plain-file") << "x";
  engine::Store::UsePrefsFile(dir / "plain-file" / "prefs.sqlite");
  game::PrefsImpl::SetInt("GameLanguage", static_cast<int>(game::LanguageChoose::French));
  Play("Home");
  rt->RunFrames(2);
  ASSERT_TRUE(notice().IsShowing());
  EXPECT_EQ(notice().Text(), "Ta progression ne peut pas être enregistrée sur cet appareil");
  rt->RunFrames(60 * 6);
  EXPECT_FALSE(notice().IsShowing());
  // the next scene keeps the one notice, and it is not shown again
  Play("GamePlay");
  rt->RunFrames(30);
  EXPECT_FALSE(notice().IsShowing());
  EXPECT_EQ(rt->FindObjectsOfType<UISaveNotice>(true).size(), 1u);
}

TEST_F(SaveNotice, StaysHiddenWhileEverySaveLands) {
  engine::Store::UsePrefsFile(dir / "prefs.sqlite");
  Play("Home");
  rt->RunFrames(30);
  game::PrefsImpl::SetInt("Gold", 10);
  rt->RunFrames(2);
  EXPECT_FALSE(notice().IsShowing());
  EXPECT_TRUE(engine::Store::PrefsProblem().empty()) << engine::Store::PrefsProblem();
}

}  // namespace
