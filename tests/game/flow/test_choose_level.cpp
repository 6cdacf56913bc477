// The level list of the home screen: chapters, level cells and story cells, in the real scene.
#include "tests/game/flow/flow_fixture.h"

#include "game/ui/ui_choose_level.h"

namespace flowtest {

namespace {
const char* kList = "Canvas/ChooseLevel";

// Chapters are numbered from one and padded to two digits, so chapter 3 gives
// "Canvas/ChooseLevel/Pages/Page03".
std::string Page(int chapter) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "Canvas/ChooseLevel/Pages/Page%02d", chapter);
  return buf;
}
// The cell of a zero-based level on its chapter's page.
std::string LevelCell(int level) {
  // The cell name is one-based while the argument is zero-based: level 10 lies in chapter 2 and
  // gives ".../Page02/L011".
  char buf[32];
  std::snprintf(buf, sizeof buf, "/L%03d", level + 1);
  return Page(ChapterOfLevel(level)) + buf;
}
}  // namespace

struct ChooseLevel : Flow {
  // Puts a scene of this suite in place of the real one (the folder holds links to the real files).
  void WriteScene(const std::string& name, const std::string& text) {
    // The link has to go before the write. An output stream follows a symbolic link, so writing
    // straight to this path would overwrite the real asset in the source tree. The temporary
    // stream closes at the end of its statement, so the scene is complete on disk when the method
    // returns.
    fs::path file = engine::Paths::Assets() / "scenes" / (name + ".json");
    fs::remove(file);
    std::ofstream(file) << text;
  }
  // The pointer belongs to the current runtime. Restart destroys that runtime, so a test fetches
  // the list again after each restart. Find also returns inactive objects, which lets this work
  // while the list is closed.
  UIChooseLevel* List() { return Find(kList)->GetComponent<UIChooseLevel>(); }
  // The current level is set before the press because opening is the moment the list picks its
  // page from it.
  void OpenList(int levelCurrent) {
    GameManagers::LevelCurrent = levelCurrent;
    Press("Canvas/Right/Levels");
    rt->RunFor(1);
  }
  // Gives the one-based numbers of the chosen headers, each followed by a space: "3 " for chapter
  // 3, an empty string for none. A second header left chosen by mistake would show up as "2 3 "
  // and fail the comparison.
  std::string ChosenHeaders() {
    std::string out;
    for (auto& h : List()->lstChapter)
      if (h.Get()->objChoosed.Get()->ActiveSelf()) out += std::to_string(h.Get()->Index + 1) + " ";
    return out;
  }
};

TEST_F(ChooseLevel, ChaptersCoverTheirLevelRanges) {
  struct Case {
    int level, chapter;
  };
  // The pairs sit on both sides of chapter borders: 7 is the last level of chapter 1 and 8 the
  // first of chapter 2. Level -1 belongs to no chapter and gives 0, and a level far past the end,
  // 500, stays in chapter 17.
  for (Case c : {Case{-1, 0}, Case{0, 1}, Case{7, 1}, Case{8, 2}, Case{16, 2}, Case{17, 3}, Case{64, 7}, Case{65, 8},
                 Case{134, 12}, Case{135, 13}, Case{199, 16}, Case{200, 17}, Case{221, 17}, Case{500, 17}})
    EXPECT_EQ(ChapterOfLevel(c.level), c.chapter) << c.level;
}

TEST_F(ChooseLevel, TheListOpensOnTheChapterOfTheCurrentLevel) {
  // With the maximum this high, chapters 2, 3, 7 and 8 are all reached, so the current level alone
  // decides which page opens. The value is in the saved state and outlives the Restart in the
  // loop.
  VariableSystem::SetLevelMax(221);
  struct Case {
    int levelCurrent, chapter;
  };
  for (Case c : {Case{16, 2}, Case{17, 3}, Case{64, 7}, Case{65, 8}, Case{-1, 0}}) {
    SCOPED_TRACE(c.levelCurrent);
    Restart();
    OpenList(c.levelCurrent);
    ASSERT_TRUE(Active(kList));
    EXPECT_FALSE(Active("Canvas/GoldBar")) << "the home gold bar steps aside";
    // ShownPage is zero-based, so chapter 3 is page 2, and -1 means that no page is shown.
    EXPECT_EQ(List()->ShownPage(), c.chapter - 1);
    EXPECT_EQ(ChosenHeaders(), c.chapter ? std::to_string(c.chapter) + " " : "");
    for (int p = 1; p <= 17; ++p) EXPECT_EQ(Active(Page(p)), p == c.chapter) << "page " << p;
    float y = List()->rectContent.Get()->anchoredPosition.y;
    // The header strip scrolls by one chapterSpace for each chapter before the current one:
    // chapter 3 sits at 2 * chapterSpace. Chapter 0 needs the condition, as the formula would give
    // it a negative offset.
    EXPECT_FLOAT_EQ(y, c.chapter >= 2 ? List()->chapterSpace * static_cast<float>(c.chapter - 1) : 0);
    Press("Canvas/ChooseLevel/Back");
    EXPECT_FALSE(Active(kList));
    EXPECT_TRUE(Active("Canvas/GoldBar"));
  }
}

TEST_F(ChooseLevel, HeadersPopInOneAfterAnotherAndNameTheirChapter) {
  // Level 10 lies in chapter 2 (levels 8 to 16), so header index 1 is open and index 2 is the
  // first locked one. Chapter 3 starts at zero-based level 17, which the notice shows as "LEVEL
  // 18".
  VariableSystem::SetLevelMax(10);
  Restart();
  OpenList(10);
  rt->RunFor(2);
  auto& headers = List()->lstChapter;
  ASSERT_EQ(headers.size(), 17u);
  EXPECT_EQ(Text("Canvas/ChooseLevel/Chapters/Content/Chapter03/Name"), "CHAPTER 3");
  // reached chapters drop their lock; the lock shows which level opens the rest
  EXPECT_FALSE(headers[1].Get()->objLock.Get()->ActiveSelf());
  EXPECT_TRUE(headers[2].Get()->objLock.Get()->ActiveSelf());
  Press("Canvas/ChooseLevel/Chapters/Content/Chapter03/Lock");
  EXPECT_TRUE(Active("Canvas/ChooseLevel/LockNotice"));
  EXPECT_EQ(Text("Canvas/ChooseLevel/LockNotice/Text"), "LEVEL 18");
  EXPECT_EQ(List()->ShownPage(), 1) << "a locked chapter's page does not open";
  rt->RunFor(2);
  EXPECT_FALSE(Active("Canvas/ChooseLevel/LockNotice"));

  // reopened: every header starts from nothing and grows in turn, 0.1 s apart
  Press("Canvas/ChooseLevel/Back");
  Press("Canvas/Right/Levels");
  // With 0.1 s between headers, the second has begun to grow by 0.35 s, while the fifth waits
  // until about 0.4 s. The further 0.25 s brings the time to 0.6 s, when the fifth must have
  // started.
  rt->RunFor(0.35);
  float second = headers[1].Get()->transform().localScale.x;
  float fifth = headers[4].Get()->transform().localScale.x;
  EXPECT_GT(second, 0.f);
  EXPECT_FLOAT_EQ(fifth, 0.f);
  rt->RunFor(0.25);
  EXPECT_GT(headers[4].Get()->transform().localScale.x, 0.f);
  rt->RunFor(2);
  for (auto& h : headers) EXPECT_FLOAT_EQ(h.Get()->transform().localScale.x, 1);

  Press("Canvas/ChooseLevel/Chapters/Content/Chapter01");
  EXPECT_EQ(List()->ShownPage(), 0);
  EXPECT_EQ(ChosenHeaders(), "1 ");
}

TEST_F(ChooseLevel, LevelCellsLockBeyondTheSavedMaximumAndMarkTheCurrentLevel) {
  VariableSystem::SetLevelMax(10);
  Restart();
  // The current level, 9, differs from the saved maximum, 10, so the test can tell the Selected
  // mark from the edge of the unlocked levels. The maximum itself is playable; the lock begins at
  // 11.
  OpenList(9);
  auto cell = [&](int level) { return Find(LevelCell(level))->GetComponent<LevelChooseBase>(); };
  EXPECT_FALSE(cell(10)->isLock);
  EXPECT_EQ(Text(LevelCell(10) + "/Number"), "11");
  EXPECT_TRUE(Active(LevelCell(10) + "/Number"));
  EXPECT_FALSE(Active(LevelCell(10) + "/Lock"));
  EXPECT_TRUE(cell(11)->isLock);
  EXPECT_TRUE(Active(LevelCell(11) + "/Lock"));
  EXPECT_FALSE(Active(LevelCell(11) + "/Number"));
  EXPECT_TRUE(Active(LevelCell(9) + "/Selected"));
  EXPECT_FALSE(Active(LevelCell(10) + "/Selected"));

  Press(LevelCell(11));
  rt->RunFor(1);
  EXPECT_EQ(Scenes(), std::vector<std::string>{"Home"}) << "a locked cell does nothing";
  EXPECT_EQ(GameManagers::LevelCurrent, 9);
}

TEST_F(ChooseLevel, ALevelWhoseSceneIsNotBuiltYetStaysLocked) {
  // Counts up to the first level without a scene. The fixture provides levels 0 and 1, so this is
  // at least 2, and it moves on as levels are added. The maximum of 221 rules out saved progress
  // as the reason for the lock.
  int missing = 0;
  while (HomeManagers::SceneExists(HomeManagers::LevelSceneName(missing))) ++missing;
  VariableSystem::SetLevelMax(221);
  Restart();
  OpenList(missing);
  ASSERT_TRUE(Active(LevelCell(missing)));
  EXPECT_TRUE(Find(LevelCell(missing))->GetComponent<LevelChooseBase>()->isLock);
  EXPECT_TRUE(Active(LevelCell(missing) + "/Lock"));
  Press(LevelCell(missing));
  rt->RunFor(1);
  EXPECT_EQ(Scenes(), std::vector<std::string>{"Home"});
}

TEST_F(ChooseLevel, AnUnlockedCellReplaysItsLevel) {
  VariableSystem::SetLevelMax(5);
  Restart();
  OpenList(5);
  Press("Canvas/ChooseLevel/Chapters/Content/Chapter01");
  Press(LevelCell(1));
  EXPECT_TRUE(Active("Canvas/LoadingFake")) << "the level loads behind the timed bar";
  ASSERT_TRUE(UntilPlaying("Level01"));
  EXPECT_EQ(GameManagers::LevelCurrent, 1);

  // a won replay below the frontier pays but keeps the saved maximum
  GameController::LevelCompleted.Fire();
  rt->RunFor(1);
  EXPECT_EQ(VariableSystem::LevelMax(), 5);
}

TEST_F(ChooseLevel, AnOfflineCellOpensTheNoInternetDialog) {
  VariableSystem::SetLevelMax(5);
  Restart();
  OpenList(5);
  // The reachability source reads this member at each call, so the change takes effect without a
  // restart.
  online = false;
  Press("Canvas/ChooseLevel/Chapters/Content/Chapter01");
  Press(LevelCell(1));
  rt->RunFor(1);
  EXPECT_TRUE(Active("Canvas/InternetDisconnect"));
  EXPECT_EQ(Scenes(), std::vector<std::string>{"Home"});
}

TEST_F(ChooseLevel, AStoryCellShowsOnlyWhenItsSceneExists) {
  const char* cell = "Canvas/ChooseLevel/Pages/Page01/Story01";
  fs::path scene = engine::Paths::Assets() / "scenes" / "Story01.json";
  fs::remove(scene);
  VariableSystem::SetLevelMax(5);
  Restart();
  OpenList(5);
  // Active is false for a missing object as well as a hidden one; this check makes sure the cell
  // is there and merely switched off.
  ASSERT_TRUE(Find(cell));
  EXPECT_FALSE(Active(cell)) << "no scene, no cell";

  WriteScene("Story01", R"({"objects": [{"name": "StoryMarker"}]})");
  Restart();
  OpenList(5);
  EXPECT_TRUE(Active(cell));
  EXPECT_TRUE(Active(std::string(cell) + "/Unlock"));
}

TEST_F(ChooseLevel, AStoryCellReplaysItsStoryWithoutRaisingTheSavedLevel) {
  // Story01 follows Level01 and leads to Level02; here all three are small scenes of this suite
  WriteScene("Story01", R"({"objects": [{"name": "StoryMarker"}]})");
  WriteScene("Level02", FlowLevel(2));
  const char* cell = "Canvas/ChooseLevel/Pages/Page01/Story01";

  // locked until its next level is reached
  VariableSystem::SetLevelMax(1);
  Restart();
  OpenList(1);
  EXPECT_TRUE(Active(std::string(cell) + "/Lock"));
  Press(cell);
  rt->RunFor(1);
  EXPECT_EQ(Scenes(), std::vector<std::string>{"Home"});

  // the shown-flag is not consulted, and no internet is needed
  VariableSystem::SetLevelMax(6);
  VariableSystem::SetShowStory(Story::Story01, true);
  Restart();
  OpenList(6);
  online = false;
  Press(cell);
  // A story scene has no level that could reach the Play state, so the wait compares the loaded
  // scenes instead of using UntilPlaying.
  ASSERT_TRUE(rt->RunUntil([&] { return Scenes() == std::vector<std::string>{"GamePlay", "Story01"}; }, 5));
  EXPECT_EQ(GameManagers::LevelCurrent, 2) << "the level after the story is the one played next";

  // the story ends by loading its next level; winning it keeps the frontier where it was
  online = true;
  // The marker scene has nothing in it to end the story, so the test issues the two loads itself.
  // GamePlay goes first in Single mode and clears the story away; the level is then added, which
  // gives the order UntilPlaying compares with.
  rt->LoadSceneAsync("GamePlay", engine::LoadSceneMode::Single);
  rt->LoadSceneAsync("Level02", engine::LoadSceneMode::Additive);
  ASSERT_TRUE(UntilPlaying("Level02"));
  GameController::LevelCompleted.Fire();
  rt->RunFor(1);
  EXPECT_EQ(VariableSystem::LevelMax(), 6);
}

}  // namespace flowtest
