// The player's way through the game, headless, with the real home and gameplay scenes.
#include "tests/game/flow/flow_fixture.h"
#include "tools/devserver/devserver.h"

namespace flowtest {

// SetUp has already started a run with the intro marked as seen and let three seconds pass, so the
// checks begin on a settled home screen with an empty save.
TEST_F(Flow, HomeOpensWithItsBarClosedAndTheNextLevelShown) {
  EXPECT_FALSE(Active("Canvas/LoadingFake")) << "the timed bar closes once the intro has been seen";
  EXPECT_TRUE(Active("Canvas/Bottom"));
  EXPECT_EQ(Text("Canvas/Middle/Number"), " 1");
  EXPECT_EQ(Text("Canvas/Bottom/TapToStart"), "TAP TO START");
  for (const char* shown : {"Canvas/Left/Setting", "Canvas/Left/Skin", "Canvas/Right/Levels"})
    EXPECT_TRUE(Active(shown)) << shown;
  EXPECT_FALSE(Active("Canvas/Left/MoreGame")) << "no more-games entry to show";
  EXPECT_FALSE(Active("Canvas/Update")) << "our own version 2.3 is newer than the remote default 2.2";
  ASSERT_TRUE(CC_Ads::Current);
  EXPECT_TRUE(CC_Ads::Current->bannerRequested) << "the game manager asks for the banner when it starts";
  EXPECT_FALSE(CC_Ads::Current->network.bannerShown) << "without the more-games list there is no game to advertise";
}

TEST_F(Flow, TapToStartLoadsGamePlayAndTheFrontierLevel) {
  struct Case {
    int levelMax;
    const char* scene;
  };
  for (Case c : {Case{0, "Level00"}, Case{1, "Level01"}}) {
    SCOPED_TRACE(c.scene);
    VariableSystem::SetLevelMax(c.levelMax);
    Restart();
    // Taken after Restart, because each run creates its own services. Comparing these pointers
    // after the load shows that the first instances survived, which a count of one could not tell.
    CC_Ads* ads = CC_Ads::Current;
    CC_Interface* facade = CC_Interface::current;
    Press("Canvas/Bottom");
    EXPECT_TRUE(Active("Canvas/LoadingFake"));
    EXPECT_TRUE(Active("Canvas/Loading"));
    ASSERT_TRUE(UntilPlaying(c.scene));
    EXPECT_EQ(GameManagers::LevelCurrent, c.levelMax);
    // the services live the whole run: the copies in GamePlay removed themselves
    EXPECT_EQ(CC_Ads::Current, ads);
    EXPECT_EQ(CC_Interface::current, facade);
    // A frame more lets objects already marked for destruction go before they are counted; the
    // search includes inactive ones.
    rt->RunFrames(1);
    EXPECT_EQ(rt->FindObjectsOfType<CC_Ads>(true).size(), 1u);
    EXPECT_EQ(rt->FindObjectsOfType<CC_Interface>(true).size(), 1u);
  }
}

// Level01 is the last level made: "Next" after it goes home, and home waits
// for level 3's scene instead of opening a gameplay scene with no level in it.
TEST_F(Flow, NextAfterTheLastBuiltLevelLeadsHomeWhereTapToStartWaitsForTheNextScene) {
  // Removing this scene makes Level01 the last one built whatever the real assets contain. Winning
  // it raises the saved maximum from 1 to 2, which home displays as " 3".
  fs::remove(dir / "assets/scenes/Level02.json");
  VariableSystem::SetLevelMax(1);
  Restart();
  EXPECT_EQ(Text("Canvas/Bottom/TapToStart"), "TAP TO START");
  Press("Canvas/Bottom");
  ASSERT_TRUE(UntilPlaying("Level01"));
  GameController::LevelCompleted.Fire();
  rt->RunFor(6);
  ASSERT_TRUE(Active("Canvas/WinLevel/Next"));
  Press("Canvas/WinLevel/Next");
  ASSERT_TRUE(rt->RunUntil([&] { return Scenes() == std::vector<std::string>{"Home"}; }, 5)) << ::testing::PrintToString(Scenes());
  rt->RunFor(3);
  EXPECT_EQ(VariableSystem::LevelMax(), 2);
  // The first pass checks the home screen reached through Next, and the Restart at the end of the
  // pass sets up the second, where the same state has to come from the saved file.
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run == 0 ? "home after Next" : "home after a restart");
    EXPECT_FALSE(Active("Canvas/LoadingFake")) << "the home screen is uncovered";
    EXPECT_EQ(Text("Canvas/Middle/Number"), " 3");
    EXPECT_EQ(Text("Canvas/Bottom/TapToStart"), "COMING SOON");
    // The counter catches a bar that opened and closed again within the second that follows, which
    // a look at its active state afterwards would miss.
    int runs = Find("Canvas/LoadingFake")->GetComponent<UILoadingFake>()->runs;
    Press("Canvas/Bottom");
    // Calling LoadLevel directly as well shows that the refusal does not depend on the button's
    // own check.
    Find("HomeManagers")->GetComponent<HomeManagers>()->LoadLevel(2);
    rt->RunFor(1);
    EXPECT_EQ(Scenes(), std::vector<std::string>{"Home"});
    EXPECT_EQ(Find("Canvas/LoadingFake")->GetComponent<UILoadingFake>()->runs, runs) << "no timed bar";
    EXPECT_FALSE(Active("Canvas/LoadingFake"));
    Restart();
  }
}

TEST_F(Flow, HomeFromTheWinScreenKeepsOneOfEachService) {
  Press("Canvas/Bottom");
  ASSERT_TRUE(UntilPlaying("Level00"));
  GameController::LevelCompleted.Fire();
  rt->RunFor(6);
  ASSERT_TRUE(Active("Canvas/WinLevel/Home"));
  Press("Canvas/WinLevel/Home");
  ASSERT_TRUE(rt->RunUntil([&] { return Scenes() == std::vector<std::string>{"Home"}; }, 5));
  rt->RunFrames(2);
  // The record is looked up by its place name, so an interstitial shown at the end of the game is
  // not mistaken for the one on the way home.
  EXPECT_EQ(Interstitials("HomeWinGame"), 1);
  // Home is loaded a second time here and brings its own service objects, while the earlier ones
  // live on. One of each must remain, or settings and callbacks would be split between two
  // instances.
  EXPECT_EQ(rt->FindObjectsOfType<CC_Ads>(true).size(), 1u);
  EXPECT_EQ(rt->FindObjectsOfType<CC_Interface>(true).size(), 1u);
  EXPECT_EQ(rt->FindObjectsOfType<GameManagers>(true).size(), 1u);
  EXPECT_EQ(rt->FindObjectsOfType<LocalizationManager>(true).size(), 1u);
  EXPECT_EQ(rt->FindObjectsOfType<AudioManager>(true).size(), 1u);
  EXPECT_EQ(Text("Canvas/Middle/Number"), " 2");
}

TEST_F(Flow, OfflineTapToStartOpensTheNoInternetDialogAndLoadsNothing) {
  online = false;
  // Compared again after the tap, so that a bar which ran briefly and closed is noticed too.
  int runs = Find("Canvas/LoadingFake")->GetComponent<UILoadingFake>()->runs;
  Press("Canvas/Bottom");
  rt->RunFor(1);
  EXPECT_TRUE(Active("Canvas/InternetDisconnect"));
  EXPECT_EQ(Find("Canvas/LoadingFake")->GetComponent<UILoadingFake>()->runs, runs) << "no timed bar";
  EXPECT_FALSE(Active("Canvas/LoadingFake"));
  EXPECT_EQ(Scenes(), std::vector<std::string>{"Home"});
  Press("Canvas/InternetDisconnect/Panel/Ok");
  rt->RunFor(0.5);
  EXPECT_FALSE(Active("Canvas/InternetDisconnect")) << "its close animation switches it off";
}

TEST_F(Flow, AWinPaysTheLevelsGoldOnceAndRaisesLevelMaxOnlyAtTheFrontier) {
  struct Case {
    int levelMax;   // saved before the run
    int played;     // level played
    int levelMaxAfter;
  };
  // The first case wins the frontier level and moves the maximum from 0 to 1. The second replays
  // level 0 with the maximum already at 1, and it must stay there.
  for (Case c : {Case{0, 0, 1}, Case{1, 0, 1}}) {
    SCOPED_TRACE(c.levelMax);
    VariableSystem::SetLevelMax(c.levelMax);
    Restart();
    // Gold from the first case is still in the save during the second, so the test compares the
    // gain and not the total.
    int gold = VariableSystem::Gold();
    const LevelSimple* record = GameManagers::Instance()->GetLevelData(c.played);
    ASSERT_TRUE(record);
    // A tap on the start button would play the frontier, which is level 1 in the second case;
    // LoadLevel picks the level the case asks for.
    Find("HomeManagers")->GetComponent<HomeManagers>()->LoadLevel(c.played);
    ASSERT_TRUE(UntilPlaying(HomeManagers::LevelSceneName(c.played)));
    GameController::LevelCompleted.Fire();
    // The second completion in the same game must neither pay again nor raise the maximum by two.
    GameController::LevelCompleted.Fire();
    // the end-of-game interstitial holds the game still for a moment, then the screen reveals
    rt->RunFor(5);
    EXPECT_EQ(VariableSystem::Gold(), gold + record->Gold);
    EXPECT_EQ(VariableSystem::LevelMax(), c.levelMaxAfter);
    EXPECT_TRUE(Active("Canvas/WinLevel"));
    EXPECT_EQ(Text("Canvas/WinLevel/GoldLevel/Amount"), "+" + std::to_string(record->Gold));
  }
}

TEST_F(Flow, TheGiftBarShowsOnAFirstWinAndFillsByTheLevelsSkinProgress) {
  Press("Canvas/Bottom");
  ASSERT_TRUE(UntilPlaying("Level00"));
  // The save is new and the bar starts at 0, so after one win the progress equals this level's own
  // step.
  int step = GameManagers::Instance()->GetLevelData(0)->ProgressSkin;
  GameController::LevelCompleted.Fire();
  rt->RunFor(6.5);
  ASSERT_TRUE(Active("Canvas/WinLevel/SkinGift"));
  EXPECT_EQ(VariableSystem::SkinProgress(), step);
  EXPECT_EQ(Text("Canvas/WinLevel/SkinGift/Percent"), std::to_string(step) + "%");
}

TEST_F(Flow, AFullGiftBarOffersTheNextSkinForARewardedAd) {
  // Level 0's step on top of 90 fills the bar. The label keeps showing 100% while the saved
  // progress is already back at 0, so the two are checked separately.
  VariableSystem::AddSkinProgress(90);
  Restart();
  Press("Canvas/Bottom");
  ASSERT_TRUE(UntilPlaying("Level00"));
  GameController::LevelCompleted.Fire();
  rt->RunFor(8);
  ASSERT_TRUE(Active("Canvas/GiftNewSkin"));
  EXPECT_EQ(VariableSystem::SkinProgress(), 0) << "the bar starts again";
  EXPECT_EQ(Text("Canvas/WinLevel/SkinGift/Percent"), "100%");
  EXPECT_TRUE(PrefsImpl::GetBool("IsSkinShowedInGame_2", false)) << "offered once, taken or not";
  EXPECT_FALSE(VariableSystem::IsSkinBought(2));
  Press("Canvas/GiftNewSkin/Panel/Offer/WatchAds");
  // The rewarded panel is set to one second, so two seconds cover the ad and its reward.
  rt->RunFor(2);
  EXPECT_TRUE(VariableSystem::IsSkinBought(2));
  EXPECT_EQ(VariableSystem::SkinSelected(), 2);
  rt->RunFor(3.5);
  EXPECT_FALSE(Active("Canvas/GiftNewSkin"));
  EXPECT_EQ(UIGiftNewSkin::NextGift(), 3) << "the next gift skips what was offered";
}

TEST_F(Flow, ADueCrossPromotionStaysHiddenWithoutAGameToPromote) {
  VariableSystem::AddPushCount(4);  // the fifth counted event is due
  Restart();
  Press("Canvas/Bottom");
  ASSERT_TRUE(UntilPlaying("Level00"));
  GameController::LevelCompleted.Fire();
  rt->RunFor(1);
  // The run has no HTTP client, as network stays false, so there is no list of games to draw from.
  // The win screen has to appear even though the promotion was due.
  EXPECT_FALSE(Active("Canvas/Push"));
  EXPECT_TRUE(Active("Canvas/WinLevel"));
}

TEST_F(Flow, AHintAdReloadsTheLevelInHintMode) {
  Press("Canvas/Bottom");
  ASSERT_TRUE(UntilPlaying("Level00"));
  rt->RunFor(0.5);
  ASSERT_TRUE(Active("Canvas/Hud/Hint"));
  Press("Canvas/Hud/Hint");
  // the rewarded panel runs its second to the end, pays, and the level comes again
  ASSERT_TRUE(rt->RunUntil([&] { return GameManagers::Instance()->IsGameHint(); }, 5));
  ASSERT_TRUE(UntilPlaying("Level00"));
  // Pin() is looked up on each try because the reload replaces the pin object. The level's hint
  // pulls it 0.5 s into the recording.
  ASSERT_TRUE(rt->RunUntil([&] { return Pin() && Pin()->isAuto; }, 5)) << "the hint pulls the pin by itself";
  EXPECT_FALSE(GameManagers::Instance()->IsGameHint()) << "hint mode covers one run";
}

TEST_F(Flow, ASkippedHintAdReloadsNothing) {
  engine::Settings::Set("ads.rewardedOutcome", "skipped");
  Press("Canvas/Bottom");
  ASSERT_TRUE(UntilPlaying("Level00"));
  rt->RunFor(0.5);
  // Kept to compare after the ad: a reload would have built a new pin, so an equal pointer means
  // the level scene was left alone.
  KeyBase* pin = Pin();
  Press("Canvas/Hud/Hint");
  rt->RunFor(4);
  EXPECT_EQ(Pin(), pin) << "the same level scene";
  EXPECT_FALSE(pin->isAuto);
  EXPECT_FALSE(GameManagers::Instance()->IsGameHint());
}

TEST_F(Flow, AnInterstitialComesOnTheConfiguredCount) {
  // the server asks for an end-of-game interstitial every second finished game, from the start
  fs::create_directories(dir / "served");
  std::ofstream(dir / "served" / "remote_config.json") << R"({"code": "0", "msg": "ok", "data": {"Ads_IndexShowAds": 2, "Ads_LevelStartAds": 0}})";
  devserver::DevServer server({dir / "served", dir / "requests.sqlite"});
  ASSERT_TRUE(server.Start(nullptr));
  engine::Settings::Set("remote.host", server.Address());
  // Has to be set before Restart, which installs the HTTP client while building the runtime.
  // Restart also waits for pending exchanges, so the served values are in place for the check
  // below.
  network = true;
  Restart();
  ASSERT_EQ(AdsConfig::Instance()->indexShowAds, 2);
  Press("Canvas/Bottom");
  std::vector<int> seen;
  for (int game = 0; game < 4; ++game) {
    ASSERT_TRUE(UntilPlaying(HomeManagers::LevelSceneName(GameManagers::LevelCurrent)));
    GameController::LevelCompleted.Fire();
    rt->RunFor(4.2);
    // The ad records are not cleared between games, so each entry is a running total: {0, 1, 2, 3}
    // means none by the first win screen and one more by each later one.
    seen.push_back(Interstitials("EndGame"));
    if (game < 3) Press("Canvas/WinLevel/Replay");
    rt->RunFor(2);  // an interstitial that opened closes by itself headless
  }
  // a win and a replay each finish a game: 2, 4, 6, 8 finished games by the time of each win screen
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(Flow, ProgressSurvivesARestartAndANewDay) {
  // The start is 20:00 UTC, so advancing 16 hours lands at noon on the following day. The clock is
  // declared before the play begins and stays in force through the restart.
  FakeClock clock(DateTime::FromUnixSeconds(1798056000));  // an evening in December
  Press("Canvas/Bottom");
  ASSERT_TRUE(UntilPlaying("Level00"));
  GameController::LevelCompleted.Fire();
  rt->RunFor(2.5);
  int gold = VariableSystem::Gold();
  // Without some gold earned, the comparison after the restart would pass on 0 == 0 and prove
  // nothing.
  ASSERT_GT(gold, 0);
  clock.Advance(TimeSpan::FromHours(16));
  Restart();
  EXPECT_EQ(VariableSystem::LevelMax(), 1);
  EXPECT_EQ(VariableSystem::Gold(), gold);
  EXPECT_EQ(Text("Canvas/Middle/Number"), " 2");
  EXPECT_EQ(Text("Canvas/GoldBar/Amount"), std::to_string(gold));
  Press("Canvas/Bottom");
  EXPECT_TRUE(UntilPlaying("Level01")) << "the next day starts where the player stopped";
}

}  // namespace flowtest
