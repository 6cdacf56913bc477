// The home screen's own rules and the small dialogs, in the real scenes.
#include "tests/game/flow/flow_fixture.h"

#include "engine/ui/text_input.h"
#include "game/ui/ui_dialogs.h"
#include "game/ui/ui_fade.h"
#include "game/ui/ui_hack.h"
#include "game/ui/ui_loading.h"

namespace flowtest {

TEST_F(Flow, TheUpdateDialogOpensOnlyForANewerPublishedVersionOncePerRun) {
  struct Case {
    const char* own;
    bool opens;
  };
  // The published version is 2.2. The same version with spaces around it counts as equal, 2.1 is
  // older and opens the dialog, and text that is no version, such as "two" or an empty string, is
  // treated as older too.
  for (Case c : {Case{"2.3", false}, Case{" 2.2 ", false}, Case{"2.1", true}, Case{"two", true}, Case{"", true}}) {
    SCOPED_TRACE(c.own);
    engine::Settings::Set("app.version", c.own);
    Restart();
    EXPECT_EQ(Active("Canvas/Update"), c.opens);
    if (c.opens) { EXPECT_EQ(Text("Canvas/Update/Panel/Version"), "V2.2"); }
  }
  // back home in the same run: not again
  ASSERT_TRUE(rt->LoadScene("Home"));
  rt->RunFor(3);
  EXPECT_FALSE(Active("Canvas/Update"));
}

TEST_F(Flow, TheUpdateButtonOpensTheStorePageAndCloses) {
  // Settings are made before Restart because the version is compared while home starts up.
  engine::Settings::Set("app.version", "1.0");
  engine::Settings::Set("app.packageId", "com.example.pins");
  Restart();
  ASSERT_TRUE(Active("Canvas/Update"));
  Press("Canvas/Update/Panel/UpdateNow");
  rt->RunFor(0.5);
  EXPECT_FALSE(Active("Canvas/Update"));
  ASSERT_EQ(CC_Interface::current->openedLinks.size(), 1u);
  EXPECT_EQ(CC_Interface::current->openedLinks[0], "https://play.google.com/store/apps/details?id=com.example.pins");
}

TEST_F(Flow, AFirstStartWithoutAnIntroSceneStillUncoversHome) {
  fs::remove(engine::Paths::Assets() / "scenes" / "Intro.json");
  // Passing false marks the intro as unseen, so the game would want to play it; with no scene to
  // load it has to close the bar and stay at home.
  Restart(false);
  EXPECT_FALSE(Active("Canvas/LoadingFake"));
  EXPECT_EQ(Scenes(), std::vector<std::string>{"Home"});
}

TEST_F(Flow, AFirstStartPlaysTheIntroOnceTheBarIsFull) {
  // the copy's scenes are links to the game's own: a scene of the test replaces the link
  fs::remove(engine::Paths::Assets() / "scenes" / "Intro.json");
  std::ofstream(engine::Paths::Assets() / "scenes" / "Intro.json") << R"({"objects": [{"name": "IntroMarker"}]})";
  VariableSystem::SetGameIntro(false);
  // The runtime is built by hand because Restart runs three seconds, which would carry the game
  // past the moment under test. At 2.3 s home is still there, and at 2.8 s the intro has replaced
  // it.
  rt.reset();
  rt = std::make_unique<engine::Runtime>();
  ASSERT_TRUE(rt->LoadScene("Home"));
  rt->RunFor(2.3);
  EXPECT_EQ(Scenes(), std::vector<std::string>{"Home"});
  rt->RunFor(0.5);
  EXPECT_EQ(Scenes(), std::vector<std::string>{"Intro"}) << "loaded directly, without a loading panel";
}

TEST_F(Flow, AFadeAskedForWhileOneRunsStartsNoSecondOne) {
  Press("Canvas/Bottom");
  ASSERT_TRUE(UntilPlaying("Level00"));
  UIFade* fade = Find("Canvas/Fade")->GetComponent<UIFade>();
  int done = 0;
  UIFade::FadeDone.Add(fade, [&] { ++done; });
  // This fade out takes one second. The FadeOn at its midpoint is ignored, so 0.1 s later the
  // alpha is lower still, and at 1.1 s the fade is over and its object inactive.
  fade->FadeOff(1);
  rt->RunFor(0.5);
  float alpha = fade->myImage.Get()->color.a;
  fade->FadeOn(1);
  EXPECT_TRUE(fade->gameObject().ActiveSelf());
  rt->RunFor(0.1);
  EXPECT_LT(fade->myImage.Get()->color.a, alpha) << "the fade out goes on";
  rt->RunFor(0.5);
  EXPECT_FALSE(Active("Canvas/Fade")) << "and switches the fade off at its end";
  fade->FadeOn(0.5);
  rt->RunFor(0.6);
  EXPECT_FLOAT_EQ(fade->myImage.Get()->color.a, 1);
  // Two fades have run to their end since the subscription, yet FadeDone fired once.
  EXPECT_EQ(done, 1);
}

TEST_F(Flow, TheTimedBarCountsToAHundredOverItsTime) {
  UILoadingFake* bar = Find("Canvas/LoadingFake")->GetComponent<UILoadingFake>();
  int done = 0;
  UILoadingFake::LoadDone.Add(bar, [&] { ++done; });
  bar->StartLoad(2);
  rt->RunFor(1);
  // Half of the two seconds gives 50; the tolerance absorbs the size of the frame steps. The next
  // 1.1 s passes the end with a little to spare.
  EXPECT_NEAR(bar->progress, 50, 2);
  EXPECT_EQ(done, 0);
  rt->RunFor(1.1);
  EXPECT_EQ(Text("Canvas/LoadingFake/Percent"), "100%");
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(Active("Canvas/LoadingFake")) << "its subscriber closes it, not the bar itself";
}

TEST_F(Flow, TheRealBarFollowsTheLoadsInOrder) {
  // Builds a load in a chosen state, so Fraction can be checked without loading a scene.
  auto op = [](float p, bool done) {
    auto o = std::make_shared<engine::AsyncOperation>();
    o->progress = p;
    o->isDone = done;
    return o;
  };
  // No loads at all count as finished. Otherwise the result is the average over the loads: (0.5 +
  // 0) / 2 = 0.25 and (1 + 0.5) / 2 = 0.75.
  EXPECT_FLOAT_EQ(UILoading::Fraction({}), 1);
  EXPECT_FLOAT_EQ(UILoading::Fraction({op(0.5f, false), op(0, false)}), 0.25f);
  EXPECT_FLOAT_EQ(UILoading::Fraction({op(1, true), op(0.5f, false)}), 0.75f);
  EXPECT_FLOAT_EQ(UILoading::Fraction({op(1, true), op(1, true)}), 1);
}

TEST_F(Flow, RatingWithFourOrFiveStarsAsksForAReviewOnce) {
  struct Case {
    int stars;
    size_t links;
  };
  for (Case c : {Case{3, 0}, Case{4, 1}, Case{5, 1}}) {
    SCOPED_TRACE(c.stars);
    // A new run brings a new CC_Interface, so its list of opened links starts empty for each case.
    Restart();
    Press("Canvas/Bottom");
    ASSERT_TRUE(UntilPlaying("Level00"));
    GameController::Instance()->uiRate.Get()->Init(true);
    // Star objects are numbered from 0: a rating of four presses Star3.
    std::string star = "Canvas/Rate/Panel/Star" + std::to_string(c.stars - 1);
    Press(star);
    Press(star);  // a second tap while thanking changes nothing
    EXPECT_TRUE(VariableSystem::IsShowRated());
    EXPECT_EQ(CC_Interface::current->openedLinks.size(), c.links);
    EXPECT_FALSE(Active("Canvas/Rate/Panel")) << "the thanks take the main pop-up's place";
    EXPECT_TRUE(Active("Canvas/Rate/Thanks"));
    rt->RunFor(3.2);
    EXPECT_FALSE(Active("Canvas/Rate"));
  }
}

TEST_F(Flow, TheStarsLightUpToTheChosenOne) {
  Press("Canvas/Bottom");
  ASSERT_TRUE(UntilPlaying("Level00"));
  UIRate* rate = GameController::Instance()->uiRate.Get();
  rate->Init(true);
  // For n = 2, Star0 and Star1 are lit and the other three stay dark. A count above five, such as
  // 7, lights all five.
  for (int n : {0, 2, 5, 7}) {
    rate->SetStar(n);
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(Active("Canvas/Rate/Panel/Star" + std::to_string(i) + "/On"), i < std::min(n, 5)) << n << " " << i;
  }
}

TEST_F(Flow, TheDebugPanelOpensByItsKeyOrAfterExactlyTheSetTaps) {
  engine::Settings::Set("debug.panelKey", "F9");
  Key("F12");
  rt->RunFrames(1);
  EXPECT_FALSE(Active("Canvas/Hack")) << "only the set key";
  Key("F9");
  rt->RunFrames(1);
  EXPECT_TRUE(Active("Canvas/Hack"));

  engine::Settings::Set("debug.panelTaps", 3);
  // One tap too few, one too many, then the exact number. Hack2 acts as the check of the count,
  // and Restart clears the taps of the case before.
  for (int taps : {2, 4, 3}) {
    SCOPED_TRACE(taps);
    Restart();
    for (int i = 0; i < taps; ++i) Press("Canvas/Hack1");
    Press("Canvas/Hack2");
    EXPECT_EQ(Active("Canvas/Hack"), taps == 3);
  }
}

TEST_F(Flow, TheDebugPanelSetsTheLevelOnlyFromAWholeNumberAboveOne) {
  struct Case {
    const char* text;
    int levelMax;
  };
  // The field is one-based and the saved maximum zero-based, so "5" gives 4, and " 12 " gives 11
  // despite its spaces. "1" and "five" leave the maximum at 0, and a huge number is capped at 222.
  for (Case c : {Case{"1", 0}, Case{"five", 0}, Case{"5", 4}, Case{" 12 ", 11}, Case{"99999", 222}}) {
    SCOPED_TRACE(c.text);
    // The maximum set by the case before is in the save and would survive the Restart, so it is
    // put back first.
    VariableSystem::SetLevelMax(0);
    Restart();
    Find("Canvas/Hack")->GetComponent<UIHack>()->Init();
    Find("Canvas/Hack/Panel/LevelInput")->GetComponent<engine::ui::TextInput>()->text = c.text;
    Find("Canvas/Hack/Panel/GoldInput")->GetComponent<engine::ui::TextInput>()->text = "25";
    int gold = VariableSystem::Gold();
    Press("Canvas/Hack/Panel/Ok");
    EXPECT_EQ(VariableSystem::LevelMax(), c.levelMax);
    EXPECT_LT(GameManagers::LevelCurrent, VariableSystem::LevelLimited);
    // The two fields are handled apart: the gold is added even when the level text is refused.
    EXPECT_EQ(VariableSystem::Gold(), gold + 25);
    EXPECT_FALSE(Active("Canvas/Hack"));
  }
}

}  // namespace flowtest
