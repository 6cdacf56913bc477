/*
 * Drives the win and lose screens through their timetables, button clicks and advertisement
 * outcomes, in a scene built from JSON text. SetUp puts a fresh store, English texts, a switchable
 * connection and a level index in place, then loads the scene and listens to the hooks. A test
 * opens a screen with Init, runs the clock to just before or after a step, calls a click handler
 * and reads the hooks, the requests and the active objects. Successive RunFor calls add up, so the
 * times count from Init. The last test does without the fixture and opens the game's own scene.
 */
#include <cmath>

#include "engine/scene/registry.h"
#include "engine/ui/image.h"
#include "game/ui/ui_dialogs.h"
#include "game/ui/ui_loading.h"
#include "screens_fixture.h"

namespace screenstest {

// Makes the class known under the type name that the scene text gives to its Services object.
PINFOLD_COMPONENT(RecordingServices);

namespace {

// Links between objects are written as paths from the scene root. Both screens start inactive
// because Init opens them. CountDownCompleted is wired to _CountDownCompleted on the lose screen;
// without that link an expired countdown would not lead to a replay.
const char* kScene = R"({"objects": [
  {"name": "LocalizationManager", "components": [{"type": "LocalizationManager"}]},
  {"name": "GameManagers", "components": [{"type": "GameManagers"}]},
  {"name": "AdsConfig", "components": [{"type": "AdsConfig", "indexShowAds": 1, "levelStartShowAds": 0}]},
  {"name": "Services", "components": [{"type": "RecordingServices"}]},
  {"name": "GameController", "components": [{"type": "GameController", "uiWinLevel": "Canvas/Win",
    "uiLoseLevel": "Canvas/Lose", "uiInternetDisconnect": "Canvas/Internet", "uiLoading": "Canvas/Loading"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Win", "active": false, "components": [{"type": "UIWinLevel", "barTitle": "Canvas/Win/Title",
       "uiGoldBar": "Canvas/Win/GoldBar", "objButtonHome": "Canvas/Win/Home", "objLight": "Canvas/Win/Light",
       "txtDescription": "Canvas/Win/Description", "objGoldLevel": "Canvas/Win/GoldLevel",
       "txtGoldLevel": "Canvas/Win/GoldLevel/Amount", "btnClaim": "Canvas/Win/Claim",
       "objButtonRestart": "Canvas/Win/Replay", "objButtonNext": "Canvas/Win/Next"}],
     "children": [
       {"name": "Title"}, {"name": "Light"}, {"name": "Home"}, {"name": "Replay"}, {"name": "Next"},
       {"name": "GoldBar", "components": [{"type": "RectTransform", "anchoredPosition": [150, 420]}],
        "children": [{"name": "Coin"}]},
       {"name": "Description", "components": [{"type": "Label"}]},
       {"name": "GoldLevel", "children": [{"name": "Amount", "components": [{"type": "Label"}]}]},
       {"name": "Claim", "components": [
          {"type": "RectTransform", "anchoredPosition": [0, -150], "sizeDelta": [300, 120]},
          {"type": "TweenAnimation", "id": "Open", "animationType": "Scale", "endValueV3": [1, 1, 1],
           "duration": 0.3, "autoPlay": false},
          {"type": "TweenAnimation", "id": "Close", "animationType": "Scale", "endValueV3": [0, 0, 1],
           "duration": 0.2, "autoPlay": false},
          {"type": "ButtonClaimWinGame", "txtGoldAdd": "Canvas/Win/Claim/Amount",
           "txtTimes": "Canvas/Win/Claim/Times", "goldTransform": "Canvas/Win/GoldBar/Coin",
           "coinLayer": "Canvas/Win"}],
        "children": [{"name": "Amount", "components": [{"type": "Label"}]},
                     {"name": "Times", "components": [{"type": "Label"}]}]}
     ]},
    {"name": "Lose", "active": false, "components": [{"type": "UILoseLevel", "objBarTitle": "Canvas/Lose/Title",
       "txtDes": "Canvas/Lose/Description", "countDown": "Canvas/Lose/CountDown", "btnHint": "Canvas/Lose/Hint",
       "objNoThank": "Canvas/Lose/NoThanks", "objButtonHome": "Canvas/Lose/Home"}],
     "children": [
       {"name": "Title", "active": false}, {"name": "Home", "active": false}, {"name": "NoThanks", "active": false},
       {"name": "Description", "components": [{"type": "Label"}]},
       {"name": "CountDown", "active": false, "components": [{"type": "LoseCountDown",
          "txtCountDown": "Canvas/Lose/CountDown/Number", "imgFillAmount": "Canvas/Lose/CountDown/Ring",
          "CountDownCompleted": [{"target": "Canvas/Lose", "method": "_CountDownCompleted"}]}],
        "children": [{"name": "Number", "components": [{"type": "Label"}]},
                     {"name": "Ring", "components": [{"type": "Image", "imageType": "Filled"}]}]},
       {"name": "Hint", "active": false, "components": [{"type": "LoseButtonHint", "objLight": "Canvas/Lose/Glow"}]},
       {"name": "Glow", "active": false}
     ]},
    {"name": "Internet", "active": false, "components": [{"type": "UIInternetDisconnect"}]},
    {"name": "Loading", "active": false, "components": [{"type": "UILoading"}]}
  ]}
]})";

}  // namespace

void Screens::SetUp() {
  // A parameterised test has a slash in its name, ending in "/0" for the first case, which adds a
  // directory level. create_directories makes both levels, and the process id keeps parallel runs
  // apart.
  dir = std::filesystem::temp_directory_path() /
        ("pinfold-screens-" + std::to_string(::getpid()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  engine::Store::UsePrefsFile(dir / "prefs.sqlite");
  engine::Paths::SetAssets(std::filesystem::path(PINFOLD_SOURCE_DIR) / "assets");
  // The expected lines are English, so the language must not depend on the machine. It is set
  // before the scene loads its LocalizationManager.
  LocalizationManager::SetDeviceLanguageSource([] { return std::string("en_US.UTF-8"); });
  online = true;
  GameManagers::SetReachabilitySource([] { return online; });
  // Counts from zero. The screens pass it on unchanged, so the recorded requests below end in 10.
  GameManagers::LevelCurrent = 10;
  std::string error;
  ASSERT_TRUE(rt.LoadSceneFromJson("GamePlay", kScene, engine::LoadSceneMode::Single, &error)) << error;
  rt.RunFrames(1);
  engine::Component* owner = &services();
  // The flag is true for a plain replay and false for one that follows a watched hint, hence
  // "replay 1" and "replay 0".
  GameController::ReplayLevel.Add(owner, [this](bool check) { hooks.push_back(std::string("replay ") + (check ? "1" : "0")); });
  GameController::NextLevel.Add(owner, [this] { hooks.push_back("next"); });
}

// ------------------------------------------------------------------ win screen

TEST_F(Screens, TheWinScreenRevealsItsPartsOnItsTimetable) {
  int gold = VariableSystem::Gold();
  win().Init(50, 3, 20);
  EXPECT_EQ(win().initCount, 1);
  EXPECT_TRUE(Active("Canvas/Win/Title"));
  for (const char* part : {"Light", "GoldBar", "Description", "GoldLevel", "Claim", "Replay", "Next", "Home"})
    EXPECT_FALSE(Active(std::string("Canvas/Win/") + part)) << part;
  // The waits add up to 1.05, 1.65, 2.1 and 4.1 s after Init. The first three stops check what has
  // just come up and one part that is not yet due.
  rt.RunFor(1.05);
  EXPECT_TRUE(Active("Canvas/Win/Light"));
  EXPECT_TRUE(Active("Canvas/Win/GoldBar"));
  // level index 10: 11 of 222 levels
  EXPECT_EQ(Text("Canvas/Win/Description"), "YOU ARE SMARTER THAN 4.95% OF PLAYERS!");
  EXPECT_FALSE(Active("Canvas/Win/GoldLevel"));
  rt.RunFor(0.6);
  EXPECT_TRUE(Active("Canvas/Win/GoldLevel"));
  EXPECT_EQ(Text("Canvas/Win/GoldLevel/Amount"), "+50");
  EXPECT_FALSE(Active("Canvas/Win/Claim"));
  rt.RunFor(0.45);
  EXPECT_TRUE(Active("Canvas/Win/Claim"));
  // The claim button offers the level's gold times the multiplier, 50 x 3 = 150, while the line
  // above shows the plain 50.
  EXPECT_EQ(Text("Canvas/Win/Claim/Amount"), "150");
  EXPECT_EQ(Text("Canvas/Win/Claim/Times"), "X3");
  EXPECT_FALSE(Active("Canvas/Win/Next"));
  rt.RunFor(2.0);
  for (const char* part : {"Replay", "Next", "Home"}) EXPECT_TRUE(Active(std::string("Canvas/Win/") + part)) << part;
  // the level's gold was paid by the level; the screen pays none of its own
  EXPECT_EQ(VariableSystem::Gold(), gold);
  EXPECT_TRUE(hooks.empty());
}

struct ClaimCase {
  int gold, times;
  bool rewardPays;
  int paid;  // gold added by the coins
  int coins;
};

class ClaimTable : public Screens, public ::testing::WithParamInterface<ClaimCase> {};

TEST_P(ClaimTable, TheClaimPaysItsCoinsOnlyWhenTheAdvertisementPays) {
  const ClaimCase& c = GetParam();
  services().rewardPays = c.rewardPays;
  win().Init(c.gold, c.times, 0);
  // The claim button is up by 2.1 s, so 2.5 s is enough, and the gold is noted only once the
  // screen has settled.
  rt.RunFor(2.5);
  int before = VariableSystem::Gold();
  win()._ClaimClick();
  ASSERT_EQ(services().requests, std::vector<std::string>{"reward ClaimWinLevel 10"});
  if (c.rewardPays) win().WatchAdsSuccessful();  // a second report of the same advertisement
  // At 0.65 s the coins are still on their way; 2 s later they are gone and the gold difference is
  // final.
  rt.RunFor(0.65);
  EXPECT_EQ(Coins() > 0, c.coins > 0);
  rt.RunFor(2.0);
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(VariableSystem::Gold() - before, c.paid);
  EXPECT_EQ(at<ButtonClaimWinGame>("Canvas/Win/Claim").coinsSpawned, c.coins);
  // paid: the button is gone; not paid: it stays up to try again
  EXPECT_EQ(Active("Canvas/Win/Claim"), !c.rewardPays);
  EXPECT_TRUE(hooks.empty());
}

// A coin's worth comes from whole division by the 10 coins: 50 x 3 = 150 gives 15 each, while 25 x
// 1 = 25 gives 2 each, so 20 is paid and 5 is dropped. An advertisement that fails spawns no
// coins.
INSTANTIATE_TEST_SUITE_P(Claims, ClaimTable,
                         ::testing::Values(ClaimCase{50, 3, true, 150, 10},  // 10 coins of 15
                                           ClaimCase{25, 1, true, 20, 10},   // 2 per coin, remainder dropped
                                           ClaimCase{50, 3, false, 0, 0}));

TEST_F(Screens, CoinsFlyToTheGoldCounterAndPayOnArrival) {
  win().Init(10, 1, 0);
  rt.RunFor(2.5);
  int before = VariableSystem::Gold();
  win()._ClaimClick();
  // Checked while coins are in flight: gold added at the click or at the spawning of a coin would
  // already show here.
  rt.RunFor(0.62);
  ASSERT_GT(Coins(), 0);
  EXPECT_EQ(VariableSystem::Gold(), before);  // nothing paid before a coin lands
  rt.RunFor(2.0);
  EXPECT_EQ(VariableSystem::Gold() - before, 10);
}

struct ButtonCase {
  const char* button;
  bool online;
  std::vector<std::string> hooks;
  std::vector<std::string> requests;
  bool dialog;  // the internet-disconnect dialog opened
  bool home;    // the home scene was asked for
};

class WinButtons : public Screens, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(WinButtons, FireTheirHooksOnlyWhenOnline) {
  const ButtonCase& c = GetParam();
  win().Init(50, 3, 0);
  rt.RunFor(4.1);
  // The connection changes only after the screen is open, so the handlers have to ask at the
  // moment of the click.
  online = c.online;
  std::string b = c.button;
  if (b == "next") win()._NextClick();
  if (b == "replay") win()._ReplayClick();
  if (b == "home") win()._HomeClick();
  if (b == "claim") win()._ClaimClick();
  EXPECT_EQ(hooks, c.hooks);
  EXPECT_EQ(services().requests, c.requests);
  EXPECT_EQ(Active("Canvas/Internet"), c.dialog);
  auto& loads = at<UILoading>("Canvas/Loading").scenesToLoad;
  // The size is tested first, so loads[0] is read only when there is an entry; an empty list means
  // that home was not asked for.
  EXPECT_EQ(loads.size() == 1 && loads[0]->sceneName == "Home", c.home);
}

// Home is the exception offline: it still requests its interstitial and loads the scene, whereas
// next, replay and claim open the dialog and do nothing else.
INSTANTIATE_TEST_SUITE_P(
    Buttons, WinButtons,
    ::testing::Values(ButtonCase{"next", true, {"next"}, {}, false, false},
                      ButtonCase{"replay", true, {"replay 1"}, {}, false, false},
                      ButtonCase{"home", true, {}, {"inter HomeWinGame 10"}, false, true},
                      ButtonCase{"next", false, {}, {}, true, false},
                      ButtonCase{"replay", false, {}, {}, true, false},
                      ButtonCase{"claim", false, {}, {}, true, false},
                      ButtonCase{"home", false, {}, {"inter HomeWinGame 10"}, false, true}));

TEST_F(Screens, TheTwoScreensExcludeEachOther) {
  lose().Init();
  win().Init(50, 3, 0);
  // Init is refused while the other screen is open, so this count stays at 0. After Close the win
  // screen opens and refuses the lose screen in turn, whose count of 1 comes from the first call.
  EXPECT_EQ(win().initCount, 0);
  EXPECT_FALSE(Active("Canvas/Win"));
  lose().Close();
  win().Init(50, 3, 0);
  lose().Init();
  EXPECT_EQ(win().initCount, 1);
  EXPECT_EQ(lose().initCount, 1);
  EXPECT_FALSE(Active("Canvas/Lose"));
}

// ------------------------------------------------------------------ lose screen

struct LoseLineCase {
  int levelIndex;
  const char* line;
};

class LoseLine : public Screens, public ::testing::WithParamInterface<LoseLineCase> {};

TEST_P(LoseLine, ShowsTheShareOfBetterPlayersAtLeastOneHundredth) {
  GameManagers::LevelCurrent = GetParam().levelIndex;
  lose().Init();
  rt.RunFor(0.9);
  EXPECT_EQ(Text("Canvas/Lose/Description"), "");
  rt.RunFor(0.2);
  EXPECT_EQ(Text("Canvas/Lose/Description"), GetParam().line);
}

// The share is what the finished levels leave over: index 10 gives 100 - 11/222 in percent, 100 -
// 4.95 = 95.05, and index 0 gives 100 - 0.45 = 99.55. The last index, 221, would give 100 - 100 =
// 0 and is raised to 0.01.
INSTANTIATE_TEST_SUITE_P(Lines, LoseLine,
                         ::testing::Values(LoseLineCase{10, "YOU ARE NOT AS SMART AS 95.05% OF PLAYERS YET"},
                                           LoseLineCase{0, "YOU ARE NOT AS SMART AS 99.55% OF PLAYERS YET"},
                                           LoseLineCase{221, "YOU ARE NOT AS SMART AS 0.01% OF PLAYERS YET"}));

TEST_F(Screens, TheLoseScreenRevealsItsPartsAndReplaysWhenTheCountdownRunsOut) {
  lose().Init();
  EXPECT_TRUE(Active("Canvas/Lose/Title"));
  // Counted from Init, the stops are 1.35 s for the countdown, 1.65 s for the hint, 2.15 s for the
  // glow, 4.7 s for home and 5.0 s for the refusal.
  rt.RunFor(1.35);
  EXPECT_TRUE(Active("Canvas/Lose/CountDown"));
  EXPECT_FALSE(Active("Canvas/Lose/Hint"));
  rt.RunFor(0.3);
  EXPECT_TRUE(Active("Canvas/Lose/Hint"));
  EXPECT_FALSE(Active("Canvas/Lose/Glow"));
  rt.RunFor(0.5);
  EXPECT_TRUE(Active("Canvas/Lose/Glow"));
  EXPECT_FALSE(Active("Canvas/Lose/Home"));
  rt.RunFor(2.55);  // 4.7 s
  EXPECT_TRUE(Active("Canvas/Lose/Home"));
  EXPECT_FALSE(Active("Canvas/Lose/NoThanks"));
  rt.RunFor(0.3);
  EXPECT_TRUE(Active("Canvas/Lose/NoThanks"));
  // the ring starts draining 0.8 s after the countdown opened (2.1 s) and the count ends 10 s later
  rt.RunFor(6.0);  // 11 s
  // At 11 s the count that began at 2.1 s has used 8.9 of its 10 s. The remaining 1.1 s shows as
  // 2, rounded up, and leaves the ring at 1.1 / 10 = 0.11.
  EXPECT_EQ(Text("Canvas/Lose/CountDown/Number"), "2");
  float fill = at<engine::ui::Image>("Canvas/Lose/CountDown/Ring").fillAmount;
  EXPECT_NEAR(fill, 0.11, 0.03);
  EXPECT_TRUE(hooks.empty());
  // 12.2 s is just past the end of the count at 12.1 s; the further second makes sure that the
  // replay fires once.
  rt.RunFor(1.2);
  EXPECT_EQ(hooks, std::vector<std::string>{"replay 1"});
  rt.RunFor(1.0);
  EXPECT_EQ(hooks.size(), 1u);
}

TEST_F(Screens, AWatchedHintReplaysWithTheHint) {
  lose().Init();
  rt.RunFor(2);
  lose()._HintClick();
  EXPECT_EQ(services().requests, std::vector<std::string>{"reward HintGameLose 10"});
  // The reward pays inside _HintClick, so the hint flag and the replay are both there without a
  // frame in between.
  EXPECT_TRUE(gm().IsGameHint());
  EXPECT_EQ(hooks, std::vector<std::string>{"replay 0"});
  // 2 + 12 = 14 s lies past 12.1 s, when an untouched countdown would have run out.
  rt.RunFor(12);  // the countdown does not replay a second time
  EXPECT_EQ(hooks, std::vector<std::string>{"replay 0"});
}

TEST_F(Screens, AFailedHintAdvertisementLetsTheCountdownGoOn) {
  services().rewardPays = false;
  lose().Init();
  rt.RunFor(5);
  gm().isPauseCountDown = true;  // as when the network had an advertisement ready
  lose()._HintClick();
  EXPECT_FALSE(gm().isPauseCountDown);
  EXPECT_FALSE(gm().IsGameHint());
  EXPECT_TRUE(hooks.empty());
  // 5 + 7.5 = 12.5 s passes the usual end at 12.1 s. The pause was set and lifted between two
  // frames, so it cost the countdown no time.
  rt.RunFor(7.5);
  EXPECT_EQ(hooks, std::vector<std::string>{"replay 1"});
}

TEST_F(Screens, APausedCountdownHoldsItsNumber) {
  lose().Init();
  rt.RunFor(5);
  gm().OnSetPauseCountDown();
  std::string held = Text("Canvas/Lose/CountDown/Number");
  // This brings the clock to 15 s; without the pause the count would have ended at 12.1 s and
  // replayed the level.
  rt.RunFor(10);
  EXPECT_EQ(Text("Canvas/Lose/CountDown/Number"), held);
  EXPECT_TRUE(hooks.empty());
}

TEST_F(Screens, DecliningCountsTheInterstitialThenReplays) {
  lose().Init();
  rt.RunFor(5);
  lose()._NoThankClick();
  EXPECT_EQ(services().requests, std::vector<std::string>{"inter EndGame 10"});
  EXPECT_EQ(hooks, std::vector<std::string>{"replay 1"});
  EXPECT_FALSE(gm().IsGameHint());
  rt.RunFor(10);  // the countdown does not replay again
  EXPECT_EQ(hooks.size(), 1u);
}

TEST_F(Screens, DecliningOfflineOpensTheDisconnectDialogOnly) {
  lose().Init();
  rt.RunFor(5);
  online = false;
  // The connection is checked before anything else happens, so neither the interstitial request
  // nor the replay goes out.
  lose()._NoThankClick();
  EXPECT_TRUE(Active("Canvas/Internet"));
  EXPECT_TRUE(hooks.empty());
  EXPECT_TRUE(services().requests.empty());
}

TEST_F(Screens, HomeFromTheLoseScreenShowsAnInterstitialAndLoadsHome) {
  lose().Init();
  rt.RunFor(5);
  online = false;  // home does not check
  lose()._HomeClick();
  EXPECT_EQ(services().requests, std::vector<std::string>{"inter HomeLoseGame 10"});
  auto& loads = at<UILoading>("Canvas/Loading").scenesToLoad;
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0]->sceneName, "Home");
  EXPECT_TRUE(hooks.empty());
}

// ------------------------------------------------------------------ the game's own scene

TEST(GamePlayScreens, TheGameplaySceneWiresBothScreens) {
  auto dir = std::filesystem::temp_directory_path() / ("pinfold-screens-gameplay-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  engine::Store::UsePrefsFile(dir / "prefs.sqlite");
  engine::Paths::SetAssets(std::filesystem::path(PINFOLD_SOURCE_DIR) / "assets");
  LocalizationManager::SetDeviceLanguageSource([] { return std::string("en_US.UTF-8"); });
  {
    // The runtime has a block of its own so that its objects are destroyed before the store is
    // closed and the directory removed.
    engine::Runtime rt;
    ASSERT_TRUE(rt.LoadScene("GamePlay"));
    GameController* gc = GameController::Instance();
    ASSERT_TRUE(gc);
    UIWinLevel* win = gc->uiWinLevel.Get();
    UILoseLevel* lose = gc->uiLoseLevel.Get();
    ASSERT_TRUE(win && lose);
    // The scene file keeps these links as data, so a renamed or missing object comes to light only
    // when each link is resolved.
    for (const engine::ObjRef* o : {&win->barTitle, &win->uiGoldBar, &win->objButtonHome, &win->objLight,
                                    &win->objGoldLevel, &win->objButtonRestart, &win->objButtonNext})
      EXPECT_TRUE(o->Get());
    ASSERT_TRUE(win->btnClaim.Get());
    EXPECT_TRUE(win->btnClaim->goldTransform.Get());
    EXPECT_TRUE(lose->countDown.Get() && lose->btnHint.Get() && lose->txtDes.Get() && lose->objNoThank.Get());
    EXPECT_FALSE(lose->countDown->CountDownCompleted.Empty());
    win->Init(50, 3, 0);
    // 4.2 s passes the last step of the win screen's timetable, so the next button has to be up.
    rt.RunFor(4.2);
    EXPECT_TRUE(win->objButtonNext->ActiveInHierarchy());
    EXPECT_EQ(win->btnClaim->txtTimes->text, "X3");
    EXPECT_TRUE(win->txtDescription->gameObject().ActiveInHierarchy());
    GameController::ClearHooks();
  }
  engine::Store::ClosePrefs();
  std::filesystem::remove_all(dir);
}

}  // namespace screenstest
