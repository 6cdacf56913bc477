/*
 * Drives the win and lose end screens in simulated time and checks what they show, which hooks and
 * advertisement requests they send and how much gold they pay. Most tests share a fixture that
 * loads the small scene kScene afresh and records calls in hooks and in the services component. A
 * test opens a screen with Init, advances the clock with RunFor and calls the click handlers
 * directly, so its waits must follow the screens' reveal times. The last tests load the game's own
 * GamePlay scene instead and check its wiring, its layout and the fit of its texts.
 */
#include <cmath>

#include "engine/render/null_renderer.h"
#include "engine/scene/registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/services/cc_ads.h"
#include "game/ui/localization_case.h"
#include "game/ui/ui_dialogs.h"
#include "game/ui/ui_loading.h"
#include "screens_fixture.h"

namespace screenstest {

// kScene asks for RecordingServices by its type name, so the type has to be registered before the
// scene is loaded.
PINFOLD_COMPONENT(RecordingServices);

namespace {

// Components point at one another by object path, such as Canvas/Win/Title, so moving or renaming
// an object means changing the strings that name it, here and in the tests. Both screens and both
// dialogs start inactive and appear when code opens them. The CountDownCompleted entry links the
// end of the countdown to the lose screen, and the replay on timeout depends on it.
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

// Preferences, assets, language and reachability are put in place before the scene loads, so that
// its components meet them from their first frame. The recording hooks go in last, once services()
// exists to own them.
void Screens::SetUp() {
  // The process id keeps parallel runs apart and the test name keeps tests apart. A parameterised
  // name ends in a slash and a number, such as /0, so this can be a nested path, which
  // create_directories makes in full.
  dir = std::filesystem::temp_directory_path() /
        ("pinfold-screens-" + std::to_string(::getpid()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
  // A folder left by an earlier run under the same process id would bring its saved preferences
  // into this test.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  engine::Store::UsePrefsFile(dir / "prefs.sqlite");
  engine::Paths::SetAssets(std::filesystem::path(PINFOLD_SOURCE_DIR) / "assets");
  LocalizationManager::SetDeviceLanguageSource([] { return std::string("en_US.UTF-8"); });
  online = true;
  // The lambda captures nothing and reads the flag when it is called, so a test can go offline
  // midway by assigning online. The flag outlives a test, hence the reset just above.
  GameManagers::SetReachabilitySource([] { return online; });
  // This is static and LoseLine changes it, so it is set again for each test. The recorded
  // requests end in this index, as in "reward ClaimWinLevel 10".
  GameManagers::LevelCurrent = 10;
  std::string error;
  ASSERT_TRUE(rt.LoadSceneFromJson("GamePlay", kScene, engine::LoadSceneMode::Single, &error)) << error;
  rt.RunFrames(1);
  engine::Component* owner = &services();
  // The flag becomes part of the recorded text: true gives "replay 1", false gives "replay 0". The
  // lose screen passes false when the player has earned the hint.
  GameController::ReplayLevel.Add(owner, [this](bool check) { hooks.push_back(std::string("replay ") + (check ? "1" : "0")); });
  GameController::NextLevel.Add(owner, [this] { hooks.push_back("next"); });
}

// ------------------------------------------------------------------ win screen

TEST_F(Screens, TheWinScreenRevealsItsPartsOnItsTimetable) {
  // Read before Init, so that gold paid at any point of the reveal would show in the comparison at
  // the end.
  int gold = VariableSystem::Gold();
  // The checks below fall 1.05, 1.65, 2.1 and 4.1 seconds after this call. A part is checked as
  // hidden at one stop and shown at a later one, which pins the order as well as the timing, so
  // changing one wait shifts all the stops after it.
  win().Init(50, 3, 20);
  EXPECT_EQ(win().initCount, 1);
  EXPECT_TRUE(Active("Canvas/Win/Title"));
  for (const char* part : {"Light", "GoldBar", "Description", "GoldLevel", "Claim", "Replay", "Next", "Home"})
    EXPECT_FALSE(Active(std::string("Canvas/Win/") + part)) << part;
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
  // The button offers the level's gold times the multiplier, 50 x 3 = 150.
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
  // Coins spawned over the whole claim, as opposed to Coins(), which the test reads while they are
  // in the air.
  int coins;
};

class ClaimTable : public Screens, public ::testing::WithParamInterface<ClaimCase> {};

// The request is answered inside _ClaimClick, and the paying cases then report success once more
// by hand. The sum must still be that of one claim: 150 for the first case, not 300.
TEST_P(ClaimTable, TheClaimPaysItsCoinsOnlyWhenTheAdvertisementPays) {
  const ClaimCase& c = GetParam();
  services().rewardPays = c.rewardPays;
  win().Init(c.gold, c.times, 0);
  // The claim button is up by 2.1 seconds, so this wait leaves it open and ready to click.
  rt.RunFor(2.5);
  int before = VariableSystem::Gold();
  win()._ClaimClick();
  ASSERT_EQ(services().requests, std::vector<std::string>{"reward ClaimWinLevel 10"});
  if (c.rewardPays) win().WatchAdsSuccessful();  // a second report of the same advertisement
  rt.RunFor(0.65);
  // At 0.65 seconds after the click the coins are still flying, and two seconds later they have
  // all landed. The gold is compared after that, because it arrives with the coins and not with
  // the click.
  EXPECT_EQ(Coins() > 0, c.coins > 0);
  rt.RunFor(2.0);
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(VariableSystem::Gold() - before, c.paid);
  EXPECT_EQ(at<ButtonClaimWinGame>("Canvas/Win/Claim").coinsSpawned, c.coins);
  // paid: the button is gone; not paid: it stays up to try again
  EXPECT_EQ(Active("Canvas/Win/Claim"), !c.rewardPays);
  EXPECT_TRUE(hooks.empty());
}

// The sum is gold times multiplier, split over ten coins by whole division. 50 x 3 = 150 gives 15
// a coin; 25 x 1 = 25 gives 2 a coin, so 20 arrive and 5 are lost.
INSTANTIATE_TEST_SUITE_P(Claims, ClaimTable,
                         ::testing::Values(ClaimCase{50, 3, true, 150, 10},  // 10 coins of 15
                                           ClaimCase{25, 1, true, 20, 10},   // 2 per coin, remainder dropped
                                           ClaimCase{50, 3, false, 0, 0}));

TEST_F(Screens, CoinsFlyToTheGoldCounterAndPayOnArrival) {
  // Ten gold over ten coins is one each, so no remainder is dropped and the full 10 must arrive.
  win().Init(10, 1, 0);
  rt.RunFor(2.5);
  int before = VariableSystem::Gold();
  win()._ClaimClick();
  // This stop has to fall after the first coin has spawned and before the first one lands; a
  // longer wait would break the check that nothing is paid yet.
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

// The handler is picked by the button's name, and a name that matches none of the four would click
// nothing. Each case then compares all the outcomes, so a button that does something extra fails
// too.
TEST_P(WinButtons, FireTheirHooksOnlyWhenOnline) {
  const ButtonCase& c = GetParam();
  win().Init(50, 3, 0);
  // By 4.1 seconds all the buttons are up. The connection changes after that, so it is the check
  // made on the click that is tested and not one made while opening.
  rt.RunFor(4.1);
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
  // The size is tested first, so loads[0] is not read from an empty list. Where home is false, the
  // usual result is an empty list.
  EXPECT_EQ(loads.size() == 1 && loads[0]->sceneName == "Home", c.home);
}

// Offline, next, replay and claim open the disconnect dialog and send nothing. Home does not
// depend on the connection: both of its rows expect the same interstitial request and the same
// scene load.
INSTANTIATE_TEST_SUITE_P(
    Buttons, WinButtons,
    ::testing::Values(ButtonCase{"next", true, {"next"}, {}, false, false},
                      ButtonCase{"replay", true, {"replay 1"}, {}, false, false},
                      ButtonCase{"home", true, {}, {"inter HomeWinGame 10"}, false, true},
                      ButtonCase{"next", false, {}, {}, true, false},
                      ButtonCase{"replay", false, {}, {}, true, false},
                      ButtonCase{"claim", false, {}, {}, true, false},
                      ButtonCase{"home", false, {}, {"inter HomeWinGame 10"}, false, true}));

// Whichever screen is open first wins, and the Init of the other returns without counting or
// showing itself. Closing the lose screen lifts the block, which is why the second win().Init goes
// through; the checks then run the other way round.
TEST_F(Screens, TheTwoScreensExcludeEachOther) {
  lose().Init();
  win().Init(50, 3, 0);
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
  // Counted from zero, so index 0 is the first level and 221 the last of 222.
  int levelIndex;
  const char* line;
};

class LoseLine : public Screens, public ::testing::WithParamInterface<LoseLineCase> {};

TEST_P(LoseLine, ShowsTheShareOfBetterPlayersAtLeastOneHundredth) {
  // Replaces the 10 from SetUp; it has to come before Init for the screen to describe this level.
  GameManagers::LevelCurrent = GetParam().levelIndex;
  lose().Init();
  rt.RunFor(0.9);
  // The line is still empty at 0.9 seconds and filled in by 1.1.
  EXPECT_EQ(Text("Canvas/Lose/Description"), "");
  rt.RunFor(0.2);
  EXPECT_EQ(Text("Canvas/Lose/Description"), GetParam().line);
}

// The share is 100 minus the percentage of levels reached. Index 10 gives 11 / 222 = 4.95%, so
// 95.05; index 0 gives 1 / 222 = 0.45%, so 99.55. Index 221 gives 222 / 222 and leaves 0, which is
// raised to 0.01.
INSTANTIATE_TEST_SUITE_P(Lines, LoseLine,
                         ::testing::Values(LoseLineCase{10, "YOU ARE NOT AS SMART AS 95.05% OF PLAYERS YET"},
                                           LoseLineCase{0, "YOU ARE NOT AS SMART AS 99.55% OF PLAYERS YET"},
                                           LoseLineCase{221, "YOU ARE NOT AS SMART AS 0.01% OF PLAYERS YET"}));

// The stops after Init are 1.35, 1.65, 2.15, 4.7, 5.0, 11.0, 12.2 and 13.2 seconds. The waits add
// up, so a change to an early one also moves the countdown checks at the end.
TEST_F(Screens, TheLoseScreenRevealsItsPartsAndReplaysWhenTheCountdownRunsOut) {
  lose().Init();
  EXPECT_TRUE(Active("Canvas/Lose/Title"));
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
  // At 11 seconds the count has run for 8.9 of its 10 seconds and 1.1 are left. The number rounds
  // up to 2, while the ring shows the exact share, 1.1 / 10 = 0.11; the tolerance of 0.03 allows
  // 0.3 seconds of drift.
  EXPECT_EQ(Text("Canvas/Lose/CountDown/Number"), "2");
  float fill = at<engine::ui::Image>("Canvas/Lose/CountDown/Ring").fillAmount;
  EXPECT_NEAR(fill, 0.11, 0.03);
  EXPECT_TRUE(hooks.empty());
  // 12.2 seconds, just past the end of the count at 12.1.
  rt.RunFor(1.2);
  EXPECT_EQ(hooks, std::vector<std::string>{"replay 1"});
  // One more second shows that the finished countdown fires its event once and not on each later
  // frame.
  rt.RunFor(1.0);
  EXPECT_EQ(hooks.size(), 1u);
}

// A reward that pays marks the game as hinted and replays at once, with false as the hook's
// argument, all within the click.
TEST_F(Screens, AWatchedHintReplaysWithTheHint) {
  lose().Init();
  rt.RunFor(2);
  lose()._HintClick();
  EXPECT_EQ(services().requests, std::vector<std::string>{"reward HintGameLose 10"});
  EXPECT_TRUE(gm().IsGameHint());
  EXPECT_EQ(hooks, std::vector<std::string>{"replay 0"});
  // This reaches 14 seconds, well past 12.1, when an untouched countdown would have replayed.
  rt.RunFor(12);  // the countdown does not replay a second time
  EXPECT_EQ(hooks, std::vector<std::string>{"replay 0"});
}

TEST_F(Screens, AFailedHintAdvertisementLetsTheCountdownGoOn) {
  services().rewardPays = false;
  lose().Init();
  rt.RunFor(5);
  // Set by hand because the recording services do not pause the countdown themselves. The failed
  // reward has to clear it, or the count would stay frozen and the player would never get the
  // replay.
  gm().isPauseCountDown = true;  // as when the network had an advertisement ready
  lose()._HintClick();
  EXPECT_FALSE(gm().isPauseCountDown);
  EXPECT_FALSE(gm().IsGameHint());
  EXPECT_TRUE(hooks.empty());
  // 12.5 seconds in all, just past the normal end of the count, so the failed request has not
  // delayed it noticeably.
  rt.RunFor(7.5);
  EXPECT_EQ(hooks, std::vector<std::string>{"replay 1"});
}

// The pause comes at 5 seconds, with the count running since 2.1. Ten more seconds would have
// ended it at 12.1, so both the unchanged number and the empty hooks show that it is held.
TEST_F(Screens, APausedCountdownHoldsItsNumber) {
  lose().Init();
  rt.RunFor(5);
  gm().OnSetPauseCountDown();
  std::string held = Text("Canvas/Lose/CountDown/Number");
  rt.RunFor(10);
  EXPECT_EQ(Text("Canvas/Lose/CountDown/Number"), held);
  EXPECT_TRUE(hooks.empty());
}

// Declining replays with true, the same value as a countdown that ran out, and sets no hint.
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
  // The connection is cut after the reveal, so the click itself has to notice. The dialog then
  // takes the place of both the interstitial and the replay.
  online = false;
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
  // A fatal check, because the next line reads the first element.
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
    // The runtime lives in an inner block, so the scene is destroyed before the preferences are
    // closed and their folder is deleted.
    engine::Runtime rt;
    ASSERT_TRUE(rt.LoadScene("GamePlay"));
    GameController* gc = GameController::Instance();
    ASSERT_TRUE(gc);
    UIWinLevel* win = gc->uiWinLevel.Get();
    UILoseLevel* lose = gc->uiLoseLevel.Get();
    ASSERT_TRUE(win && lose);
    // References in the scene file are paths, and one that no longer matches an object comes back
    // as null. Checking them here catches an object renamed in the scene but not in the component
    // that names it.
    for (const engine::ObjRef* o : {&win->barTitle, &win->uiGoldBar, &win->objButtonHome, &win->objLight,
                                    &win->objGoldLevel, &win->objButtonRestart, &win->objButtonNext})
      EXPECT_TRUE(o->Get());
    ASSERT_TRUE(win->btnClaim.Get());
    EXPECT_TRUE(win->btnClaim->goldTransform.Get());
    EXPECT_TRUE(lose->countDown.Get() && lose->btnHint.Get() && lose->txtDes.Get() && lose->objNoThank.Get());
    EXPECT_FALSE(lose->countDown->CountDownCompleted.Empty());
    win->Init(50, 3, 0);
    rt.RunFor(4.2);
    EXPECT_TRUE(win->objButtonNext->ActiveInHierarchy());
    EXPECT_EQ(win->btnClaim->txtTimes->text, "X3");
    EXPECT_TRUE(win->txtDescription->gameObject().ActiveInHierarchy());
    // The hooks are static and would otherwise carry over from this scene into the next test.
    GameController::ClearHooks();
  }
  engine::Store::ClosePrefs();
  std::filesystem::remove_all(dir);
}

// The end screens of the game's own scene in every language, with the HUD's title as at the last
// level: which of their parts show, where they sit and whether their texts fit.
class EndScreensLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("pinfold-screens-layout-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    engine::Store::UsePrefsFile(dir / "prefs.sqlite");
    engine::Paths::SetAssets(std::filesystem::path(PINFOLD_SOURCE_DIR) / "assets");
    engine::SetCurrentRenderer(&screen);
  }
  // The tests keep their runtime in a local variable, so the scene is already gone when the
  // renderer, the hooks and the preferences are taken away here.
  void TearDown() override {
    engine::SetCurrentRenderer(nullptr);
    GameController::ClearHooks();
    engine::Store::ClosePrefs();
    std::filesystem::remove_all(dir);
  }

  // GamePlay in a language, the level title as level 222 shows it, one end screen fully revealed.
  std::unique_ptr<engine::Runtime> Open(int language, bool won) {
    // The language is stored before the scene loads, so that the texts are set in it from the
    // start.
    engine::Store::Prefs().SetInt("GameLanguage", language);
    auto rt = std::make_unique<engine::Runtime>();
    EXPECT_TRUE(rt->LoadScene("GamePlay"));
    GameController* gc = GameController::Instance();
    LocalizationManager* lm = LocalizationManager::instance;
    // Hands back the scene without an open screen; the tests check the controller themselves
    // before they use it.
    if (!gc || !lm) return rt;
    gc->SetLevelCurrentText(true, ToUpperCase(lm->GetLocalizedValue(Key::Level), lm->Locale()) + " 222");
    if (won) gc->uiWinLevel->Init(50, 3, 20);
    else gc->uiLoseLevel->Init();
    // the banner advertises another game of the maker, as the more-games list names it
    if (CC_Ads::Current) CC_Ads::Current->SetHouseGames({{"Lantern Path", "https://store.example.test/?id=com.pinfold.lanternpath", "ui/icon_more"}});
    // Five seconds cover the last reveals: the win screen's buttons by 4.1 and the lose screen's
    // no-thanks button by 5.0.
    rt->RunFor(5);
    return rt;
  }
  // Needs a loaded GamePlay scene with a controller, which it does not check.
  static engine::SceneObject* Screen(bool won) {
    GameController* gc = GameController::Instance();
    return won ? &gc->uiWinLevel->gameObject() : &gc->uiLoseLevel->gameObject();
  }
  // Canvases are laid out again at once, without running a frame, so one open scene can be
  // measured at several sizes and its countdown does not move on.
  static void LayOut(engine::Vec2 size) {
    screen.SetScreenSize(size);
    for (engine::ui::Canvas* c : engine::ui::Canvas::ActiveCanvases()) c->Layout();
  }
  // Where a part and each of its shown pieces sit (a coin or a badge may stick out of its plate).
  static std::vector<engine::ui::UiRect> Pieces(engine::SceneObject& o) {
    // The part's own bounds come first, then those of its active children, found by recursion.
    // Keeping separate rectangles instead of one enclosing box avoids reporting an overlap in the
    // empty space between pieces.
    std::vector<engine::ui::UiRect> out = {engine::ui::RectTransform::Of(o)->CanvasBounds()};
    for (engine::Transform* child : o.transform.Children())
      if (child->Owner().ActiveInHierarchy())
        for (const engine::ui::UiRect& r : Pieces(child->Owner())) out.push_back(r);
    return out;
  }
  // Half a unit of slack lets neighbours touch. With a from 0 to 100 and b starting at 99.6, the
  // test 99.6 < 99.5 fails and they count as apart; a start at 99 counts as an overlap.
  static bool Overlap(const engine::ui::UiRect& a, const engine::ui::UiRect& b) {
    return a.x < b.x + b.w - 0.5f && b.x < a.x + a.w - 0.5f && a.y < b.y + b.h - 0.5f && b.y < a.y + a.h - 0.5f;
  }
  static bool Overlap(engine::SceneObject& a, engine::SceneObject& b) {
    for (const engine::ui::UiRect& p : Pieces(a))
      for (const engine::ui::UiRect& q : Pieces(b))
        if (Overlap(p, q)) return true;
    return false;
  }

  // Static because the static LayOut resizes it; it also outlives the scenes that use it.
  static inline engine::NullRenderer screen{{540, 960}};
  std::filesystem::path dir;
};

TEST_F(EndScreensLayout, PartsNeverOverlapEachOtherOrTheLevelTitle) {
  // Phones from 16:9 to 20:9.
  const engine::Vec2 phones[] = {{540, 960}, {1080, 2160}, {1080, 2340}, {720, 1600}};
  for (bool won : {true, false}) {
    SCOPED_TRACE(won ? "win screen" : "lose screen");
    auto rt = Open(0, won);
    GameController* gc = GameController::Instance();
    ASSERT_TRUE(gc);
    engine::SceneObject* title = &gc->txtLevelCurrent->gameObject();
    std::vector<engine::SceneObject*> parts;
    // The parts are the direct children that are shown. The dimmed backdrop and anything with
    // Light in its name are left out, since those may lie across other parts.
    for (engine::Transform* child : Screen(won)->transform.Children())
      if (child->Owner().ActiveInHierarchy() && child->Owner().name != "Dim" && child->Owner().name.find("Light") == std::string::npos)
        parts.push_back(&child->Owner());
    // Without a minimum, a screen that failed to reveal its parts would pass with nothing to
    // compare.
    ASSERT_GE(parts.size(), won ? 9u : 5u);
    for (engine::Vec2 phone : phones) {
      SCOPED_TRACE(std::to_string(phone.x) + "x" + std::to_string(phone.y));
      LayOut(phone);
      // Taken after the layout and in canvas units, the same units as the pieces, which need not
      // equal the phone's pixels.
      float width = Screen(won)->GetComponent<engine::ui::Canvas>()->size().x;
      for (size_t i = 0; i < parts.size(); ++i) {
        EXPECT_FALSE(Overlap(*parts[i], *title)) << parts[i]->name << " covers the level title";
        for (const engine::ui::UiRect& r : Pieces(*parts[i])) {
          EXPECT_GE(r.x, 0) << parts[i]->name << " runs off the screen";
          EXPECT_LE(r.x + r.w, width) << parts[i]->name << " runs off the screen";
        }
        // Starting at i + 1 compares each pair once and never a part with itself.
        for (size_t j = i + 1; j < parts.size(); ++j)
          EXPECT_FALSE(Overlap(*parts[i], *parts[j])) << parts[i]->name << " and " << parts[j]->name;
      }
      // The gold counter also keeps clear of the HUD's buttons beside the title.
      if (won) {
        engine::SceneObject& gold = Screen(true)->transform.Find("GoldBar")->Owner();
        for (auto* button : {&gc->btnHint, &gc->btnReplay}) {
          ASSERT_TRUE(button->Get());
          EXPECT_FALSE(Overlap(gold, button->Get()->gameObject()));
        }
      }
    }
  }
}

TEST_F(EndScreensLayout, EveryTextFitsItsBoxInEveryLanguage) {
  // No text runs out of its box; a one-line text stays one line.
  auto expectFits = [](engine::ui::Label& l, bool oneLine) {
    // The label first chooses a text size and whether to wrap for its box, then the text is laid
    // out with that choice and measured. Height and line widths are both compared, with half a
    // unit of slack for rounding.
    engine::ui::UiRect r = engine::ui::RectTransform::Of(l.gameObject())->rect();
    engine::ui::Label::Fit fit = l.FitFor(r.Size());
    engine::text::TextLayout text = l.LayoutFor(r.w, fit.size, fit.wraps);
    if (oneLine) { EXPECT_FALSE(fit.wraps) << l.gameObject().name << ": " << l.text; }
    EXPECT_LE(text.height, r.h + 0.5f) << l.gameObject().name << ": " << l.text;
    for (const auto& line : text.lines) EXPECT_LE(line.width, r.w + 0.5f) << l.gameObject().name << ": " << l.text;
  };
  for (int language = 0; language < kLanguageCount; ++language) {
    for (bool won : {true, false}) {
      SCOPED_TRACE(std::string(engine::EnumName(LocalizationManager::GetLanguage(language))) + (won ? " win" : " lose"));
      auto rt = Open(language, won);
      GameController* gc = GameController::Instance();
      ASSERT_TRUE(gc);
      // The first phone size of the overlap test, used here for all languages.
      LayOut({540, 960});
      std::vector<engine::ui::Label*> labels = {gc->txtLevelCurrent.Get()};
      for (engine::ui::Label* l : rt->FindObjectsOfType<engine::ui::Label>())
        if (l->gameObject().transform.IsChildOf(&Screen(won)->transform)) labels.push_back(l);
      ASSERT_GE(labels.size(), 6u);
      // Labels that do not allow wrapping must stay on one line; the others may use several as
      // long as they fit in height.
      for (engine::ui::Label* l : labels) expectFits(*l, !l->wrap);
      engine::SceneObject* banner = rt->Find("Banner");
      ASSERT_TRUE(banner);
      ASSERT_TRUE(banner->ActiveInHierarchy());
      // The banner lies outside the end screen, so the search above does not find its labels. Both
      // are held to one line whatever their wrap setting.
      for (const char* text : {"Name", "Download/Label"})
        expectFits(*banner->transform.Find(text)->Owner().GetComponent<engine::ui::Label>(), true);
    }
  }
}

}  // namespace screenstest
