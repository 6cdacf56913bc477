// The reaction table of the level scripts: once against every pull, pin
// combinations, the hero and lose guards, waits that test the state they find
// when they end, start rules and the own win condition; and the references a
// script needs, refused at load with the file, object and field at fault.
#include <gtest/gtest.h>

#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "game/actors/player.h"
#include "game/core/game_controller.h"
#include "game/core/key_base.h"
#include "game/levels/level_script.h"

namespace gametest {

using namespace game;

// One counter for each rule of the table below. Assigning {} sets them all back to zero.
struct TableCounts {
  int start = 0, once = 0, every = 0, both = 0, oneWithoutZero = 0, heroAlive = 0, notLost = 0, afterWait = 0;
};

// Every kind of rule the table offers, each counting what it did.
class TestTableLevel : public LevelScript {
  PINFOLD_TYPE(TestTableLevel)
 public:
  // Adds no field of its own but must pass on to LevelScript, or the scene's "lstKeys" would not
  // be known for this type.
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    LevelScript::Describe(f);
  }
  // Static because the scene loader creates the level. The counts are shared by all tests here, so
  // SetUp has to reset them.
  static inline TableCounts counts;

 protected:
  // The order of the rules matters: FiredCounts() reports by position, from the start rule at 0 to
  // the waiting rule at 7. A rule moved or added here changes the list expected in
  // TheFiredCountsFollowTheTableOrder. WinWhen takes no place in that list.
  void Rules() override {
    TableCounts& c = counts;
    OnStart().Do([&c](LevelScript&) { ++c.start; });
    When(Done(0)).Once().Do([&c](LevelScript&) { ++c.once; });
    When(Done(0)).Every().Do([&c](LevelScript&) { ++c.every; });
    // With neither Once() nor Every(), a rule runs at each pull while its condition holds.
    When(Done(0) && Done(1)).Do([&c](LevelScript&) { ++c.both; });
    When(Done(1) && !Done(0)).Do([&c](LevelScript&) { ++c.oneWithoutZero; });
    When(Done(0) && Alive()).Do([&c](LevelScript&) { ++c.heroAlive; });
    When(Done(0) && NotLost()).Do([&c](LevelScript&) { ++c.notLost; });
    // The first pull that finds pin 1 done starts the wait. Pin 0 is looked at a second later, and
    // the rule is used up even if that test fails.
    When(Done(1)).Once().Wait(1.0f).If(Done(0)).Do([&c](LevelScript&) { ++c.afterWait; });
    WinWhen(Done(2));
  }
};
// Registers the type, so that the scene text can name it.
PINFOLD_COMPONENT(TestTableLevel);

struct Table : ::testing::Test {
  engine::Runtime rt;
  TestTableLevel* level = nullptr;

  void SetUp() override {
    GameController::ClearHooks();
    // Three pins and no hero or controller; the guard test relies on starting without either.
    TestTableLevel::counts = {};
    const char* scene = R"({"objects": [
      {"name": "Level", "components": [{"type": "TestTableLevel", "lstKeys": ["P0", "P1", "P2"]}]},
      {"name": "P0", "components": [{"type": "KeyBase"}]},
      {"name": "P1", "components": [{"type": "KeyBase"}]},
      {"name": "P2", "components": [{"type": "KeyBase"}]}]})";
    std::string error;
    ASSERT_TRUE(rt.LoadSceneFromJson("Level01", scene, engine::LoadSceneMode::Single, &error)) << error;
    // The counts are cleared before this frame, because the start rule already fires in it.
    rt.Frame(engine::Runtime::kHeadlessFrame);  // the level starts
    level = rt.FindObjectsOfType<TestTableLevel>()[0];
  }
  // Marks the pin done before telling the level, since the rules read the pins during PullOut().
  // The pin itself does not move.
  void Pull(int i) {
    level->lstKeys[i]->isDone = true;
    level->PullOut();
  }
  // Advances in whole frames, so it can overshoot by part of one. Tests that time a wait keep 0.1
  // s of margin on both sides.
  void Run(double seconds) {
    for (double t = 0; t < seconds; t += engine::Runtime::kHeadlessFrame) rt.Frame(engine::Runtime::kHeadlessFrame);
  }
  // Sets the level's hero by hand, as nothing in this small scene spawns one.
  Player* AddHero() {
    Player* p = rt.CreateObject("Hero")->AddComponent<Player>();
    level->player = p;
    return p;
  }
  const TableCounts& counts() const { return TestTableLevel::counts; }
};

TEST_F(Table, StartRulesRunOnceAfterTheStart) {
  EXPECT_EQ(counts().start, 1);
  Run(1);
  EXPECT_EQ(counts().start, 1);
}

TEST_F(Table, OnceRulesHappenOnceAndTheOthersOnEveryPullWhileTheyHold) {
  level->PullOut();  // a pull of another pin: pin 0 is not done
  EXPECT_EQ(counts().every, 0);
  Pull(0);
  level->PullOut();
  level->PullOut();
  // Three pulls found pin 0 done, counting the one inside Pull(0), but the once rule took only the
  // first.
  EXPECT_EQ(counts().once, 1);
  EXPECT_EQ(counts().every, 3);
}

TEST_F(Table, PinCombinationsAreReadAtEachPull) {
  Pull(1);
  EXPECT_EQ(counts().oneWithoutZero, 1);
  EXPECT_EQ(counts().both, 0);
  Pull(0);
  // The second pull finds both pins done, so "1 without 0" no longer holds and its count stays.
  EXPECT_EQ(counts().oneWithoutZero, 1);
  EXPECT_EQ(counts().both, 1);
}

TEST_F(Table, GuardsSkipTheRuleForAMissingOrDeadHeroAndAfterALoss) {
  Pull(0);  // no hero spawned
  EXPECT_EQ(counts().heroAlive, 0);
  Player* hero = AddHero();
  level->PullOut();
  hero->isDead = true;
  level->PullOut();
  EXPECT_EQ(counts().heroAlive, 1);

  // The three pulls so far all count, with no hero, a living one and a dead one, since this rule
  // does not ask about the hero.
  EXPECT_EQ(counts().notLost, 3);  // no controller: nothing is lost
  GameController* gc = rt.CreateObject("GameController")->AddComponent<GameController>();
  level->PullOut();
  gc->SetIsLose(true);
  level->PullOut();
  // One more for the pull with a controller before the loss, none for the pull after it.
  EXPECT_EQ(counts().notLost, 4);
}

TEST_F(Table, AWaitTestsTheStateItFindsWhenItEnds) {
  struct Case {
    const char* what;
    bool pinZeroBeforeTheEnd;
    int afterWait;
  };
  const Case cases[] = {{"pin 0 pulled during the wait", true, 1}, {"pin 0 still in", false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Loads the scene afresh, so each case begins with every pin in, zero counts and a new
    // `level`.
    SetUp();
    Pull(1);
    Run(0.5);
    if (c.pinZeroBeforeTheEnd) Pull(0);
    Run(0.4);
    EXPECT_EQ(counts().afterWait, 0);  // 0.9 s: still waiting
    // The total is now 1.1 s, just past the wait of 1.0 s.
    Run(0.2);
    EXPECT_EQ(counts().afterWait, c.afterWait);
    // once: a later pull of pin 1 starts no second wait, even when the first found nothing
    Pull(1);
    // Pin 0 is now done in both cases, so a second wait, if one had started, would raise the count
    // within the next 1.2 s.
    Pull(0);
    Run(1.2);
    EXPECT_EQ(counts().afterWait, c.afterWait);
  }
}

TEST_F(Table, TheOwnWinConditionJoinsTheBaseOne) {
  EXPECT_FALSE(level->CheckWinLevel());
  // Only the flag is set, with no pull: the win condition is read when asked. Once isWin is set
  // the answer is false, so a won level is not won again.
  level->lstKeys[2]->isDone = true;
  EXPECT_TRUE(level->CheckWinLevel());
  level->isWin = true;
  EXPECT_FALSE(level->CheckWinLevel());
}

TEST_F(Table, TheFiredCountsFollowTheTableOrder) {
  Pull(0);
  // Pin 0 alone fires start, once, every and notLost. The hero rule stays at 0 because no hero was
  // added, and the others need pin 1.
  std::vector<int> expected = {1, 1, 1, 0, 0, 0, 1, 0};
  EXPECT_EQ(level->FiredCounts(), expected);
  // Pin 2 is listed although only WinWhen reads it, and each pin appears once however many rules
  // use it.
  EXPECT_EQ(level->PinsRead(), (std::vector<int>{0, 1, 2}));
}

// --- loading -----------------------------------------------------------------------

std::string LoadError(const std::string& objects) {
  GameController::ClearHooks();
  engine::Runtime rt;
  std::string error;
  std::string text = R"({"objects": [)" + objects + "]}";
  bool ok = rt.LoadSceneFromJson("Level06", text, engine::LoadSceneMode::Single, &error);
  return ok ? "" : error;
}

TEST(LevelScriptLoad, AMissingOrWrongReferenceOrAnUnreadablePinIsRefusedNamingTheField) {
  // PinA also serves as the enemy of the wrong kind: it exists but carries a KeyBase and no
  // EnemyBase.
  const std::string others = R"(, {"name": "PinA", "components": [{"type": "KeyBase"}]},
                                 {"name": "Zombie", "components": [{"type": "EnemyBase"}]},
                                 {"name": "Wall"})";
  auto level = [&](const std::string& fields) {
    return R"({"name": "Level", "components": [{"type": "Level06", )" + fields + "}]}" + others;
  };
  struct Case {
    const char* what;
    std::string objects;
    std::vector<std::string> expected;  // empty: loads
  };
  const Case cases[] = {
      {"complete", level(R"("enemy": "Zombie", "objWall": "Wall", "lstKeys": ["PinA"])"), {}},
      {"no enemy", level(R"("objWall": "Wall", "lstKeys": ["PinA"])"),
       {"scenes/Level06.json", "object 'Level'", "component 'Level06'", "field 'enemy'", "needs this reference"}},
      {"no wall", level(R"("enemy": "Zombie", "lstKeys": ["PinA"])"), {"field 'objWall'", "needs this reference"}},
      {"enemy of the wrong kind", level(R"("enemy": "PinA", "objWall": "Wall", "lstKeys": ["PinA"])"),
       {"object 'Level'", "field 'enemy'", "has no EnemyBase"}},
      {"the pin the rules read is missing", level(R"("enemy": "Zombie", "objWall": "Wall", "lstKeys": [])"),
       {"component 'Level06'", "field 'lstKeys'", "reads pin 0", "has 0 entries"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error = LoadError(c.objects);
    if (c.expected.empty()) {
      EXPECT_EQ(error, "");
      continue;
    }
    for (const std::string& part : c.expected) EXPECT_NE(error.find(part), std::string::npos) << error;
  }
}

TEST(LevelScriptLoad, EveryLevelScriptOfTheGameIsRegisteredByName) {
  // Counted instead of asserted, so one run names every level that lacks a script.
  int missing = 0;
  for (int i = 0; i < 232; ++i) {
    std::string name = LevelBase::LevelSceneName(i);
    const engine::ComponentType* t = engine::ComponentRegistry::Get().Find(name);
    if (!t) {
      ADD_FAILURE() << name << " is not registered";
      ++missing;
      continue;
    }
    std::unique_ptr<engine::Component> c = t->create();
    // Catches a class registered under another level's name; the field check below shows that the
    // base fields reached the type's table.
    EXPECT_EQ(std::string(c->TypeName()), name);
    EXPECT_NE(dynamic_cast<LevelBase*>(c.get()), nullptr) << name;
    EXPECT_NE(t->table.FindField("lstKeyHint"), nullptr) << name;
  }
  EXPECT_EQ(missing, 0);
}

}  // namespace gametest
