// Levels played headless the way `pinfold run` and `pinfold verify` play
// them: "GamePlay" plus a small test level, hint runs, losing runs, timed
// touches from an input file, and the end state.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/scene/fields.h"
#include "engine/base/paths.h"
#include "engine/store/store.h"
#include "game/core/level_run.h"

using namespace game;

namespace {

// Gives each test its own directory, preferences file and asset root. The process id and test name
// in the path keep test processes that run side by side apart.
struct LevelRuns : ::testing::Test {
  std::filesystem::path dir;
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("pinfold-levelrun-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A directory left behind by an aborted run would bring its old preferences into this one.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::Store::UsePrefsFile(dir / "prefs.sqlite");
    // The asset root is a process-wide setting. Setting it here also undoes the change made by a
    // test that pointed it elsewhere.
    engine::Paths::SetAssets(std::filesystem::path(PINFOLD_SOURCE_DIR) / "tests/fixtures/levels");
  }
  void TearDown() override {
    // The preferences file lies inside the directory, so it is closed before the directory is
    // deleted.
    engine::Store::ClosePrefs();
    std::filesystem::remove_all(dir);
  }
  static bool Done(const LevelRunResult& r, const std::string& pin) {
    for (auto& p : r.pins)
      if (p.name == pin) return p.isDone;
    // An unknown pin name fails the test. Returning false alone would let EXPECT_FALSE(Done(...))
    // pass on a misspelled name.
    ADD_FAILURE() << "no pin " << pin;
    return false;
  }
  static LevelRunOptions Options(const char* scene) {
    LevelRunOptions o;
    o.scene = scene;
    return o;
  }
};

TEST_F(LevelRuns, TheHintRunOfEachTestLevelReachesLevelCompletedAndItsLosingRunsLose) {
  for (const char* scene : {"Level01", "Level02"}) {
    SCOPED_TRACE(scene);
    LevelRunOptions o = Options(scene);
    o.hint = true;
    LevelRunResult hint = RunLevel(o);
    // The loop below takes its losing runs from this result, so going on without a completed run
    // would be pointless.
    ASSERT_EQ(hint.outcome, LevelOutcome::Completed) << hint.error << hint.ToJson().dump();
    EXPECT_TRUE(hint.heroAlive);
    EXPECT_EQ(hint.state, GameState::Win);
    // Play starts after the 1.5 s intro, so no decision can come before that.
    EXPECT_GT(hint.decidedAt, 1.5);
    // With an empty list the loop would check nothing and the test would still pass.
    ASSERT_FALSE(hint.checks.losingRuns.empty());
    for (const LosingRun& run : hint.checks.losingRuns) {
      LevelRunOptions lo = Options(scene);
      // The hint option stays off here; the level is driven by the listed pulls alone.
      lo.pulls = run.pulls;
      LevelRunResult r = RunLevel(lo);
      EXPECT_EQ(r.outcome, LevelOutcome::Lost) << run.name << r.ToJson().dump();
      EXPECT_FALSE(r.heroAlive);
      EXPECT_EQ(r.state, GameState::Lose);
    }
  }
}

TEST_F(LevelRuns, TheEndStateListsEveryPinAndWhoIsAlive) {
  LevelRunOptions o = Options("Level02");
  o.hint = true;
  LevelRunResult won = RunLevel(o);
  EXPECT_TRUE(Done(won, "PinA"));
  EXPECT_TRUE(Done(won, "Gate"));
  ASSERT_EQ(won.actors.size(), 1u);
  EXPECT_EQ(won.actors[0].name, "Enemy");
  EXPECT_FALSE(won.actors[0].alive);

  LevelRunOptions gateFirst = Options("Level02");
  // Opening the gate while PinA is still in leaves the enemy alive with a free way to the hero,
  // the reverse of the hint run above.
  gateFirst.pulls = {{0.5f, "Gate"}};
  LevelRunResult lost = RunLevel(gateFirst);
  EXPECT_EQ(lost.outcome, LevelOutcome::Lost);
  EXPECT_TRUE(lost.actors[0].alive);
  EXPECT_FALSE(Done(lost, "PinA"));
  engine::Json j = lost.ToJson();
  EXPECT_EQ(j["state"], "Lose");
  EXPECT_EQ(j["hero"]["alive"], false);
  EXPECT_EQ(j["pins"].size(), 2u);
  EXPECT_TRUE(j.contains("elapsed"));
  // placed at x = 1, it ends beside the hero it walked to (x = -3)
  EXPECT_LT(lost.actors[0].position.x, -2) << j["actors"].dump();
  EXPECT_NEAR(j["actors"][0]["position"][0].get<double>(), lost.actors[0].position.x, 1e-3);
}

TEST_F(LevelRuns, TimedTapsFromAnInputFileDriveThePinsInWorldOrScreenCoordinates) {
  // Both cases aim at the same world point. With 960 / (2 * 5.5) = 87.27 pixels a unit and the
  // screen centre at (270, 480), the tap gives (401 - 270) / 87.27 = 1.5 and (611 - 480) / 87.27 =
  // 1.5. The screen tap comes later because its mapping holds once the camera rests.
  struct Case {
    const char* what;
    const char* script;
  };
  // after the intro the camera rests at (0, 0) with size 5.5: 87.27 pixels a unit on 540x960
  const Case cases[] = {
      {"world", R"({"events": [{"at": 2.5, "tap": [1.5, 1.5]}]})"},
      {"screen", R"({"coordinates": "screen", "events": [{"at": 3.6, "tap": [401, 611]}]})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    LevelRunOptions o = Options("Level01");
    o.input = engine::InputScript::Parse(c.script, "taps.json", &error);
    ASSERT_TRUE(o.input) << error;
    LevelRunResult r = RunLevel(o);
    EXPECT_EQ(r.outcome, LevelOutcome::Completed) << r.ToJson().dump();
    EXPECT_TRUE(Done(r, "PinA"));
    EXPECT_FALSE(Done(r, "PinB"));
  }
}

// The test level with its first pin and the stone it holds moved left by `dx`.
void WriteShiftedLevel01(const std::filesystem::path& assets, float dx) {
  namespace fs = std::filesystem;
  const fs::path from = fs::path(PINFOLD_SOURCE_DIR) / "tests/fixtures/levels";
  // The whole fixture tree is copied, so the changed level still finds everything else it loads.
  fs::copy(from, assets, fs::copy_options::recursive);
  std::ifstream in(from / "scenes/Level01.json");
  engine::Json level = engine::Json::parse(in);
  // The stone moves with its pin. Moving the pin alone would let the stone fall and change how the
  // level plays out.
  for (auto& o : level["objects"])
    if (o["name"] == "PinA" || o["name"] == "StoneA") o["position"][0] = o["position"][0].get<float>() - dx;
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the level is loaded.
  std::ofstream(assets / "scenes/Level01.json") << level.dump(1);
}

// The touches name the pin, so the place is worked out from the loaded scene. A fixed point such
// as (1.5, 1.5) would stay behind when the pin moves 1.2 units left. The drag ends 2 units to the
// right of its start, given as an offset from the same pin.
TEST_F(LevelRuns, TouchesThatNameAPinLandOnItsHandleWhereverTheLayoutPutsIt) {
  struct Case {
    const char* what;
    float shift;  // how far left the pin moved since the file was written
    const char* events;
  };
  const Case cases[] = {
      {"a tap", 0, R"([{"at": 2.5, "tap": {"pin": "PinA"}}])"},
      {"a tap, the pin moved", 1.2f, R"([{"at": 2.5, "tap": {"pin": "PinA"}}])"},
      {"a drag out from its handle, the pin moved", 1.2f,
       R"([{"at": 2.5, "drag": [{"pin": "PinA"}, {"pin": "PinA", "offset": [2, 0]}], "duration": 0.3}])"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The address difference gives the index of the case, hence one directory per case. It relies
    // on `c` being a reference into the array; a copy would have an unrelated address.
    const std::filesystem::path assets = dir / ("assets-" + std::to_string(&c - cases));
    WriteShiftedLevel01(assets, c.shift);
    engine::Paths::SetAssets(assets);
    std::string error;
    LevelRunOptions o = Options("Level01");
    o.input = engine::InputScript::Parse(std::string(R"({"events": )") + c.events + "}", "taps.json", &error);
    ASSERT_TRUE(o.input) << error;
    LevelRunResult r = RunLevel(o);
    EXPECT_EQ(r.outcome, LevelOutcome::Completed) << r.ToJson().dump();
    EXPECT_TRUE(Done(r, "PinA"));
    EXPECT_FALSE(Done(r, "PinB"));
  }
}

TEST_F(LevelRuns, ATouchNamingNoPinOfTheLevelIsAnErrorNamingTheFileAndEvent) {
  std::string error;
  LevelRunOptions o = Options("Level01");
  o.input = engine::InputScript::Parse(
      R"({"events": [{"at": 2.5, "tap": {"pin": "PinA"}}, {"at": 3, "drag": [{"pin": "PinDam"}, [0, 0]]}]})", "taps.json", &error);
  // Parsing succeeds because the parser has no scene to look the names up in. The unknown pin
  // comes out when RunLevel has loaded the level.
  ASSERT_TRUE(o.input) << error;
  LevelRunResult r = RunLevel(o);
  EXPECT_EQ(r.outcome, LevelOutcome::NotLoaded);
  // Events are counted from 0, so the second one in the file is event 1. The valid first event
  // does not get played either: the run ends as NotLoaded.
  EXPECT_EQ(r.error, "taps.json: event 1: 'drag' names pin 'PinDam', and the scene has no pin of that name");
}

TEST_F(LevelRuns, ATapBeforePlayStartsIsIgnoredAndARunForAFixedTimeStopsThere) {
  std::string error;
  LevelRunOptions o = Options("Level01");
  // The same tap at 2.5 s pulls PinA in the test above; at 0.5 s the intro is still running.
  o.input = engine::InputScript::Parse(R"({"events": [{"at": 0.5, "tap": [1.5, 1.5]}]})", "early.json", &error);
  o.forSeconds = 4;
  LevelRunResult r = RunLevel(o);
  EXPECT_EQ(r.outcome, LevelOutcome::Undecided);
  EXPECT_FALSE(Done(r, "PinA"));
  // Time advances in whole frames, so the end may be off by up to one frame of 1/60 s.
  EXPECT_NEAR(r.elapsed, 4, 1.0 / 60);
  EXPECT_EQ(r.state, GameState::Play);
}

TEST_F(LevelRuns, TheSameRunGivesTheSameResultEveryTime) {
  LevelRunOptions o = Options("Level02");
  o.hint = true;
  LevelRunResult a = RunLevel(o);
  LevelRunResult b = RunLevel(o);
  // Comparing the whole JSON covers times and positions too. Both runs share one process and one
  // preferences file, so state left over from the first would show as a difference.
  EXPECT_EQ(a.ToJson(), b.ToJson());
}

TEST_F(LevelRuns, AMissingOrBrokenLevelIsReportedNotPlayed) {
  LevelRunResult r = RunLevel(Options("Level77"));
  EXPECT_EQ(r.outcome, LevelOutcome::NotLoaded);
  EXPECT_NE(r.error.find("Level77"), std::string::npos) << r.error;
  EXPECT_EQ(LevelIndexOf("Level07"), 7);
  EXPECT_EQ(LevelIndexOf("Level221"), 221);
  // A scene name that is not of the level form gives -1, so a caller can tell it from a real
  // index.
  EXPECT_EQ(LevelIndexOf("Story03"), -1);
  auto levels = ListLevelScenes();
  // The size is asserted first because the next lines index into the list. They also pin down its
  // order by level number.
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(levels[0].name, "Level01");
  EXPECT_EQ(levels[1].index, 2);
}

}  // namespace
