// Chapter 3 as a hint run alone does not show it: the hero who reaches the
// horse in level 18 climbs on, is carried with the group and goes over the
// brink with it, and the level is completed by that fall. Plays the real level
// beside the real "GamePlay".
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/anim/skeleton_component.h"
#include "engine/base/paths.h"
#include "engine/scene/runtime.h"
#include "engine/store/store.h"
#include "game/actors/player.h"
#include "game/core/game_controller.h"
#include "game/core/key_base.h"
#include "game/core/level_base.h"
#include "game/levels/object_step2_level17.h"
#include "game/progress/game_managers.h"
#include "game/progress/variable_system.h"

namespace gametest {

using namespace game;
namespace fs = std::filesystem;

struct Chapter3 : ::testing::Test {
  fs::path dir;
  engine::Runtime rt;

  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("pinfold-ch3-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    engine::Store::UsePrefsFile(dir / "prefs.sqlite");
    engine::Paths::SetAssets(fs::path(PINFOLD_SOURCE_DIR) / "assets");
    GameController::ClearHooks();
  }
  void TearDown() override {
    engine::Store::ClosePrefs();
    fs::remove_all(dir);
  }
  void Load(const std::string& scene, int level) {
    GameManagers::LevelCurrent = level;
    rt.headless = true;
    auto gameplay = rt.LoadSceneAsync("GamePlay", engine::LoadSceneMode::Single);
    auto loaded = rt.LoadSceneAsync(scene, engine::LoadSceneMode::Additive);
    rt.RunUntil([&] { return gameplay->isDone && loaded->isDone; }, 5);
    ASSERT_TRUE(gameplay->error.empty() && loaded->error.empty()) << gameplay->error << loaded->error;
  }
  void Pull(const std::string& pin) {
    for (KeyBase* k : rt.FindObjectsOfType<KeyBase>())
      if (k->name() == pin) k->AutoPull();
  }
  bool Playing() { return GameController::Instance() && GameController::Instance()->GetGameState() != GameState::Setup; }
};

TEST_F(Chapter3, Level17TheHeroClimbsOnTheHorseAndGoesOverTheBrinkWithTheGroup) {
  VariableSystem::SetSkinSelected(3);
  Load("Level17", 17);
  rt.RunUntil([&] { return Playing(); }, 3);
  Pull("PinStone");
  rt.RunFor(2.0);
  Pull("PinGate");
  Player* hero = GameController::Instance()->player.Get();
  auto* ride = rt.Find("Ride")->GetComponent<ObjectStep2Level17>();
  ASSERT_TRUE(hero && ride);
  engine::SceneObject* rider = rt.Find("Ride")->FindInChildren("RiderHero");
  EXPECT_FALSE(rider->ActiveSelf()) << "the saddle is empty until the hero gets there";

  ASSERT_TRUE(rt.RunUntil([&] { return ride->IsCarryingHero(); }, 8)) << "the won hero runs to the horse";
  EXPECT_TRUE(rider->ActiveSelf());
  EXPECT_EQ(rider->GetComponent<engine::SkeletonAnimation>()->skeleton()->Skin()->name, "3") << "the rider wears the hero's skin";
  EXPECT_FALSE(hero->GetComponent<engine::SkeletonAnimation>()->enabled()) << "only the rider figure shows";
  EXPECT_TRUE(ride->isMove);

  // he rides along, and over the brink
  const float startY = ride->transform().Position().y;
  ASSERT_TRUE(rt.RunUntil([&] { return ride->transform().Position().y < startY - 1.0f; }, 5)) << "the group falls";
  EXPECT_NEAR(hero->transform().Position().x, ride->transform().Position().x, 0.05f);
  EXPECT_NEAR(hero->transform().Position().y, ride->transform().Position().y, 0.1f);
  EXPECT_FALSE(hero->IsDead());
}

}  // namespace gametest
