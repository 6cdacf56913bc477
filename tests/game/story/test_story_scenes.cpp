// The game's own story scenes, headless: each runs to its end by itself from
// both roads in, takes a cartoon's time, sets its flag and loads the level
// after it; the levels that lead to them say so; the intro and the first
// story lead a new player into the tutorial.
#include <fstream>

#include <nlohmann/json.hpp>

#include "story_flow.h"

namespace storytest {

namespace {

struct StoryCase {
  Story story;
  int afterLevel;  // the level whose next is the story; the story leads to the one after it
  bool rating;     // the story offers the rating prompt
};

const StoryCase kStories[] = {
    {Story::Story01, 1, false}, {Story::Story02, 3, false}, {Story::Story03, 5, false}, {Story::Story04, 7, true},
    {Story::Story05, 10, false}, {Story::Story06, 12, false}, {Story::Story07, 16, false}, {Story::Story08, 21, false},
    {Story::Story09, 25, false}, {Story::Story10, 29, false}, {Story::Story11, 33, true},  {Story::Story12, 38, false},
    {Story::Story13, 42, false}, {Story::Story14, 47, false}, {Story::Story15, 52, false}, {Story::Story16, 58, false},
    {Story::Story17, 64, false}, {Story::Story18, 69, false}, {Story::Story19, 74, false},
};

std::string Name(Story s) { return engine::EnumName(s); }

nlohmann::json SceneFile(const std::string& name) {
  std::ifstream in(fs::path(PINFOLD_SOURCE_DIR) / "assets" / "scenes" / (name + ".json"));
  return nlohmann::json::parse(in);
}

// The first component of the scene's objects (children too) that has this member.
const nlohmann::json* ComponentWith(const nlohmann::json& objects, const char* member) {
  for (const auto& o : objects) {
    if (o.contains("components"))
      for (const auto& c : o["components"])
        if (c.contains(member)) return &c;
    if (o.contains("children"))
      if (const nlohmann::json* found = ComponentWith(o["children"], member)) return found;
  }
  return nullptr;
}

}  // namespace

struct EveryStory : StoryFlow, ::testing::WithParamInterface<StoryCase> {
  void SetUp() override {
    StoryFlow::SetUp();
    const StoryCase& c = GetParam();
    Level(c.afterLevel, Name(c.story));
    Level(c.afterLevel + 1);
    Restart();
  }
  // Runs the story from its first frame to the load of the level after it; the seconds it took, -1 if it never ended.
  double PlayToTheNextLevel() {
    const StoryCase& c = GetParam();
    if (!UntilScenes(Pair(Name(c.story)), 5)) return -1;
    double start = rt->clock.time;
    std::string next = LevelBase::LevelSceneName(c.afterLevel + 1);
    bool ended = rt->RunUntil([&] { return (c.rating && RateOpen()) || Scenes() == Pair(next); }, 30);
    if (!ended) return -1;
    double took = rt->clock.time - start;
    if (c.rating) {
      rt->RunFor(2);
      if (Scenes() != Pair(Name(c.story))) return -1;  // the prompt holds the level back
      CloseRate();
      if (!UntilScenes(Pair(next), 5)) return -1;
    }
    return took;
  }
};

TEST_P(EveryStory, AfterItsLevelItPlaysToItsEndOnceAndLeadsToTheNextLevel) {
  const StoryCase& c = GetParam();
  VariableSystem::SetLevelMax(c.afterLevel);
  Restart();
  WinLevel(c.afterLevel);
  GameController::NextLevel.Fire();
  double took = PlayToTheNextLevel();
  EXPECT_GE(took, 6) << "a short cartoon, not a flash";
  EXPECT_LE(took, 21);
  EXPECT_TRUE(VariableSystem::GetShowStory(c.story));
  EXPECT_EQ(GameManagers::LevelCurrent, c.afterLevel + 1);
  EXPECT_EQ(VariableSystem::LevelMax(), c.afterLevel + 1) << "raised by the level's win alone";
  // seen once, the road goes straight on
  WinLevel(c.afterLevel);
  GameController::NextLevel.Fire();
  EXPECT_TRUE(UntilPlaying(LevelBase::LevelSceneName(c.afterLevel + 1)));
}

TEST_P(EveryStory, FromTheListItPlaysAgainAndChangesNoProgress) {
  const StoryCase& c = GetParam();
  VariableSystem::SetLevelMax(c.afterLevel + 5);
  VariableSystem::SetShowStory(c.story, true);
  int gold = VariableSystem::Gold();
  Restart();
  Home()->LoadStory(c.story);
  EXPECT_GE(PlayToTheNextLevel(), 6);
  EXPECT_EQ(GameManagers::LevelCurrent, c.afterLevel + 1);
  EXPECT_EQ(VariableSystem::LevelMax(), c.afterLevel + 5);
  EXPECT_EQ(VariableSystem::Gold(), gold);
}

TEST_P(EveryStory, ItsLevelNamesItAndItNamesItselfAndTheLevelAfter) {
  const StoryCase& c = GetParam();
  nlohmann::json story = SceneFile(Name(c.story));
  const nlohmann::json* script = ComponentWith(story["objects"], "storyId");
  ASSERT_TRUE(script);
  EXPECT_EQ((*script)["type"], Name(c.story));
  EXPECT_EQ((*script)["storyId"], Name(c.story));
  EXPECT_EQ(script->value("level", 0), c.afterLevel + 1);
  EXPECT_EQ(script->value("isShowRate", false), c.rating);
  std::string level = LevelBase::LevelSceneName(c.afterLevel);
  if (!fs::exists(fs::path(PINFOLD_SOURCE_DIR) / "assets" / "scenes" / (level + ".json")))
    return;  // a level not built yet sets its flags when it is
  nlohmann::json levelFile = SceneFile(level);
  const nlohmann::json* base = ComponentWith(levelFile["objects"], "lstKeys");
  ASSERT_TRUE(base) << level;
  EXPECT_TRUE(base->value("isNextStory", false)) << level;
  EXPECT_EQ(base->value("sceneStory", ""), Name(c.story)) << level;
}

INSTANTIATE_TEST_SUITE_P(Stories, EveryStory, ::testing::ValuesIn(kStories),
                         [](const auto& info) { return Name(info.param.story); });

// --- the first start ---------------------------------------------------------------------

struct FirstStart : StoryFlow {
  void SetUp() override {
    StoryFlow::SetUp();
    RealScene("Level00");
  }
};

TEST_F(FirstStart, TheIntroThenTheFirstStoryLeadIntoTheTutorialAndTheIntroIsSeenOnce) {
  Restart(false);
  ASSERT_TRUE(UntilScenes({"Intro"}, 1)) << "the home bar has run its 2.5 seconds";
  ASSERT_TRUE(rt->RunUntil([&] { return Active("Canvas/IntroPart01/Body/Unlock"); }, 10)) << "the treasure panel";
  rt->RunFor(1);
  Press("Canvas/IntroPart01/Body/Unlock");
  rt->RunFor(1);
  EXPECT_FALSE(VariableSystem::GetShowStory(Story::Story00));
  EXPECT_FALSE(VariableSystem::GameIntro()) << "opening the box is not the end";
  ASSERT_TRUE(UntilScenes(Pair("Story00"), 10));
  EXPECT_TRUE(VariableSystem::GameIntro());
  GameManagers::LevelCurrent = 7;
  double start = rt->clock.time;
  ASSERT_TRUE(UntilScenes(Pair("Level00"), 25));
  EXPECT_NEAR(rt->clock.time - start, 15.7, 0.5);
  EXPECT_EQ(GameManagers::LevelCurrent, 0) << "the tutorial, whatever the saved progress";
  EXPECT_FALSE(VariableSystem::GetShowStory(Story::Story00)) << "the first story keeps no flag";

  // the stored flag keeps the next start at home
  Restart(VariableSystem::GameIntro());
  rt->RunFor(3);
  EXPECT_EQ(Scenes(), std::vector<std::string>{"Home"});
}

TEST_F(FirstStart, AnIntroLeftBeforeItsEndPlaysAgainAtTheNextStart) {
  Restart(false);
  ASSERT_TRUE(UntilScenes({"Intro"}, 1));
  rt->RunFor(4);
  Restart(VariableSystem::GameIntro());
  EXPECT_TRUE(UntilScenes({"Intro"}, 1));
}

TEST_F(FirstStart, WinningTheSecondLevelPlaysTheFirstStoryAndItsReplayChangesNothing) {
  RealScene("Level01");
  VariableSystem::SetLevelMax(1);
  Restart();
  GameManagers::Instance()->SetIsGameHint(true);
  Home()->LoadLevel(1);
  ASSERT_TRUE(rt->RunUntil([&] { return Active("Canvas/WinLevel/Next"); }, 30)) << "the hint run wins the real level";
  EXPECT_EQ(VariableSystem::LevelMax(), 2);
  Press("Canvas/WinLevel/Next");
  ASSERT_TRUE(UntilScenes(Pair("Story01"), 5));
  ASSERT_TRUE(UntilScenes(Pair("Level02"), 25));
  EXPECT_TRUE(VariableSystem::GetShowStory(Story::Story01));

  Restart();
  int gold = VariableSystem::Gold();
  Home()->LoadStory(Story::Story01);
  ASSERT_TRUE(UntilScenes(Pair("Story01"), 5));
  ASSERT_TRUE(UntilScenes(Pair("Level02"), 25));
  EXPECT_EQ(VariableSystem::LevelMax(), 2);
  EXPECT_EQ(VariableSystem::Gold(), gold);
  EXPECT_EQ(GameManagers::LevelCurrent, 2);
}

}  // namespace storytest
