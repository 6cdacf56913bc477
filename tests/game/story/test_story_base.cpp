// Where a story leads: the roads into it (after its level, from the story
// list), its shown-flag, the rating prompt after it, and what it loads next.
#include "story_flow.h"
#include "game/ui/ui_fade.h"

namespace storytest {

// A road of three small scenes: level 3 names Story30 as its next story, and Story30 names level
// 4. Tests that need other story members write Story30 again before they call Restart.
struct StoryRoads : StoryFlow {
  void SetUp() override {
    StoryFlow::SetUp();
    Level(3, "Story30");
    Level(4);
    Story("Story30", R"("level": 4)");
  }
};

TEST_F(StoryRoads, AfterItsLevelTheStoryPlaysOnceAndThenTheNextLevel) {
  VariableSystem::SetLevelMax(3);
  Restart();
  // The stored progress is set before the restart, so that home starts from it.
  WinLevel(3);
  EXPECT_EQ(VariableSystem::LevelMax(), 4);
  GameController::NextLevel.Fire();
  ASSERT_TRUE(UntilScenes(Pair("Story30"), 5));
  EXPECT_EQ(GameManagers::LevelCurrent, 4) << "the level after the story is current already";
  EXPECT_FALSE(VariableSystem::GetShowStory(Story::Story30)) << "shown only once it has run to its end";
  rt->RunFor(1);
  // A story ends through the same event as a won level. Here that must not count as a win: level 3
  // has raised the maximum from 3 to 4, and it stays 4 after the story.
  GameController::LevelCompleted.Fire();
  EXPECT_TRUE(VariableSystem::GetShowStory(Story::Story30));
  ASSERT_TRUE(UntilPlaying("Level04"));
  EXPECT_EQ(GameManagers::LevelCurrent, 4);
  EXPECT_EQ(VariableSystem::LevelMax(), 4) << "a story raises no level";

  // played again, the level goes straight on
  WinLevel(3);
  // The same call led to Story30 the first time; with the flag set, the level's own scene comes up
  // instead.
  GameController::NextLevel.Fire();
  EXPECT_TRUE(UntilPlaying("Level04"));
}

TEST_F(StoryRoads, AStoryLeftBeforeItsEndPlaysAgainOnTheRoadAfterItsLevel) {
  WinLevel(3);
  GameController::NextLevel.Fire();
  ASSERT_TRUE(UntilScenes(Pair("Story30"), 5));
  // The restart leaves the story without LevelCompleted having fired, so its flag stays unset and
  // the second win leads to the story again.
  Restart();
  WinLevel(3);
  GameController::NextLevel.Fire();
  EXPECT_TRUE(UntilScenes(Pair("Story30"), 5));
}

TEST_F(StoryRoads, FromTheListAStoryPlaysWhateverItsFlagAndRaisesNoLevel) {
  VariableSystem::SetLevelMax(10);
  VariableSystem::SetShowStory(Story::Story30, true);
  Restart();
  // Home starts at the highest level, 10. The story must move the current level down to 4 without
  // touching that maximum.
  ASSERT_EQ(GameManagers::LevelCurrent, 10);
  Home()->LoadStory(Story::Story30);
  ASSERT_TRUE(UntilScenes(Pair("Story30"), 5));
  rt->RunFor(1);
  GameController::LevelCompleted.Fire();
  ASSERT_TRUE(UntilPlaying("Level04"));
  EXPECT_EQ(GameManagers::LevelCurrent, 4);
  // the level after it is a replay: its win leaves the frontier where it was
  GameController::LevelCompleted.Fire();
  rt->RunFor(1);
  EXPECT_EQ(VariableSystem::LevelMax(), 10);
}

TEST_F(StoryRoads, TheRatingPromptAfterAStoryHoldsTheNextLevelUntilItCloses) {
  Story("Story30", R"("level": 4, "isShowRate": true)");
  Restart();
  Home()->LoadStory(Story::Story30);
  ASSERT_TRUE(UntilScenes(Pair("Story30"), 5));
  rt->RunFor(1);
  GameController::LevelCompleted.Fire();
  // Five seconds is as long as the other tests give a scene to come up, so a next level that was
  // not held would show here. The flag is already set while the prompt is still open.
  rt->RunFor(5);
  EXPECT_TRUE(RateOpen());
  EXPECT_EQ(Scenes(), Pair("Story30"));
  EXPECT_TRUE(VariableSystem::GetShowStory(Story::Story30));
  CloseRate();
  EXPECT_TRUE(UntilPlaying("Level04"));
}

// A story that ends by fading to black (as most do) must not leave the
// prompt under the fade, where the player sees a black screen and nothing else.
TEST_F(StoryRoads, TheRatingPromptAfterAStoryThatFadesOutIsSeenOverAClearScreen) {
  Story("Story30", R"("level": 4, "isShowRate": true)");
  Restart();
  Home()->LoadStory(Story::Story30);
  ASSERT_TRUE(UntilScenes(Pair("Story30"), 5));
  rt->RunFor(1);
  UIFade* fade = GameController::Instance()->uiFade.Get();
  ASSERT_NE(fade, nullptr);
  // The fade is started just before the end is signalled, so the prompt has to open while the
  // screen is going dark.
  fade->FadeOn(1);
  GameController::LevelCompleted.Fire();
  rt->RunFor(3);
  ASSERT_TRUE(RateOpen());
  EXPECT_FALSE(Active("Canvas/Fade")) << "the fade was lifted off the prompt";
  CloseRate();
  EXPECT_TRUE(UntilPlaying("Level04"));
}

// Either condition alone is enough to drop the prompt, so each case sets one and clears the other.
// The story still asks for it with isShowRate, and the next level must load without anyone closing
// a panel.
TEST_F(StoryRoads, NoRatingPromptOnceRatedOrWhenTheServerWantsItAfterLevels) {
  struct Case {
    bool rated;
    bool afterLevels;
  } cases[] = {{true, false}, {false, true}};
  Story("Story30", R"("level": 4, "isShowRate": true)");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rated) + " " + std::to_string(c.afterLevels));
    VariableSystem::SetIsShowRated(c.rated);
    // The configuration is copied, changed in one field and set again, which leaves its other
    // settings as they were.
    RemoteConfigData config = RemoteConfigManager::Config();
    config.data.ShowRateLevel = c.afterLevels;
    RemoteConfigManager::SetConfig(config);
    Restart();
    Home()->LoadStory(Story::Story30);
    ASSERT_TRUE(UntilScenes(Pair("Story30"), 5));
    rt->RunFor(1);
    GameController::LevelCompleted.Fire();
    EXPECT_TRUE(UntilPlaying("Level04"));
    EXPECT_FALSE(RateOpen());
  }
}

TEST_F(StoryRoads, AStoryLeadsToTheNextStoryToNothingOrPastTheLastLevelHome) {
  struct Case {
    const char* members;
    std::vector<std::string> after;
  } cases[] = {
      {R"("isLoadLevel": false, "isLoadStory": true, "storyLoad": "Story31")", {"GamePlay", "Story31"}},
      {R"("isLoadLevel": false, "isLoadStory": false)", {"GamePlay", "Story30"}},
      {R"("level": 221)", {"Home"}},
  };
  Story("Story31", R"("level": 4)");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.members);
    Story("Story30", c.members);
    Restart();
    Home()->LoadStory(Story::Story30);
    ASSERT_TRUE(UntilScenes(Pair("Story30"), 5));
    rt->RunFor(1);
    // The end is signalled twice on purpose: a second signal must not carry the flow beyond the
    // scene the first one leads to.
    GameController::LevelCompleted.Fire();
    GameController::LevelCompleted.Fire();
    // A fixed wait serves all the cases, because the one that leads to nothing has no scene change
    // to wait for.
    rt->RunFor(4);
    EXPECT_EQ(Scenes(), c.after);
    EXPECT_TRUE(VariableSystem::GetShowStory(Story::Story30));
  }
}

}  // namespace storytest
