// The chapter-2 level scripts whose rules a hint run alone does not show:
// the fire level's own start and its timed spray, the dog that one pin turns
// away for good, and the win run to the left. Each plays the real level
// beside the real "GamePlay".
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/scene/runtime.h"
#include "game/actors/beasts/dog.h"
#include "game/actors/player.h"
#include "game/core/game_camera.h"
#include "game/core/game_controller.h"
#include "game/core/key_base.h"
#include "game/core/level_base.h"
#include "game/core/level_run.h"
#include "game/items/liquids/fire_extinguisher.h"
#include "game/progress/game_managers.h"
#include "tests/game/levels/level_scene_test.h"

namespace gametest {

using namespace game;

struct Chapter2 : LevelSceneTest {
  // "GamePlay" with the level beside it, both active; then `seconds` of play.
  void Load(const std::string& scene, double seconds = 0) {
    LoadScene(scene, 1);
    rt.RunFor(seconds);
  }
  KeyBase* Pin(int index) { return LevelBase::Instance()->lstKeys[index].Get(); }
  engine::SceneObject* Object(const std::string& name) { return rt.Find(name); }
};

TEST_F(Chapter2, Level08OpensOnItsFinalViewWithTheHeroAlreadyRunning) {
  Load("Level08", 0.1);
  GameCamera* camera = GameCamera::Instance();
  ASSERT_TRUE(camera && camera->cameraMain.Get());
  const engine::Vec3 target = Object("CameraEnd")->transform.Position();
  const engine::Vec3 at = camera->transform().Position();
  EXPECT_NEAR(at.x, target.x, 1e-3);
  EXPECT_NEAR(at.y, target.y, 1e-3);
  EXPECT_NEAR(camera->cameraMain->orthographicSize, LevelBase::Instance()->cameraZoomOut, 1e-3);
  Player* hero = GameController::Instance()->player.Get();
  ASSERT_TRUE(hero);
  EXPECT_TRUE(hero->isMove);
  EXPECT_GT(hero->transform().Position().x, Object("HeroStart")->transform.Position().x);
}

TEST_F(Chapter2, Level08SpraysAndTheFireIsGoneAMomentAndAHalfLater) {
  Load("Level08", 1.6);
  engine::SceneObject* fire = Object("Fire");
  auto* extinguisher = Object("Extinguisher")->GetComponent<FireExtinguisher>();
  ASSERT_TRUE(fire && extinguisher);
  Pin(2)->AutoPull();
  rt.RunUntil([&] { return Pin(2)->IsDone(); }, 2);
  EXPECT_TRUE(extinguisher->isAttack);
  rt.RunFor(1.4);
  EXPECT_TRUE(fire->ActiveSelf());
  rt.RunFor(0.2);
  EXPECT_FALSE(fire->ActiveSelf());
}

// The dog's pin turns it away only while its two gates are not both open;
// once turned, opening both gates sends it nowhere.
TEST_F(Chapter2, Level11TheMeatPinBeforeBothGatesKeepsTheDogInItsKennel) {
  struct Case {
    std::vector<int> pulls;
    bool runs;
  };
  for (const Case& c : {Case{{1, 0, 3}, false}, Case{{0, 3, 1}, true}}) {
    SCOPED_TRACE(::testing::PrintToString(c.pulls));
    GameController::ClearHooks();
    Load("Level11", 1.6);
    Dog* dog = Object("Dog")->GetComponent<Dog>();
    ASSERT_TRUE(dog);
    const float startX = dog->transform().Position().x;
    for (int i : c.pulls) {
      Pin(i)->AutoPull();
      rt.RunUntil([&] { return Pin(i)->IsDone(); }, 2);
    }
    rt.RunFor(0.5);
    EXPECT_TRUE(dog->isAttack);
    EXPECT_EQ(dog->transform().Position().x > startX + 0.5f, c.runs);
  }
}

TEST_F(Chapter2, Level16IsWonByARunToTheLeft) {
  LevelRunOptions o;
  o.scene = "Level16";
  o.hint = true;
  LevelRunResult r = RunLevel(o);
  ASSERT_EQ(r.outcome, LevelOutcome::Completed) << r.error;
  EXPECT_TRUE(r.heroAlive);
  EXPECT_LT(r.heroPosition.x, -2.85f);  // past the room's left wall
}

}  // namespace gametest

namespace gametest {

// Two pins of a level alone, and who is alive a few seconds later: the answer
// pulled first ends the threat and the hero stands unharmed; a way out opened
// first lets the threat reach the hero or survive its answer.
TEST_F(Chapter2, AnAnswerPulledFirstEndsTheThreatAndPulledSecondDoesNot) {
  struct Case {
    std::string scene;
    std::vector<TimedPull> pulls;
    std::string actor;
    bool actorAlive;
    bool heroAlive;
  };
  const Case cases[] = {
      // the dog on its hatch: fed, the hatch only drops it spent; unfed, it slides down the chute and
      // bites the hero (and is spent by that bite)
      {"Level11", {{0.5f, "PinMeat"}, {2.5f, "PinHatch"}}, "Dog", false, true},
      {"Level11", {{0.5f, "PinHatch"}, {2.5f, "PinMeat"}}, "Dog", false, false},
      // the high stone rolls down its ramp over the far gate into the far bandit's pit; a raised gate
      // stops it on the ramp
      {"Level15", {{0.5f, "PinDam"}, {3.0f, "PinGateHigh"}}, "BanditHigh", false, true},
      {"Level15", {{0.5f, "PinGateHigh"}, {1.5f, "PinDam"}}, "BanditHigh", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene + " " + c.pulls.front().key + " first");
    GameController::ClearHooks();
    LevelRunOptions o;
    o.scene = c.scene;
    o.pulls = c.pulls;
    o.forSeconds = 8;
    LevelRunResult r = RunLevel(o);
    ASSERT_NE(r.outcome, LevelOutcome::NotLoaded) << r.error;
    EXPECT_EQ(r.heroAlive, c.heroAlive);
    auto it = std::find_if(r.actors.begin(), r.actors.end(), [&](const auto& a) { return a.name == c.actor; });
    ASSERT_NE(it, r.actors.end());
    EXPECT_EQ(it->alive, c.actorAlive);
  }
}

}  // namespace gametest
