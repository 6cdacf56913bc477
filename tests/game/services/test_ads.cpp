// The services facade, the ad adapter over the desktop house ads, the pacing
// of the timed interstitial and the settings that drive them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cstdlib>

#include "engine/base/settings.h"
#include "engine/scene/runtime.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/progress/game_managers.h"
#include "game/services/ads_config.h"
#include "game/services/ads_demo.h"
#include "game/services/cc_ads.h"
#include "game/services/cc_interface.h"
#include "game/services/log_manager.h"

using namespace game;
namespace S = engine::Settings;

namespace {

// Another game of the maker, as the more-games list gives it.
const HouseGame kGame{"Marble Drop", "https://store.example.test/apps/details?id=com.pinfold.marbledrop", "ui/icon_more"};

// Ad settings, the ad records, the remote values and the debug switches are static, so they
// outlive a runtime and are reset around each test. The countdown is 3 seconds and the rewarded
// video 5, and the times run in the tests are chosen around these two numbers.
class Ads : public ::testing::Test {
 protected:
  // Table tests also call this at the top of each case, to drop the settings and records left by
  // the case before.
  void SetUp() override {
    S::Clear();
    S::Set("ads.interstitialCountdown", 3);
    S::Set("ads.rewardedSeconds", 5);
    LogManager::AdsRecords().clear();
    AdsConfig::remote = {};
    AdsConfig::HasGameController = nullptr;
    AdsConfig::IsEndScreenOpen = nullptr;
    GameManagers::IsShowAdsHack = true;
    GameManagers::IsHackInGame = false;
  }
  void TearDown() override {
    S::Clear();
    GameManagers::IsShowAdsHack = true;
    GameManagers::IsHackInGame = false;
  }
  // Builds the services object after the test's settings are in place.
  void Start() {
    // One frame runs before the games are handed over, so the components have started by then. A
    // test that needs no games, or wants them to come later, builds the object itself.
    engine::SceneObject* o = rt.CreateObject("Services");
    facade = o->AddComponent<CC_Interface>();
    ads = o->AddComponent<CC_Ads>();
    rt.RunFrames(1);
    ads->SetHouseGames({kGame});
  }
  // The request goes through CC_Interface::current and not the facade field, so it also works in
  // tests that build their own runtime and leave the field null.
  void RequestReward(const std::string& where = "HintGame", int level = 0) {
    CC_Interface::current->ShowRewardAds([this] { ++paid; }, where, level, [this] { ++failed; });
  }
  // A path that does not exist counts as closed, and so does an active object below an inactive
  // parent.
  bool Open(const char* path) {
    engine::Transform* t = rt.Find("Services")->transform.Find(path);
    return t && t->Owner().ActiveInHierarchy();
  }

  engine::Runtime rt;
  CC_Interface* facade = nullptr;
  CC_Ads* ads = nullptr;
  int paid = 0, failed = 0;
};

}  // namespace

TEST_F(Ads, RewardedFlowsPayOnlyWhenTheVideoRunsToItsEnd) {
  // A skipped video runs the failure callback, but a video that fails to play, is not ready or is
  // offline runs neither callback. That is why both counters are 0 in the last four rows.
  struct Case {
    const char* name;
    nlohmann::json ready;
    const char* outcome;
    bool offline;
    int paid, failed;
    bool opens;
  } cases[] = {
      {"ready, paid", true, "paid", false, 1, 0, true},
      {"ready, skipped", true, "skipped", false, 0, 1, true},
      {"ready, playback fails", true, "failed", false, 0, 0, false},
      {"not ready", false, "paid", false, 0, 0, false},
      {"never", "never", "paid", false, 0, 0, false},
      {"offline", true, "paid", true, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    paid = failed = 0;
    // Each case has its own runtime, so no panel or running video is inherited; the fixture's rt
    // stays idle here.
    engine::Runtime fresh;
    S::Set("ads.rewardedReady", c.ready);
    S::Set("ads.rewardedOutcome", c.outcome);
    S::Set("ads.offline", c.offline);
    engine::SceneObject* o = fresh.CreateObject("Services");
    o->AddComponent<CC_Interface>();
    CC_Ads* a = o->AddComponent<CC_Ads>();
    fresh.RunFrames(1);
    // A video whose playback will fail still reports ready, since the failure shows only once it
    // is asked to play. This is the one row where ready and opens differ.
    EXPECT_EQ(a->isRewardAdsIsReady, c.opens || (std::string(c.outcome) == "failed" && c.ready == true && !c.offline));
    RequestReward("ClaimWinLevel", 4);
    EXPECT_EQ(a->network.panel == HouseAds::Panel::Rewarded, c.opens);
    // 4.9 seconds is just short of the 5 second video, and the 0.3 that follows brings the total
    // to 5.2, just past its end.
    fresh.RunFor(4.9);
    EXPECT_EQ(paid, 0) << "nothing pays before the end";
    fresh.RunFor(0.3);
    EXPECT_EQ(paid, c.paid);
    EXPECT_EQ(failed, c.failed);
    EXPECT_EQ(a->network.panel, HouseAds::Panel::None);
    fresh.RunFor(1);
    EXPECT_EQ(paid, c.paid) << "each callback runs once";
    EXPECT_EQ(failed, c.failed);
    ASSERT_EQ(LogManager::AdsRecords().size(), 1u) << "the request is reported whether or not a video was there";
    EXPECT_EQ(LogManager::AdsRecords()[0].type, AdsType::RewardedVideo);
    EXPECT_EQ(LogManager::AdsRecords()[0].where, "ClaimWinLevel");
    // The caller's level counts from 0 and the record from 1, so 4 is reported as 5.
    EXPECT_EQ(LogManager::AdsRecords()[0].level, 5);
  }
}

TEST_F(Ads, ClosingTheRewardedPanelEarlyPaysNothingAndClosingAtTheEndPays) {
  rt.headless = false;  // a player at the window
  Start();
  RequestReward();
  rt.RunFor(2);
  EXPECT_TRUE(Open("AdsOverlay/Rewarded"));
  // Two of the five seconds have run, which is 0.4. The tolerance of 0.02 allows for a tenth of a
  // second of frame rounding.
  EXPECT_NEAR(ads->network.RewardedProgress(), 0.4, 0.02);
  ads->CloseAd();
  EXPECT_EQ(paid, 0);
  EXPECT_EQ(failed, 1);
  EXPECT_FALSE(ads->isWatchedVideo);
  // The callbacks have already run inside CloseAd, but the overlay is looked at only after another
  // frame.
  rt.RunFrames(1);
  EXPECT_FALSE(Open("AdsOverlay/Rewarded"));

  RequestReward();
  rt.RunFor(5.1);
  EXPECT_EQ(paid, 1);
  // Still 1 from the first request: a video that pays does not also run the failure callback.
  EXPECT_EQ(failed, 1);
  EXPECT_TRUE(ads->isWatchedVideo) << "until the next request";
  RequestReward();
  // The mark is cleared by the request itself, with no frame run in between.
  EXPECT_FALSE(ads->isWatchedVideo);
}

TEST_F(Ads, UnavailableRewardRequestsAnInterstitialLoad) {
  S::Set("ads.interstitialReady", false);
  S::Set("ads.rewardedReady", false);
  Start();
  EXPECT_FALSE(ads->network.IsInterstitialReady());
  // Changing the setting does not load anything by itself. The reward request finds no video and
  // asks for an interstitial load, and that load reads the new value.
  S::Set("ads.interstitialReady", true);
  RequestReward();
  EXPECT_TRUE(ads->network.IsInterstitialReady());
  EXPECT_EQ(paid + failed, 0);
}

TEST_F(Ads, DebugSwitchShowsNoRewardedVideo) {
  Start();
  GameManagers::IsHackInGame = true;
  RequestReward();
  // Six seconds is longer than the whole video, so a payment made without a panel would show up
  // too.
  rt.RunFor(6);
  EXPECT_EQ(ads->network.panel, HouseAds::Panel::None);
  EXPECT_EQ(paid + failed, 0);
}

TEST_F(Ads, InterstitialFreezesTheGameUntilItsCloseButtonIsUsed) {
  rt.headless = false;
  Start();
  facade->ShowInterAds("EndGame", 0);
  rt.RunFrames(1);
  // The time scale of 0 stops game time, yet the 3 second countdown below still runs out, so it
  // must not depend on scaled time.
  EXPECT_EQ(rt.clock.timeScale, 0);
  EXPECT_TRUE(Open("AdsOverlay/Interstitial"));
  EXPECT_FALSE(Open("AdsOverlay/Interstitial/Close"));
  // A close request during the countdown is ignored: the panel stays and the game remains frozen.
  ads->CloseAd();  // not before the countdown ran
  EXPECT_EQ(ads->network.panel, HouseAds::Panel::Interstitial);
  rt.RunFor(3.1);
  EXPECT_TRUE(Open("AdsOverlay/Interstitial/Close"));
  EXPECT_EQ(ads->network.panel, HouseAds::Panel::Interstitial) << "a player closes it";
  ads->CloseAd();
  EXPECT_EQ(rt.clock.timeScale, 1);
  // Closing starts the next load at once, so no frame is needed before this check.
  EXPECT_TRUE(ads->network.IsInterstitialReady()) << "the next one is preloaded";
  ASSERT_EQ(LogManager::AdsRecords().size(), 1u);
  EXPECT_EQ(LogManager::AdsRecords()[0].type, AdsType::Interstitial);
  EXPECT_EQ(LogManager::AdsRecords()[0].where, "EndGame");
  EXPECT_EQ(LogManager::AdsRecords()[0].level, 1);
}

TEST_F(Ads, InterstitialFlows) {
  // A request is recorded even when nothing can open, because the device is offline, no ad is
  // ready or there is no game to show. Only the ads switch stops it before the record is made.
  struct Case {
    const char* name;
    bool ready, offline, adsSwitch, games, opens;
    size_t records;
  } cases[] = {
      {"ready", true, false, true, true, true, 1},
      {"not ready", false, false, true, true, false, 1},
      {"offline", true, true, true, true, false, 1},
      {"ads switched off", true, false, false, true, false, 0},
      {"no other game to advertise", true, false, true, false, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    engine::Runtime fresh;
    S::Set("ads.interstitialReady", c.ready);
    S::Set("ads.offline", c.offline);
    GameManagers::IsShowAdsHack = c.adsSwitch;
    engine::SceneObject* o = fresh.CreateObject("Services");
    o->AddComponent<CC_Interface>();
    CC_Ads* a = o->AddComponent<CC_Ads>();
    fresh.RunFrames(1);
    if (c.games) a->SetHouseGames({kGame});
    CC_Interface::current->ShowInterAds("HomeWinGame", 3);
    EXPECT_EQ(a->network.panel == HouseAds::Panel::Interstitial, c.opens);
    EXPECT_EQ(LogManager::AdsRecords().size(), c.records);
    // At 3.5 seconds the countdown of 3 is over but the headless viewer has not yet closed the
    // panel; at 4.2 the extra second has passed as well.
    fresh.RunFor(3.5);
    EXPECT_EQ(a->network.panel == HouseAds::Panel::Interstitial, c.opens) << "its close button is up";
    fresh.RunFor(0.7);  // headless: the viewer closes it a second after the button shows
    EXPECT_EQ(a->network.panel, HouseAds::Panel::None);
    // Holds for the rows that open nothing too: a refused interstitial must not leave the game
    // frozen.
    EXPECT_EQ(fresh.clock.timeScale, 1);
  }
}

TEST_F(Ads, BannerLoadsFirstThenShowsAndHides) {
  Start();
  facade->ShowBanner("", 0);
  EXPECT_TRUE(ads->isLoadedBanner);
  EXPECT_FALSE(ads->network.bannerShown) << "the first call only loads";
  // The second call finds the banner loaded and shows it, so callers have to ask twice.
  facade->ShowBanner("", 0);
  rt.RunFrames(1);
  EXPECT_TRUE(Open("AdsOverlay/Banner"));
  facade->DestroyBanner();
  rt.RunFrames(1);
  EXPECT_FALSE(Open("AdsOverlay/Banner"));
}

TEST_F(Ads, HouseAdsAdvertiseTheMakersOtherGamesAndNeedOne) {
  rt.headless = false;
  // Start() is not used because it hands over a game at once, and this test needs the time before
  // any game is known.
  engine::SceneObject* o = rt.CreateObject("Services");
  facade = o->AddComponent<CC_Interface>();
  ads = o->AddComponent<CC_Ads>();
  rt.RunFrames(1);
  facade->RequestBanner();
  rt.RunFrames(2);
  EXPECT_FALSE(ads->network.IsInterstitialReady()) << "nothing to advertise yet";
  EXPECT_FALSE(ads->network.bannerShown);
  facade->ShowInterAds("EndGame", 0);
  EXPECT_EQ(ads->network.panel, HouseAds::Panel::None);

  // the more-games list arrives: an interstitial is loaded and the asked-for banner comes up
  facade->AddMoreGames({{kGame.link, kGame.icon, kGame.name}});
  // RequestBanner is not called again: the request made before the list came is still remembered
  // and is met now.
  rt.RunFrames(2);
  EXPECT_TRUE(ads->network.IsInterstitialReady());
  EXPECT_TRUE(ads->network.bannerShown);
  // Both lambdas expect the path to exist, with a component of the right type on it.
  auto label = [&](const char* path) { return rt.Find("Services")->transform.Find(path)->Owner().GetComponent<engine::ui::Label>()->text; };
  auto image = [&](const char* path) { return rt.Find("Services")->transform.Find(path)->Owner().GetComponent<engine::ui::Image>()->sprite; };
  EXPECT_EQ(label("AdsOverlay/Banner/Name"), "Marble Drop");
  EXPECT_EQ(image("AdsOverlay/Banner/Icon"), "ui/icon_more");
  facade->ShowInterAds("EndGame", 0);
  rt.RunFrames(1);
  EXPECT_EQ(label("AdsOverlay/Interstitial/Promotion/Name"), "Marble Drop");
  EXPECT_EQ(image("AdsOverlay/Interstitial/Promotion/Icon"), "ui/icon_more");
  ads->OpenInterstitialGame();
  ads->OpenBannerGame();
  // One link for the interstitial and one for the banner, equal because the same single game fills
  // both.
  EXPECT_EQ(facade->openedLinks, (std::vector<std::string>{kGame.link, kGame.link}));
}

TEST_F(Ads, BannerSwitchedOffOrOfflineNeverLoads) {
  for (const char* key : {"ads.bannerEnabled", "ads.offline"}) {
    SCOPED_TRACE(key);
    SetUp();
    engine::Runtime fresh;
    // The comparison gives each key the value that blocks banners: false for ads.bannerEnabled,
    // true for ads.offline.
    S::Set(key, std::string(key) == "ads.offline");
    engine::SceneObject* o = fresh.CreateObject("Services");
    o->AddComponent<CC_Interface>();
    CC_Ads* a = o->AddComponent<CC_Ads>();
    fresh.RunFrames(1);
    a->SetHouseGames({kGame});
    CC_Interface::current->ShowBanner("", 0);
    // The second call matters, as a first call only loads and would leave bannerShown false in any
    // case.
    CC_Interface::current->ShowBanner("", 0);
    EXPECT_FALSE(a->isLoadedBanner);
    EXPECT_FALSE(a->network.bannerShown);
  }
}

TEST_F(Ads, RandomAvailabilityFollowsItsSeed) {
  // Works on HouseAds directly, without a runtime. Seed and mode are set before Init, a game is
  // supplied because without one nothing is ever ready, and each load makes a new draw that is
  // written as 1 or 0.
  auto draws = [](int seed) {
    S::Set("ads.interstitialReady", "random");
    S::Set("ads.seed", seed);
    HouseAds n;
    n.SetGames({kGame});
    n.Init("u", "");
    std::string out;
    for (int i = 0; i < 24; ++i) {
      n.LoadInterstitial();
      out += n.IsInterstitialReady() ? '1' : '0';
    }
    return out;
  };
  std::string a = draws(7);
  EXPECT_EQ(a, draws(7));
  // Both digits must occur in the 24 draws; a source stuck on one answer would also pass the
  // repeat check above.
  EXPECT_NE(a.find('1'), std::string::npos);
  EXPECT_NE(a.find('0'), std::string::npos);
}

TEST_F(Ads, SecondFacadeRemovesItself) {
  Start();
  engine::SceneObject* second = rt.CreateObject("Services2");
  second->AddComponent<CC_Interface>();
  rt.RunFrames(1);
  EXPECT_EQ(CC_Interface::current, facade);
  // The whole object goes, not just the extra component, and the first facade stays current.
  EXPECT_EQ(rt.Find("Services2"), nullptr);
}

TEST_F(Ads, TimedInterstitialComesOnItsIntervalAndWaitsForTheEndScreen) {
  // The values are the switch, the interval in seconds, the index and the starting level. They are
  // set before Start() so that the component finds them when it starts.
  AdsConfig::remote = {true, 30, 2, 3};
  Start();
  AdsConfig* cfg = AdsConfig::Instance();
  rt.RunFrames(1);
  EXPECT_TRUE(cfg->IsAutoShowAds());
  EXPECT_EQ(cfg->indexShowAds, 2);
  EXPECT_EQ(cfg->levelStartShowAds, 3);
  // 29.8 seconds stays just inside the interval of 30, and the next 0.4 crosses it.
  rt.RunFor(29.8);
  EXPECT_TRUE(LogManager::AdsRecords().empty());
  rt.RunFor(0.4);
  ASSERT_EQ(LogManager::AdsRecords().size(), 1u);
  EXPECT_EQ(LogManager::AdsRecords()[0].where, "");
  EXPECT_EQ(LogManager::AdsRecords()[0].level, 1);
  // Headless closing takes the 3 second countdown plus one second, so 4.5 is enough.
  rt.RunFor(4.5);  // the interstitial closes; the game time was frozen meanwhile

  // In a level it waits for the win or lose screen.
  bool endScreen = false;
  AdsConfig::HasGameController = [] { return true; };
  AdsConfig::IsEndScreenOpen = [&endScreen] { return endScreen; };
  // Two full intervals pass, yet only one interstitial is held back: isShowing stays set, and
  // opening the end screen adds a single record.
  rt.RunFor(60);
  EXPECT_EQ(LogManager::AdsRecords().size(), 1u);
  EXPECT_TRUE(cfg->isShowing);
  endScreen = true;
  rt.RunFor(0.1);
  EXPECT_EQ(LogManager::AdsRecords().size(), 2u);
  EXPECT_FALSE(cfg->isShowing);
  // The second hook refers to the local endScreen, so it is removed before that variable goes out
  // of scope.
  AdsConfig::HasGameController = nullptr;
  AdsConfig::IsEndScreenOpen = nullptr;
}

TEST_F(Ads, PaidRewardSuspendsTheTimedModeUntilItCloses) {
  // With an interval of 30 seconds no timed interstitial can fall into the roughly five seconds
  // this test runs.
  AdsConfig::remote = {true, 30, 1, 1};
  rt.headless = false;
  Start();
  AdsConfig* cfg = AdsConfig::Instance();
  rt.RunFrames(1);
  RequestReward();
  rt.RunFor(4.9);
  EXPECT_TRUE(cfg->IsAutoShowAds());
  // The video ends, pays and closes within the same frame: suspended, then resumed.
  rt.RunFor(0.2);
  EXPECT_EQ(paid, 1);
  EXPECT_TRUE(cfg->IsAutoShowAds());
  EXPECT_FALSE(cfg->isChangeByReward);
  // The handler is called directly because the suspended state begins and ends within one frame
  // above and cannot be observed there.
  cfg->OnHandlerWhenRewardAds(true);
  EXPECT_FALSE(cfg->IsAutoShowAds());
  EXPECT_TRUE(cfg->isChangeByReward);
  cfg->OnHandlerWhenRewardAds(false);
  EXPECT_TRUE(cfg->IsAutoShowAds());
}

TEST_F(Ads, WithoutRemoteValuesTheTimedModeIsOff) {
  Start();
  AdsConfig* cfg = AdsConfig::Instance();
  rt.RunFor(120);
  EXPECT_FALSE(cfg->IsAutoShowAds());
  // With no remote values both numbers fall back to 1, and 120 seconds pass without a single
  // request.
  EXPECT_EQ(cfg->indexShowAds, 1);
  EXPECT_EQ(cfg->levelStartShowAds, 1);
  EXPECT_TRUE(LogManager::AdsRecords().empty());
}

TEST(Settings, FileValuesNestedOrDottedAndBrokenFilesKeepWhatWasLoaded) {
  namespace fs = std::filesystem;
  S::Clear();
  fs::path dir = fs::temp_directory_path() / ("pinfold-settings-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::path good = dir / "good.json", bad = dir / "bad.json";
  // A nested member and a member whose own name contains a dot are both reached by the same dotted
  // key.
  std::ofstream(good) << R"({"ads": {"rewardedOutcome": "skipped", "seed": 4}, "ads.offline": true})";
  std::ofstream(bad) << R"({"ads": {"offline": fa)";
  // Load returns an empty text on success and otherwise a message naming the file. The second
  // argument says whether a missing file is an error, as the two calls for missing.json show.
  EXPECT_EQ(S::Load(good, true), "");
  EXPECT_EQ(S::GetString("ads.rewardedOutcome", "paid"), "skipped");
  EXPECT_EQ(S::GetInt("ads.seed", 1), 4);
  EXPECT_TRUE(S::GetBool("ads.offline", false));
  std::string e = S::Load(bad, true);
  EXPECT_NE(e.find("bad.json"), std::string::npos);
  EXPECT_TRUE(S::GetBool("ads.offline", false)) << "a broken file changes nothing";
  EXPECT_NE(S::Load(dir / "missing.json", true).find("missing.json"), std::string::npos);
  EXPECT_EQ(S::Load(dir / "missing.json", false), "");
  EXPECT_EQ(S::GetInt("ads.rewardedOutcome", 9), 9) << "a value of the wrong type reads as the default";
  ::setenv("PINFOLD_ADS_SEED", "6", 1);
  ::setenv("PINFOLD_ADS_REWARDEDOUTCOME", "failed", 1);
  // The variable name is the key in capitals, with the dot as an underscore and PINFOLD_ in front.
  EXPECT_EQ(S::GetInt("ads.seed", 1), 6) << "the environment wins over the file";
  EXPECT_EQ(S::GetString("ads.rewardedOutcome", "paid"), "failed");
  // Three sources now hold a seed: 4 in the file, 6 in the environment and 8 from code, and the
  // last wins.
  S::Set("ads.seed", 8);
  EXPECT_EQ(S::GetInt("ads.seed", 1), 8) << "values set in code win over the environment";
  ::unsetenv("PINFOLD_ADS_SEED");
  ::unsetenv("PINFOLD_ADS_REWARDEDOUTCOME");
  S::Clear();
  fs::remove_all(dir);
}

TEST_F(Ads, DemoSceneShowsEachHouseAdInTurn) {
  ASSERT_TRUE(rt.LoadScene("AdsDemo"));
  rt.RunFor(2);
  // The scene brings its own services object, so the fixture's ads field stays null and the static
  // pointer is used.
  CC_Ads* a = CC_Ads::Current;
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->network.panel, HouseAds::Panel::Interstitial);
  EXPECT_TRUE(a->network.bannerShown);
  // The checks fall at 2, 6 and 11 seconds: the interstitial is up, then it has closed and the 5
  // second video is running, then that has ended and paid.
  rt.RunFor(4);
  EXPECT_EQ(a->network.panel, HouseAds::Panel::Rewarded);
  rt.RunFor(5);
  EXPECT_EQ(a->network.panel, HouseAds::Panel::None);
  EXPECT_EQ(rt.Find("Services")->GetComponent<AdsDemo>()->paid, 1);
  // One record each for the interstitial and the rewarded video; the banner adds none.
  EXPECT_EQ(LogManager::AdsRecords().size(), 2u);
}

TEST_F(Ads, TheHouseAdsSpeakTheLanguageInForceWhenTheyOpen) {
  std::string lang = "fr";
  // The source returns language and key joined, so a label shows both which key it asked for and
  // when. It reads lang by reference, so a later change takes effect without setting the source
  // again.
  CC_Ads::TextSource = [&](const std::string& key, const std::string&) { return lang + ":" + key; };
  Start();
  auto text = [&](const char* path) {
    engine::Transform* t = rt.Find("Services")->transform.Find(path);
    return t ? t->Owner().GetComponent<engine::ui::Label>()->text : std::string("(none)");
  };
  RequestReward();
  rt.RunFrames(1);
  EXPECT_EQ(text("AdsOverlay/Rewarded/Panel/Title"), "fr:AdTitle");
  EXPECT_EQ(text("AdsOverlay/Rewarded/Panel/Text"), "fr:AdRewardIn");
  // Lets the 5 second video end, so the interstitial opens after the language has changed and must
  // fetch its texts anew.
  rt.RunFor(5.5);
  lang = "de";
  facade->ShowInterAds("EndGame", 0);
  rt.RunFrames(1);
  EXPECT_EQ(text("AdsOverlay/Interstitial/Title"), "de:AdTitle");
  EXPECT_EQ(text("AdsOverlay/Interstitial/Promotion/Caption"), "de:MoreGame");
  EXPECT_EQ(text("AdsOverlay/Interstitial/PlayNow/Label"), "de:DownloadNow");
  // The source is static and refers to the local lang, so it must not outlive this test.
  CC_Ads::TextSource = nullptr;
}
