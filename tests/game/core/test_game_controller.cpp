// The game controller: the play state setter, the buttons, interstitial
// pacing and the hint flow.
#include <limits>

#include "engine/base/log.h"
#include "game/services/ads_config.h"
#include "lifecycle_fixture.h"

using namespace game;
using gametest::Lifecycle;
using gametest::TestServices;

namespace {
// Looks the double up afresh on each call, so no caller has to hold a reference across a scene
// load. The scene must already hold an object named "Services" with a TestServices on it, since
// both lookups are dereferenced unchecked.
TestServices& Services(engine::Runtime& rt) { return *rt.Find("Services")->GetComponent<TestServices>(); }
}  // namespace

TEST_F(Lifecycle, LoseFiresItsHookOncePerLevelAndWinEveryTime) {
  rt.RunFrames(1);
  int lose = 0, win = 0;
  // Both hooks capture locals by reference, so nothing may raise them once this body has returned.
  GameController::SetLose.Set(nullptr, [&] { ++lose; });
  GameController::SetWin.Set(nullptr, [&] { ++win; });
  gc().SetGameState(GameState::Lose);
  gc().SetGameState(GameState::Lose);
  gc().SetGameState(GameState::Win);
  gc().SetGameState(GameState::Win);
  // Going back to Play is accepted but does not undo the loss: IsLose() stays true while the state
  // reads Play.
  gc().SetGameState(GameState::Play);
  EXPECT_EQ(lose, 1);
  EXPECT_EQ(win, 2);
  EXPECT_TRUE(gc().IsLose());
  EXPECT_EQ(gc().GetGameState(), GameState::Play);
}

TEST_F(Lifecycle, HintClickOnlyInPlayAndThenReplaysTheLevelInHintMode) {
  rt.RunFrames(1);
  for (GameState s : {GameState::Setup, GameState::Win, GameState::Lose}) {
    // Writes the field directly, because SetGameState would also raise the win and lose hooks.
    gc().gameState = s;
    gc()._HintClick();
  }
  EXPECT_TRUE(Services(rt).requests.empty());
  gc().gameState = GameState::Play;
  gc()._HintClick();
  // The double pays inside the request, so the hint flag and the queued scenes can be checked with
  // no frame in between.
  ASSERT_EQ(Services(rt).requests, (std::vector<std::string>{"reward HintGame 9"}));
  EXPECT_TRUE(GameManagers::Instance()->IsGameHint());
  EXPECT_EQ(LoadNames(), (std::vector<std::string>{"GamePlay", "Level09"}));
  rt.RunFrames(10);  // the new pair is active: the level replays and runs its hint
  ASSERT_TRUE(LevelBase::Instance());
  rt.RunFor(1.5 + 0.5 + 1.0 + 0.1);
  EXPECT_TRUE(pin("PinB").IsDone());
}

TEST_F(Lifecycle, AnUnpaidRewardLeavesTheLevelAsItIs) {
  // The state is not set by hand here, so the run must be long enough to reach Play. Outside Play
  // the click is ignored, and the checks below would hold without any reward being asked for.
  rt.RunFor(1.6);
  Services(rt).rewardReady = false;
  gc()._HintClick();
  EXPECT_FALSE(GameManagers::Instance()->IsGameHint());
  EXPECT_TRUE(at<UILoading>("Canvas/Loading").scenesToLoad.empty());
}

TEST_F(Lifecycle, ReplayButtonCountsTwoPlaysAndDoesNothingWhenLost) {
  AdsConfig::Instance()->levelStartShowAds = 0;
  // A threshold of 100 keeps an interstitial from resetting the counter, which would hide the two
  // counted plays.
  AdsConfig::Instance()->indexShowAds = 100;
  rt.RunFrames(1);
  VariableSystem::SetMatchPlayNumber(0);
  gc()._ReplayClick();
  EXPECT_EQ(VariableSystem::MatchPlayNumber(), 2);
  EXPECT_EQ(LoadNames(), (std::vector<std::string>{"GamePlay", "Level09"}));
  gc().gameState = GameState::Lose;
  gc()._ReplayClick();
  EXPECT_EQ(VariableSystem::MatchPlayNumber(), 2);
}

TEST_F(Lifecycle, InterstitialPacingFollowsItsThresholds) {
  // A game counts when levelMax has reached levelStart, and the ad comes when the new count
  // reaches index, which resets it to 0. With index 3 and played 2, 2 + 1 = 3 shows the ad; with
  // played 0 the count only becomes 1.
  struct Case {
    int levelStart, index, levelMax, played;
    int expectPlayed;
    bool expectAd;
  };
  const Case cases[] = {
      {5, 3, 4, 0, 0, false},  // below the first counted level: not even counted
      {1, 3, 4, 0, 1, false},
      {1, 3, 4, 2, 0, true},  // the third counted game
      {1, 1, 1, 0, 0, true},  // every counted game, counter left at 0
      {1, 3, 4, std::numeric_limits<int>::max(), 0, true},  // a stored count at its top stays there, not wrapped
  };
  rt.RunFrames(1);
  for (const Case& c : cases) {
    AdsConfig::Instance()->levelStartShowAds = c.levelStart;
    AdsConfig::Instance()->indexShowAds = c.index;
    VariableSystem::SetLevelMax(c.levelMax);
    VariableSystem::SetMatchPlayNumber(c.played);
    Services(rt).requests.clear();
    gc().CheckShowInterAds();
    EXPECT_EQ(VariableSystem::MatchPlayNumber(), c.expectPlayed);
    EXPECT_EQ(Services(rt).requests.size(), c.expectAd ? 1u : 0u);
    // The 9 is the level being played, not the stored levelMax, which is 4 or 1 in these cases.
    if (c.expectAd) { EXPECT_EQ(Services(rt).requests[0], "inter EndGame 9"); }
  }
  // the timed mode shows interstitials itself
  AdsConfig::Instance()->isAutoShowAds = true;
  // The last case's thresholds still apply, so a counted game would leave 1 here; 0 shows that the
  // timed mode skips the counting too.
  VariableSystem::SetMatchPlayNumber(0);
  gc().CheckShowInterAds();
  EXPECT_EQ(VariableSystem::MatchPlayNumber(), 0);
  AdsConfig::Instance()->isAutoShowAds = false;
}

TEST_F(Lifecycle, DebugButtonsShowOnlyWithTheDebugSwitch) {
  rt.RunFrames(1);
  EXPECT_FALSE(rt.Find("WinHack"));
  GameManagers::IsHackInGame = true;
  ASSERT_TRUE(rt.LoadScene("GamePlay"));
  // Additive, so that the level joins GamePlay instead of replacing it.
  ASSERT_TRUE(rt.LoadScene("Level09", engine::LoadSceneMode::Additive));
  rt.RunFrames(1);
  EXPECT_TRUE(rt.Find("WinHack") && rt.Find("LoseHack") && rt.Find("HomeHack"));
  // with the switch, a hint needs no advertisement
  rt.RunFor(1.6);
  gc()._HintClick();
  EXPECT_TRUE(Services(rt).requests.empty());
  EXPECT_TRUE(GameManagers::Instance()->IsGameHint());
  // The switch is static and outlives the scene, so it is put back for later tests.
  GameManagers::IsHackInGame = false;
}

TEST_F(Lifecycle, DebugWinCompletesAndDebugLoseKillsTheHero) {
  rt.RunFor(1.6);
  gc()._WinHackClick();
  EXPECT_EQ(at<UIWinLevel>("Canvas/Win").initCount, 1);
  // Pressed with the win already shown: the hero still dies and the state still becomes Lose.
  gc()._LoseHackClick();
  EXPECT_TRUE(hero().IsDead());
  EXPECT_EQ(gc().GetGameState(), GameState::Lose);
}

TEST_F(Lifecycle, SpawnWithoutATemplateKeepsTheHeroAndNoLockedSkinGivesMinusOne) {
  rt.RunFrames(1);
  engine::Ref<Player> before = gc().player;
  gc().heroTemplate.clear();
  gc().PlayerSpawn({1, 1});
  EXPECT_TRUE(gc().player == before);
  // the manager's "locked" list is the entries whose y is above 0
  GameManagers::Instance()->lstHeroSkin = {{0, 0}, {1, 0}};
  EXPECT_EQ(gc().RandomOpenNewSkinWithAds(), (engine::Vec2{-1, -1}));
  // Only one entry has y above 0, so the random pick can only be {3, 1}.
  GameManagers::Instance()->lstHeroSkin = {{0, 0}, {3, 1}};
  EXPECT_EQ(gc().RandomOpenNewSkinWithAds(), (engine::Vec2{3, 1}));
}

TEST_F(Lifecycle, StartFadesInAndAnEmptyMusicListPlaysNothing) {
  // Capturing starts before the first frame, so that messages logged during start-up are seen.
  engine::Log::Capture log;
  rt.RunFor(0.5);
  EXPECT_FLOAT_EQ(at<UIFade>("Canvas/Fade").fadeOffTime, 0.5f);
  EXPECT_FALSE(log.Contains("Random music in game"));
}

TEST_F(Lifecycle, TheTutorialClickGoesToTheLevelScript) {
  rt.RunFrames(1);
  auto& tutorial = at<UITutorialLevel1>("Canvas/Tutorial");
  tutorial.Init();
  EXPECT_TRUE(tutorial.isOpened);
  EXPECT_TRUE(rt.Find("Hand"));
  tutorial._Click();
  EXPECT_FALSE(tutorial.isOpened);
  EXPECT_FALSE(rt.Find("Hand"));
  EXPECT_FALSE(rt.Find("Click"));
}

TEST_F(Lifecycle, TheTimedInterstitialSeesTheControllerAndItsEndScreens) {
  rt.RunFrames(1);
  // Both are callable hooks, so they must be set before the lines below call them.
  ASSERT_TRUE(AdsConfig::HasGameController && AdsConfig::IsEndScreenOpen);
  EXPECT_TRUE(AdsConfig::HasGameController());
  EXPECT_FALSE(AdsConfig::IsEndScreenOpen());
  at<UILoseLevel>("Canvas/Lose").Init();
  EXPECT_TRUE(AdsConfig::IsEndScreenOpen());
}
