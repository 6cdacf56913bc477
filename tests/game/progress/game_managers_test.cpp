/*
 * Checks the GameManagers component and the skin catalogue against known values and index limits.
 * Each test gets a fresh runtime holding one manager, and frames pass only when the test runs
 * them, so it can set fields before the first update. Level and skin state comes from
 * VariableSystem, which the base fixture resets.
 */
#include "game/progress/game_managers.h"

#include "engine/scene/runtime.h"
#include "game/progress/skins.h"
#include "tests/game/progress/progress_fixture.h"

using namespace game;
using progresstest::ProgressTest;

namespace {

class ManagerTest : public ProgressTest {
 protected:
  // The base SetUp() goes first, so the temporary store and the fake zone are in place when the
  // component is created.
  void SetUp() override {
    ProgressTest::SetUp();
    gm = rt.CreateObject("GameManagers")->AddComponent<GameManagers>();
  }
  engine::Runtime rt;
  GameManagers* gm = nullptr;
};

// The share is level * 100 / 222 rounded to two decimals: 1 gives 0.4504..., so 0.45, and 221
// gives 99.5495..., so 99.55. Level 0 and negative levels give the floor of 0.01.
TEST_F(ManagerTest, SmartOfUserTable) {
  struct Case {
    int level;
    double share;
  } cases[] = {{0, 0.01}, {1, 0.45}, {2, 0.9}, {111, 50}, {221, 99.55}, {222, 100}, {-5, 0.01}};
  for (auto c : cases) EXPECT_DOUBLE_EQ(gm->GetSmartOfUser(c.level), c.share) << c.level;
}

TEST_F(ManagerTest, LevelCurrentStaysInsideTheLimit) {
  for (auto [levelMax, current] : {std::pair{0, 0}, {17, 17}, {222, 221}}) {
    VariableSystem::SetLevelMax(levelMax);
    // Refreshes the static LevelCurrent read below. With 222 levels the last index is 221, so a
    // finished game stays on that one.
    GameManagers::GetLevelCurrent();
    EXPECT_EQ(GameManagers::LevelCurrent, current);
  }
}

TEST_F(ManagerTest, RewardTableHasEveryLevelAndGrowsWithTheChapters) {
  EXPECT_EQ(GameManagers::Instance(), gm);
  EXPECT_EQ(gm->GetLevelData(-1), nullptr);
  EXPECT_EQ(gm->GetLevelData(VariableSystem::LevelLimited), nullptr);
  const LevelDataAsset* table = gm->LevelTable();
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->Levels.size(), static_cast<size_t>(VariableSystem::LevelLimited));
  // Indexes start at 0 while the level names start at 1.
  for (int i = 0; i < VariableSystem::LevelLimited; ++i) {
    const LevelSimple* l = gm->GetLevelData(i);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->Level, "Level " + std::to_string(i + 1));
    EXPECT_GT(l->Gold, 0);
    EXPECT_GE(l->Claim, 2);
    EXPECT_GT(l->ProgressSkin, 0);
    EXPECT_LE(l->ProgressSkin, 100);
  }
  EXPECT_GT(gm->GetLevelData(150)->Gold, gm->GetLevelData(1)->Gold);
}

TEST_F(ManagerTest, HeroSkinListsSplitByActivation) {
  // Set before the first frame, because that frame builds the skin list from it.
  gm->SkinNumber = 4;
  rt.Frame(engine::Runtime::kHeadlessFrame);  // first update: saved state, skin list
  using engine::Vec2;
  // Each pair is a skin index and 1 if the skin is activated, 0 if not. GetHeroSkinsLock() returns
  // the pairs with 1, GetHeroSkinsUnLock() those with 0.
  EXPECT_EQ(gm->lstHeroSkin, (std::vector<Vec2>{{0, 1}, {1, 0}, {2, 0}, {3, 0}}));
  EXPECT_EQ(gm->GetHeroSkinsLock(), (std::vector<Vec2>{{0, 1}}));
  EXPECT_EQ(gm->GetHeroSkinsUnLock(), (std::vector<Vec2>{{1, 0}, {2, 0}, {3, 0}}));
  EXPECT_EQ(Raw().GetText("SkinsProgress"), R"([{"Type":0}])");
}

TEST_F(ManagerTest, CountDownShowsWholeSecondsAndEndsOnce) {
  std::vector<std::string> shown;
  int done = 0;
  gm->CountDownTime(0, [&](const std::string& s) { shown.push_back(s); }, [&] { ++done; });
  EXPECT_EQ(done, 1);  // at once, label untouched
  EXPECT_TRUE(shown.empty());

  gm->CountDownTime(2, [&](const std::string& s) { shown.push_back(s); }, [&] { ++done; });
  rt.RunFor(3);
  EXPECT_EQ(done, 2);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), "2");
  EXPECT_EQ(shown.back(), "1");
  // About one second of 0.02 s steps shows "2" (float steps may add one).
  auto twos = std::count(shown.begin(), shown.end(), "2");
  EXPECT_GE(twos, 49);
  EXPECT_LE(twos, 51);
  // Read backwards the labels must ascend, so the shown number never goes up. Comparing text works
  // because the labels have one digit.
  EXPECT_TRUE(std::is_sorted(shown.rbegin(), shown.rend()));

  // Paused at the end: never completes.
  gm->CountDownTime(0.5f, nullptr, [&] { ++done; });
  // Half a second would run out within the next second, so an unchanged count proves the pause
  // held.
  gm->OnSetPauseCountDown();
  rt.RunFor(1);
  EXPECT_EQ(done, 2);
}

TEST_F(ManagerTest, SkinCatalogueHasPricedSkinsAndRejectsBadIndexes) {
  ASSERT_GE(Skins::Count(), 10);
  EXPECT_EQ(Skins::GetPriceUnlock(0), 0);
  int byAds = 0;
  for (int i = 1; i < Skins::Count(); ++i) {
    byAds += Skins::IsOpenByAds(i);
    // A skin is opened by ads or has a price above zero; only skin 0 is free.
    if (!Skins::IsOpenByAds(i)) { EXPECT_GT(Skins::GetPriceUnlock(i), 0) << i; }
  }
  EXPECT_GT(byAds, 0);
  EXPECT_THROW(Skins::GetSkinConfig(Skins::Count()), SkinIndexError);
  EXPECT_THROW(Skins::GetPriceUnlock(-1), SkinIndexError);
}

}  // namespace
