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
#include "game/items/weapons/bait_item.h"
#include "game/levels/level_script.h"

namespace gametest {

using namespace game;

// One tally for each rule in TestTableLevel::Rules that ends in Do, in the same order. WinWhen has
// none, since it answers a question instead of running an action.
struct TableCounts {
  int start = 0, once = 0, every = 0, both = 0, oneWithoutZero = 0, heroAlive = 0, notLost = 0, afterWait = 0;
};

// Every kind of rule the table offers, each counting what it did.
class TestTableLevel : public LevelScript {
  PINFOLD_TYPE(TestTableLevel)
 public:
  // Adds no fields of its own: the "lstKeys" that the fixture's scene fills in comes with the
  // base's description.
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    LevelScript::Describe(f);
  }
  // Static, so the rules can count without knowing the instance the scene loader made. It also
  // outlives the level, so SetUp has to zero it.
  static inline TableCounts counts;

 protected:
  // The order of these rules is the order of the entries in FiredCounts(), so a rule added or
  // moved here changes the list that TheFiredCountsFollowTheTableOrder expects.
  void Rules() override {
    // Bound to the static, so what the lambdas capture by reference is still there when they run,
    // long after Rules() has returned.
    TableCounts& c = counts;
    OnStart().Do([&c](LevelScript&) { ++c.start; });
    When(Done(0)).Once().Do([&c](LevelScript&) { ++c.once; });
    When(Done(0)).Every().Do([&c](LevelScript&) { ++c.every; });
    // With neither Once nor Every a rule repeats like an Every one: notLost below reaches 3 after
    // three pulls.
    When(Done(0) && Done(1)).Do([&c](LevelScript&) { ++c.both; });
    When(Done(1) && !Done(0)).Do([&c](LevelScript&) { ++c.oneWithoutZero; });
    When(Done(0) && Alive()).Do([&c](LevelScript&) { ++c.heroAlive; });
    When(Done(0) && NotLost()).Do([&c](LevelScript&) { ++c.notLost; });
    // Two tests at two moments: Done(1) when the pull happens, Done(0) only when the second is
    // over. A pin 0 pulled in between still counts.
    When(Done(1)).Once().Wait(1.0f).If(Done(0)).Do([&c](LevelScript&) { ++c.afterWait; });
    WinWhen(Done(2));
  }
};
PINFOLD_COMPONENT(TestTableLevel);

// The table on a bare scene: three pins, no hero and no GameController. Tests add those two when a
// guard needs them.
struct Table : ::testing::Test {
  engine::Runtime rt;
  TestTableLevel* level = nullptr;

  // Also called by a test body to begin a case afresh, so it resets everything a case can change:
  // the hooks, the static counts, the scene (loaded Single) and the level pointer.
  void SetUp() override {
    GameController::ClearHooks();
    TestTableLevel::counts = {};
    const char* scene = R"({"objects": [
      {"name": "Level", "components": [{"type": "TestTableLevel", "lstKeys": ["P0", "P1", "P2"]}]},
      {"name": "P0", "components": [{"type": "KeyBase"}]},
      {"name": "P1", "components": [{"type": "KeyBase"}]},
      {"name": "P2", "components": [{"type": "KeyBase"}]}]})";
    std::string error;
    ASSERT_TRUE(rt.LoadSceneFromJson("Level01", scene, engine::LoadSceneMode::Single, &error)) << error;
    rt.Frame(engine::Runtime::kHeadlessFrame);  // the level starts
    level = rt.FindObjectsOfType<TestTableLevel>()[0];
  }
  // Stands in for a real pull. The flag is set first because the rules read Done(i) inside
  // PullOut(); a bare level->PullOut() is a pull that leaves the pins as they were.
  void Pull(int i) {
    level->lstKeys[i]->isDone = true;
    level->PullOut();
  }
  // Steps whole frames until the time is reached, so it can overshoot by up to a frame. Keep
  // checks away from the exact end of a wait.
  void Run(double seconds) {
    for (double t = 0; t < seconds; t += engine::Runtime::kHeadlessFrame) rt.Frame(engine::Runtime::kHeadlessFrame);
  }
  // Hands the hero to the level as well as creating it; the level's guards and win run look for
  // him there.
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
  // Pin 0 stays done, so these two pulls satisfy the same rules again: three pulls in all, every =
  // 3, once = 1.
  level->PullOut();
  level->PullOut();
  EXPECT_EQ(counts().once, 1);
  EXPECT_EQ(counts().every, 3);
}

TEST_F(Table, PinCombinationsAreReadAtEachPull) {
  Pull(1);
  EXPECT_EQ(counts().oneWithoutZero, 1);
  EXPECT_EQ(counts().both, 0);
  Pull(0);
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

  EXPECT_EQ(counts().notLost, 3);  // no controller: nothing is lost
  GameController* gc = rt.CreateObject("GameController")->AddComponent<GameController>();
  level->PullOut();
  // The fourth pull, with a controller and no loss, raised notLost from 3 to 4; the fifth, after
  // the loss, leaves it there.
  gc->SetIsLose(true);
  level->PullOut();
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
    SetUp();
    Pull(1);
    Run(0.5);
    // Pin 1 is done too, so this pull meets the waiting rule's condition a second time; Once keeps
    // it from starting another wait.
    if (c.pinZeroBeforeTheEnd) Pull(0);
    Run(0.4);
    EXPECT_EQ(counts().afterWait, 0);  // 0.9 s: still waiting
    Run(0.2);
    EXPECT_EQ(counts().afterWait, c.afterWait);
    // once: a later pull of pin 1 starts no second wait, even when the first found nothing
    Pull(1);
    // Pin 0 is now done in both cases, so a second wait would end within the 1.2 s and raise the
    // count.
    Pull(0);
    Run(1.2);
    EXPECT_EQ(counts().afterWait, c.afterWait);
  }
}

TEST_F(Table, TheOwnWinConditionJoinsTheBaseOne) {
  EXPECT_FALSE(level->CheckWinLevel());
  // Set without a pull: CheckWinLevel() reads the pins when it is asked, not at the last
  // PullOut().
  level->lstKeys[2]->isDone = true;
  EXPECT_TRUE(level->CheckWinLevel());
  // A level already won answers no, even though pin 2 is still done.
  level->isWin = true;
  EXPECT_FALSE(level->CheckWinLevel());
}

TEST_F(Table, TheFiredCountsFollowTheTableOrder) {
  Pull(0);
  // Traced: the start rule, once, every and notLost ran once each. Pin 1 is still in, which leaves
  // out both, oneWithoutZero and afterWait, and there is no hero for heroAlive.
  std::vector<int> expected = {1, 1, 1, 0, 0, 0, 1, 0};
  EXPECT_EQ(level->FiredCounts(), expected);
  // Pin 2 is read by WinWhen alone, so the list covers the win condition as well as the rules.
  EXPECT_EQ(level->PinsRead(), (std::vector<int>{0, 1, 2}));
}

// --- events, waits for a condition, the win run ----------------------------------------

struct EventCounts {
  int deaths = 0, eaten = 0, pulls = 0, met = 0;
};

// A zombie and a piece of meat: rules on their events, one on every pull, a
// wait for the hero and the zombie to stand level, and a win run of its own.
class TestEventLevel : public LevelScript {
  PINFOLD_TYPE(TestEventLevel)
 public:
  // Need ties a scene field to a member: "enemy": "Zombie" makes `enemy` refer to that object's
  // EnemyBase, which Rules() then hangs its events on.
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    LevelScript::Describe(f);
    Need(f, "enemy", &TestEventLevel::enemy);
    Need(f, "meat", &TestEventLevel::meat);
  }
  engine::Ref<EnemyBase> enemy;
  engine::Ref<MeatDogItem> meat;
  static inline EventCounts counts;

 protected:
  void Rules() override {
    EventCounts& c = counts;
    OnDeath(enemy).Do([&c](LevelScript&) { ++c.deaths; });
    OnEaten(meat).Do([&c](LevelScript&) { ++c.eaten; });
    EveryPull().Do([&c](LevelScript&) { ++c.pulls; });
    // The pull only starts the wait. SameY is tried frame by frame, and Alive is asked once the
    // two stand level, so a zombie killed meanwhile gives no count.
    When(Done(0)).Once().WaitUntil(SameY(enemy)).If(Alive(enemy)).Do([&c](LevelScript&) { ++c.met; });
    WinRun().HeroRun(3, Left).Wait(1.5f).HeroRun(3, Right);
  }
};
PINFOLD_COMPONENT(TestEventLevel);

struct Events : ::testing::Test {
  engine::Runtime rt;
  TestEventLevel* level = nullptr;
  Player* hero = nullptr;

  void SetUp() override {
    GameController::ClearHooks();
    TestEventLevel::counts = {};
    const char* scene = R"({"objects": [
      {"name": "Level", "components": [{"type": "TestEventLevel", "lstKeys": ["P0", "P1"], "enemy": "Zombie", "meat": "Meat"}]},
      {"name": "P0", "components": [{"type": "KeyBase"}]},
      {"name": "P1", "components": [{"type": "KeyBase"}]},
      {"name": "Zombie", "position": [3, 2], "components": [{"type": "EnemyBase"}]},
      {"name": "Meat", "position": [1, 0], "components": [{"type": "MeatDogItem"}]}]})";
    std::string error;
    ASSERT_TRUE(rt.LoadSceneFromJson("Level01", scene, engine::LoadSceneMode::Single, &error)) << error;
    rt.Frame(engine::Runtime::kHeadlessFrame);
    level = rt.FindObjectsOfType<TestEventLevel>()[0];
    hero = rt.CreateObject("Hero")->AddComponent<Player>();
    // The hero is made after the level has started, so he is handed over by hand; SameY and the
    // win run need him.
    level->player = hero;
  }
  EnemyBase& zombie() { return *level->enemy.Get(); }
  void Pull(int i) {
    level->lstKeys[i]->isDone = true;
    level->PullOut();
  }
  void Run(double seconds) {
    for (double t = 0; t < seconds; t += engine::Runtime::kHeadlessFrame) rt.Frame(engine::Runtime::kHeadlessFrame);
  }
  const EventCounts& counts() const { return TestEventLevel::counts; }
};

TEST_F(Events, RulesAnswerAnActorsDeathAndABaitEatenWithoutAnyPull) {
  zombie().TakeDamage(DeadType::Stone, nullptr, {});
  zombie().TakeDamage(DeadType::Stone, nullptr, {});  // one accepted hit is final
  EXPECT_EQ(counts().deaths, 1);
  level->meat->TakeDamage(DeadType::Player, nullptr, {});  // not meant for the hero
  EXPECT_EQ(counts().eaten, 0);
  level->meat->TakeDamage(DeadType::Dog, nullptr, {});
  EXPECT_EQ(counts().eaten, 1);
  EXPECT_EQ(counts().pulls, 0);
  Pull(1);
  level->PullOut();
  EXPECT_EQ(counts().pulls, 2) << "whichever pin it was";
}

TEST_F(Events, AnActorsEventReachesNoScriptThatIsGone) {
  // Taken before the level goes, because zombie() reaches the enemy through the level's own
  // reference.
  EnemyBase* z = &zombie();
  rt.Destroy(&level->gameObject());
  // Lets the destruction take effect before the zombie is hit.
  rt.Frame(engine::Runtime::kHeadlessFrame);
  z->TakeDamage(DeadType::Stone, nullptr, {});
  EXPECT_EQ(counts().deaths, 0);
}

TEST_F(Events, AStepWaitsEachFrameUntilTheHeroAndTheActorStandLevel) {
  struct Case {
    const char* what;
    bool zombieDiesFirst;
    int met;
  };
  const Case cases[] = {{"the zombie comes down to the hero", false, 1}, {"it dies on the way", true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Pull(0);
    Run(0.5);
    zombie().transform().SetPosition(engine::Vec2{3, 0.4f});  // 0.4 apart: not yet
    Run(0.1);
    EXPECT_EQ(counts().met, 0);
    if (c.zombieDiesFirst) zombie().TakeDamage(DeadType::Stone, nullptr, {});
    // 0.25 apart passes as level where 0.4 did not, and a single frame is enough to notice it.
    zombie().transform().SetPosition(engine::Vec2{3, 0.25f});
    rt.Frame(engine::Runtime::kHeadlessFrame);
    EXPECT_EQ(counts().met, c.met);
    Run(0.5);
    Pull(0);  // once: no second wait
    // Well within reach of level, so a second wait on a living zombie would end here and make met
    // 2.
    zombie().transform().SetPosition(engine::Vec2{3, 0.1f});
    Run(0.1);
    EXPECT_EQ(counts().met, c.met);
  }
}

TEST_F(Events, TheTablesWinRunReplacesTheBaseRun) {
  level->StartWinRun();
  EXPECT_TRUE(hero->isMove);
  EXPECT_LT(hero->moveDirection.x, 0) << "left first";
  // Just past the 1.5 s between the two runs, so the second one has begun.
  Run(1.6);
  EXPECT_GT(hero->moveDirection.x, 0) << "then right, 1.5 s later";
}

// Uses the Table fixture because its script declares no WinRun(), which leaves the base run in
// place.
TEST_F(Table, WithoutAWinRunOfItsOwnTheHeroRunsOffInTheWinRunDirection) {
  Player* hero = AddHero();
  level->winRunDirection = DIRECTION::Left;
  level->StartWinRun();
  EXPECT_TRUE(hero->isMove);
  EXPECT_LT(hero->moveDirection.x, 0);
}

// --- loading -----------------------------------------------------------------------

std::string LoadError(const std::string& objects) {
  GameController::ClearHooks();
  // A runtime for each call, so no case sees objects of the one before. The scene name given below
  // is the one the error quotes as scenes/Level06.json.
  engine::Runtime rt;
  std::string error;
  std::string text = R"({"objects": [)" + objects + "]}";
  bool ok = rt.LoadSceneFromJson("Level06", text, engine::LoadSceneMode::Single, &error);
  return ok ? "" : error;
}

TEST(LevelScriptLoad, AMissingOrWrongReferenceOrAnUnreadablePinIsRefusedNamingTheField) {
  // The objects the references may name. "Wall" has no components, since objWall asks only for an
  // object, while "PinA" exists but has no EnemyBase and so serves as the wrong kind of enemy.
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
  // Each refused case changes one thing in the complete one, so the error can only come from that
  // field.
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
    // Looks for fragments only, so the rest of the message may be reworded freely.
    for (const std::string& part : c.expected) EXPECT_NE(error.find(part), std::string::npos) << error;
  }
}

TEST(LevelScriptLoad, EveryLevelScriptOfTheGameIsRegisteredByName) {
  int missing = 0;
  for (int i = 0; i < 232; ++i) {
    std::string name = LevelBase::LevelSceneName(i);
    const engine::ComponentType* t = engine::ComponentRegistry::Get().Find(name);
    if (!t) {
      // Goes on after a missing name, so one run lists every script that is not registered.
      ADD_FAILURE() << name << " is not registered";
      ++missing;
      continue;
    }
    std::unique_ptr<engine::Component> c = t->create();
    EXPECT_EQ(std::string(c->TypeName()), name);
    EXPECT_NE(dynamic_cast<LevelBase*>(c.get()), nullptr) << name;
    // lstKeyHint is a field of the base level; finding it shows the script's own table carries the
    // base's fields too.
    EXPECT_NE(t->table.FindField("lstKeyHint"), nullptr) << name;
  }
  EXPECT_EQ(missing, 0);
}

}  // namespace gametest
