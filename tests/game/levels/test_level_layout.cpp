// Level layouts checked when a level is played headless (what `pinfold
// verify` reports): the completion zone against the hero and the win run, the
// LevelDone zone a level that needs one lacks, and why a run stalled. Then
// two levels of the game whose logic is their own: the tutorial, won by the
// overlay's one click, and Level07's own completion.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "engine/base/paths.h"
#include "engine/scene/runtime.h"
#include "engine/store/store.h"
#include "game/actors/player.h"
#include "game/core/game_controller.h"
#include "game/core/key_base.h"
#include "game/core/level_base.h"
#include "game/core/level_run.h"
#include "game/core/ui_tutorial_level1.h"
#include "game/progress/game_managers.h"
#include "game/progress/variable_system.h"
#include "game/services/log_manager.h"

namespace gametest {

using namespace game;
namespace fs = std::filesystem;

// A throw-away saved state, and optionally an assets folder holding the small
// test "GamePlay" with one level file of the test's own.
struct Played : ::testing::Test {
  // Holds everything a test writes: the saved state, and the assets folder when the test makes its
  // own.
  fs::path dir;
  void SetUp() override {
    // The process id and the test's name make the folder unique, so tests running side by side in
    // separate processes do not share a store.
    dir = fs::temp_directory_path() /
          ("pinfold-levels-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "assets/scenes");
    engine::Store::UsePrefsFile(dir / "prefs.sqlite");
    // The records are static and outlive a test. Without the clear, a check that a run sent none
    // could see those of an earlier run.
    LogManager::LevelRecords().clear();
  }
  void TearDown() override {
    // The store is closed before its folder is deleted, and the assets path, which is
    // process-wide, goes back to the game's own for the tests that follow.
    engine::Store::ClosePrefs();
    engine::Paths::SetAssets(fs::path(PINFOLD_SOURCE_DIR) / "assets");
    fs::remove_all(dir);
  }
  // Builds a full assets folder around one level text and only then points the engine at it. The
  // copies fail on files that already exist, so a test that calls this in a loop must first remove
  // "assets" and create "assets/scenes" again.
  void UseLevelFile(const std::string& level) {
    const fs::path fixtures = fs::path(PINFOLD_SOURCE_DIR) / "tests/fixtures/levels";
    fs::copy(fixtures / "templates", dir / "assets/templates", fs::copy_options::recursive);
    fs::copy(fixtures / "Data", dir / "assets/Data", fs::copy_options::recursive);
    fs::copy_file(fixtures / "scenes/GamePlay.json", dir / "assets/scenes/GamePlay.json");
    // The unnamed stream closes at the end of the statement, so the file is complete before a
    // scene load reads it.
    std::ofstream(dir / "assets/scenes/Level01.json") << level;
    engine::Paths::SetAssets(dir / "assets");
  }
};

// One pin that nothing holds; the zone and the script fields vary.
std::string ZoneLevel(const std::string& scriptFields, const std::string& zones) {
  // The script fields land inside the LevelBase component and the zones after the last object, so
  // a non-empty argument must begin with its own comma. The hero starts at x 0 and a hint run
  // pulls PinA at 0.5 s.
  return R"({"objects": [
    {"name": "Level", "components": [{"type": "LevelBase", "level": 1, "isPlayerRunStartGame": false,
      "playerStartPosition": "HeroStart", "cameraTransformOrigin": "HeroStart", "cameraTransformTarget": "HeroStart",
      "lstKeys": ["PinA"], "lstKeyHint": [{"time": 0.5, "key": "PinA"}])" +
         scriptFields + R"(}]},
    {"name": "HeroStart", "position": [0, 0]},
    {"name": "PinA", "position": [1.5, 1.5], "components": [
      {"type": "KeyBase", "speedMoveOut": 12, "distanceOut": 3},
      {"type": "Rigidbody2D", "bodyType": "Kinematic", "useFullKinematicContacts": true},
      {"type": "BoxCollider2D", "size": [1.6, 0.2]}]})" +
         zones + "]}";
}

// The type serves both as the component and as the end of the object's name: Zone("LevelDone", 2)
// gives the object "ZoneLevelDone" at x 2. The leading comma lets zones be chained after other
// objects.
std::string Zone(const char* type, float x, const char* tag = "Player") {
  return std::string(R"(, {"name": "Zone)") + type + R"(", "position": [)" + std::to_string(x) +
         R"(, 0], "components": [{"type": "BoxCollider2D", "isTrigger": true, "size": [1, 2]}, {"type": ")" + type +
         R"(", "playerTag": ")" + tag + R"("}]})";
}

TEST_F(Played, TheCompletionZonesAreCheckedAgainstTheHeroAndTheWinRun) {
  struct Case {
    const char* what;
    std::string fields;
    std::string zones;
    std::vector<std::string> expected;  // empty: no layout error
  };
  // With the hero at x 0, a zone at 4 lies on a win run to the right and one at -4 on a run to the
  // left. Fields without "winRunDirection" stand for the run to the right, as the error expected
  // for the zone behind the hero shows.
  const Case cases[] = {
      {"zone on the win run", "", Zone("LevelCompleted", 4), {}},
      {"left win run, zone on the left", R"(, "winRunDirection": "Left")", Zone("LevelCompleted", -4), {}},
      {"no zone", "", "", {"scenes/Level01.json", "no LevelCompleted zone"}},
      {"zone behind the hero", "", Zone("LevelCompleted", -4), {"no LevelCompleted zone lies right", "winRunDirection Right"}},
      {"left win run, zone on the right", R"(, "winRunDirection": "Left")", Zone("LevelCompleted", 4),
       {"lies left"}},
      {"zone for another tag", "", Zone("LevelCompleted", 4, "Hero"),
       {"object 'ZoneLevelCompleted'", "field 'playerTag'", "'Hero' is not the hero's tag 'Player'"}},
      {"LevelDone needed and missing", R"(, "isCheckLevelDone": true)", Zone("LevelCompleted", 4),
       {"field 'isCheckLevelDone'", "no LevelDone zone"}},
      {"LevelDone needed and present", R"(, "isCheckLevelDone": true)", Zone("LevelCompleted", 4) + Zone("LevelDone", 2),
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The folder of the case before has to go, since copying onto its files would throw.
    fs::remove_all(dir / "assets");
    fs::create_directories(dir / "assets/scenes");
    UseLevelFile(ZoneLevel(c.fields, c.zones));
    LevelRunOptions o;
    o.scene = "Level01";
    o.hint = true;
    // One second is enough: the case looks at the layout errors, and any outcome but a failed load
    // will do.
    o.timeLimit = 1;
    LevelRunResult r = RunLevel(o);
    ASSERT_NE(r.outcome, LevelOutcome::NotLoaded) << r.error;
    std::string all;
    for (const std::string& e : r.layoutErrors) all += e + "\n";
    // A case that expects no error needs this check of its own, because the loop below has nothing
    // to compare for it and would pass whatever was reported.
    if (c.expected.empty()) { EXPECT_EQ(all, ""); }
    for (const std::string& part : c.expected) EXPECT_NE(all.find(part), std::string::npos) << all;
  }
}

// A touch on a pin's handle pulls it even where a wall is drawn over the
// handle; a pin that lies under another's handle can never be touched first.
TEST_F(Played, EveryPinHandleTakesATouch) {
  const std::string wall =
      R"(, {"name": "Wall", "layer": 8, "position": [2.2, 1.5, -1], "components": [{"type": "BoxCollider2D", "size": [1, 1]}]})";
  const std::string twin = R"(, {"name": "PinB", "position": [1.5, 1.5], "components": [
      {"type": "KeyBase", "speedMoveOut": 12, "distanceOut": 3},
      {"type": "Rigidbody2D", "bodyType": "Kinematic", "useFullKinematicContacts": true},
      {"type": "BoxCollider2D", "size": [1.6, 0.2]}]})";
  struct Case {
    const char* what;
    std::string objects;
    const char* error;  // nullptr: none
  };
  const Case cases[] = {
      {"a wall over the handle", wall, nullptr},
      {"a pin under another's handle", wall + twin,
       "object 'PinB' component 'KeyBase': a touch on its handle at (2, 1.5) reaches 'PinA'"},
      {"a handle off the screen's edge", wall + R"(, {"name": "PinC", "position": [3.4, -1], "components": [
          {"type": "KeyBase", "speedMoveOut": 12, "distanceOut": 3},
          {"type": "Rigidbody2D", "bodyType": "Kinematic", "useFullKinematicContacts": true},
          {"type": "BoxCollider2D", "size": [1.6, 0.2]}]})",
       "object 'PinC' component 'KeyBase': its handle at (3.9, -1) is off the screen, out of a finger's reach"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir / "assets");
    fs::create_directories(dir / "assets/scenes");
    UseLevelFile(ZoneLevel("", Zone("LevelCompleted", 4) + c.objects));
    LevelRunOptions o;
    o.scene = "Level01";
    o.forSeconds = 3;
    std::string error;
    o.input = engine::InputScript::Parse(R"({"events": [{"at": 2.0, "tap": [2.0, 1.5]}]})", "taps.json", &error);
    ASSERT_TRUE(o.input) << error;
    LevelRunResult r = RunLevel(o);
    ASSERT_NE(r.outcome, LevelOutcome::NotLoaded) << r.error;
    std::string all;
    for (const std::string& e : r.layoutErrors) all += e + "\n";
    if (c.error) {
      EXPECT_NE(all.find(c.error), std::string::npos) << all;
    } else {
      EXPECT_EQ(all, "");
    }
    ASSERT_FALSE(r.pins.empty());
    EXPECT_EQ(r.pins.front().name, "PinA");
    EXPECT_TRUE(r.pins.front().isDone) << "the touch on the handle, through the wall, pulls the pin";
  }
}

TEST_F(Played, APinThatSlidesOverTheHudIsALayoutError) {
  struct Case {
    const char* what;
    const char* rotation;
    bool overHud;
  };
  for (const Case& c : {Case{"pulled sideways below the title", "0", false}, Case{"pulled up into the title", "90", true}}) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir / "assets");
    fs::create_directories(dir / "assets/scenes");
    std::string level = ZoneLevel("", Zone("LevelCompleted", 4));
    const std::string at = R"("position": [1.5, 1.5], "components")";
    level.replace(level.find(at), at.size(),
                  std::string(R"("position": [1.5, 1.5], "rotation": )") + c.rotation + R"(, "components")");
    UseLevelFile(level);
    // the game's title strip: a label across the top of the screen
    engine::Json gameplay = engine::Json::parse(std::ifstream(dir / "assets/scenes/GamePlay.json"));
    gameplay["objects"].push_back(engine::Json::parse(R"({"name": "HudCanvas", "components": [{"type": "Canvas"}],
        "children": [{"name": "Hud", "children": [{"name": "Title", "components": [{"type": "RectTransform",
          "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "anchoredPosition": [0, -60], "sizeDelta": [260, 70]}]}]}]})"));
    std::ofstream(dir / "assets/scenes/GamePlay.json") << gameplay.dump();
    LevelRunOptions o;
    o.scene = "Level01";
    o.hint = true;
    o.forSeconds = 4;
    LevelRunResult r = RunLevel(o);
    ASSERT_NE(r.outcome, LevelOutcome::NotLoaded) << r.error;
    std::string all;
    for (const std::string& e : r.layoutErrors) all += e + "\n";
    if (c.overHud) {
      EXPECT_NE(all.find("object 'PinA' component 'KeyBase': the pin "), std::string::npos) << all;
      EXPECT_NE(all.find("over the HUD's 'HudCanvas/Hud/Title'"), std::string::npos) << all;
    } else {
      EXPECT_EQ(all, "");
    }
  }
}

// A player taps the HUD now and then (the banner, the title, a closed ad's
// button): the next touch on a pin still pulls it.
TEST_F(Played, AStrayTapOnTheBannerThenTheHintOrderTappedByFingerWins) {
  LevelRunOptions o;
  o.scene = "Level02";
  o.hint = true;
  LevelRunResult hint = RunLevel(o);
  ASSERT_EQ(hint.outcome, LevelOutcome::Completed) << hint.ToJson().dump();
  std::map<std::string, engine::Vec2> handles;
  for (const auto& p : hint.pins) handles[p.name] = p.handle;
  // play starts 1.5 s in; the banner strip runs along the bottom of the 540x960 screen
  engine::Json events = engine::Json::array({{{"at", 1.6}, {"coordinates", "screen"}, {"tap", {270, 40}}}});
  double at = 1.5;
  for (const TimedPull& p : hint.hintRun) {
    at += p.time;
    ASSERT_TRUE(handles.count(p.key)) << p.key;
    events.push_back({{"at", at}, {"tap", {handles[p.key].x, handles[p.key].y}}});
  }
  std::string error;
  LevelRunOptions taps;
  taps.scene = "Level02";
  taps.input = engine::InputScript::Parse(engine::Json{{"events", events}}.dump(), "taps.json", &error);
  ASSERT_TRUE(taps.input) << error;
  engine::Store::ClosePrefs();
  engine::Store::UsePrefsFile(dir / "prefs2.sqlite");
  LevelRunResult r = RunLevel(taps);
  EXPECT_EQ(r.outcome, LevelOutcome::Completed) << r.ToJson().dump();
}

// One level file gives two kinds of stall. Without the hint PinA stays in, so the reason names the
// pin; with the hint it is pulled at 0.5 s and the level is won, so the reason names the zone. The
// zone at -4 is a layout error as well, but the run still goes on to its time limit.
TEST_F(Played, AStalledRunSaysWhy) {
  UseLevelFile(ZoneLevel("", Zone("LevelCompleted", -4)));
  struct Case {
    const char* what;
    bool hint;
    double seconds;
    const char* stall;
  };
  // the zone lies behind the hero: the won level never reaches it
  const Case cases[] = {{"nothing pulled", false, 2, "hint pin 'PinA' is not done"},
                        {"won, zone out of reach", true, 4, "never reached a LevelCompleted zone"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LevelRunOptions o;
    o.scene = "Level01";
    o.hint = c.hint;
    o.timeLimit = c.seconds;
    LevelRunResult r = RunLevel(o);
    EXPECT_EQ(r.outcome, LevelOutcome::Undecided);
    EXPECT_NE(r.stall.find(c.stall), std::string::npos) << r.stall;
  }
}

// A run held on past a loss: the lose screen's countdown runs out and the
// level starts again, and the run still reports the loss it saw.
TEST_F(Played, ARunHeldOnPastTheLoseScreensCountdownStillReportsTheLoss) {
  LevelRunOptions probe;
  probe.scene = "Level17";
  probe.hint = true;
  const LevelRunResult hint = RunLevel(probe);
  ASSERT_FALSE(hint.checks.losingRuns.empty());
  LevelRunOptions o;
  o.scene = "Level17";
  o.pulls = hint.checks.losingRuns.front().pulls;
  o.forSeconds = 40;
  LevelRunResult r = RunLevel(o);
  EXPECT_EQ(r.outcome, LevelOutcome::Lost) << r.ToJson().dump();
  EXPECT_GT(r.decidedAt, 0);
}

// --- levels of the game -------------------------------------------------------------

// Owns a test's hook handler.
class Watcher : public engine::Component {
  // Added from code and named in no scene file, so it needs no PINFOLD_COMPONENT registration.
  PINFOLD_TYPE(Watcher)
};

TEST_F(Played, TheTutorialIsWonByTheOverlaysClickThatPullsEveryPinAtOnce) {
  engine::Paths::SetAssets(fs::path(PINFOLD_SOURCE_DIR) / "assets");
  // Hooks are static, so handlers added by an earlier test would still be called here.
  GameController::ClearHooks();
  GameManagers::LevelCurrent = 0;
  engine::Runtime rt;
  rt.headless = true;
  // "GamePlay" replaces what is loaded and the level joins it. Loaded as Single too, the level
  // would take its place.
  auto gameplay = rt.LoadSceneAsync("GamePlay", engine::LoadSceneMode::Single);
  auto level = rt.LoadSceneAsync("Level00", engine::LoadSceneMode::Additive);
  rt.RunUntil([&] { return gameplay->isDone && level->isDone; }, 5);
  ASSERT_TRUE(gameplay->error.empty() && level->error.empty()) << gameplay->error << level->error;
  GameController* gc = GameController::Instance();
  ASSERT_TRUE(gc);
  // The overlay is due at 1.5 + 1.5 = 3.0 s, and 0.2 s more gives it time to show.
  rt.RunFor(3.2);  // play from 1.5 s, the overlay 1.5 s later
  UITutorialLevel1* overlay = gc->uiTutorialLevel1.Get();
  ASSERT_TRUE(overlay);
  EXPECT_TRUE(overlay->gameObject().ActiveSelf());
  Player* hero = gc->player.Get();
  ASSERT_TRUE(hero);
  // The state before the click: the hero off the ground, play running and no pin done. The checks
  // after the click mean something only because these hold first.
  EXPECT_FALSE(hero->CheckOnGround());
  EXPECT_EQ(gc->GetGameState(), GameState::Play);
  for (auto& key : LevelBase::Instance()->lstKeys) EXPECT_FALSE(key->IsDone());

  bool completed = false;
  engine::SceneObject* watcher = rt.CreateObject("Watcher");
  // Added before the click, so that a completion at any later moment is seen.
  GameController::LevelCompleted.Add(watcher->AddComponent<Watcher>(), [&] { completed = true; });
  overlay->_Click();
  EXPECT_FALSE(overlay->gameObject().ActiveSelf());
  rt.RunUntil([&] { return completed; }, 10);
  for (auto& key : LevelBase::Instance()->lstKeys) EXPECT_TRUE(key->IsDone());
  EXPECT_TRUE(completed);
  EXPECT_FALSE(hero->IsDead());
}

// Pins already pulled when the overlay is due (the hint run, or every pin at
// once) answer the lesson: no overlay, and the hero is not held where the win
// found him.
TEST_F(Played, TheTutorialPulledBeforeItsOverlayOpensRunsToTheGoal) {
  engine::Paths::SetAssets(fs::path(PINFOLD_SOURCE_DIR) / "assets");
  for (float wait : {0.1f, 0.5f, 1.2f}) {
    SCOPED_TRACE(wait);
    LevelRunOptions o;
    o.scene = "Level00";
    o.pulls = {{wait, "PinGate"}};
    LevelRunResult r = RunLevel(o);
    EXPECT_EQ(r.outcome, LevelOutcome::Completed) << r.stall;
    EXPECT_TRUE(r.heroAlive);
  }
}

TEST_F(Played, Level07CompletesOnItsOwnPaysAndSendsNoLevelStatistics) {
  engine::Paths::SetAssets(fs::path(PINFOLD_SOURCE_DIR) / "assets");
  VariableSystem::SetLevelMax(7);
  const int goldBefore = VariableSystem::Gold();
  LevelRunOptions o;
  o.scene = "Level07";
  o.hint = true;
  o.forSeconds = 14;  // past the completion: the level pays a second after its win state
  LevelRunResult r = RunLevel(o);
  ASSERT_EQ(r.outcome, LevelOutcome::Completed) << r.error << r.stall;
  EXPECT_TRUE(r.layoutErrors.empty()) << r.ToJson().dump();
  EXPECT_TRUE(LogManager::LevelRecords().empty());  // no statistics event for the pass
  EXPECT_EQ(VariableSystem::LevelMax(), 8);          // at the frontier: raised
  EXPECT_GT(VariableSystem::Gold(), goldBefore);
}

}  // namespace gametest
