// The story's dragon and its dragon balls.
#include <gtest/gtest.h>

#include "enemy_arena.h"
#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_system.h"
#include "engine/base/log.h"
#include "game/foundation/audio_manager.h"
#include "game/actors/enemies/dragon.h"
#include "game/actors/enemies/dragon_ball.h"

namespace gametest {

TEST_F(EnemyArena, TheDragonAppearsRisesAndSettles) {
  Load(R"({"name": "Dragon", "template": "Dragon", "active": false})");
  // The dragon is placed inactive, so the lookup passes true to include inactive objects;
  // PlayStory is what switches it on.
  auto* d = rt.FindObjectOfType<game::Dragon>(true);
  ASSERT_NE(d, nullptr);
  d->PlayStory();
  EXPECT_TRUE(d->gameObject().ActiveSelf());
  rt.RunFrames(1);
  EXPECT_EQ(Anim("Dragon"), "start");
  // The two samples, at about 0.9 s and 1.1 s, bracket the change from "start" to "idle" near one
  // second.
  rt.RunFor(0.9);
  EXPECT_EQ(Anim("Dragon"), "start");
  rt.RunFor(0.2);
  EXPECT_EQ(Anim("Dragon"), "idle");
}

struct DragonBalls : EnemyArena {
  // The template's balls, with the scene's burst and glow outside it; `balls` trims the list.
  void LoadBalls(const std::string& balls = "") {
    // An empty `balls` leaves lstBall out of the override, so the template's own four balls stay.
    // Otherwise the text is pasted in as a JSON array of object names.
    Load(R"({"name": "Glow"}, {"name": "Fx", "children": [{"name": "Burst", "active": false}]},
      {"name": "Balls", "template": "DragonBall", "components": [{"type": "DragonBall", "objEffect": "Burst", "objBackground": "Glow")" +
         (balls.empty() ? "" : R"(, "lstBall": )" + balls) + "}]}");
  }
  bool Shown(const char* ball) { return Child("Balls", ball)->ActiveSelf(); }
  float Height(const char* ball) { return Child("Balls", ball)->transform.Position().y; }
  engine::SceneObject* Burst() { return Child("Fx", "Burst"); }
};

TEST_F(DragonBalls, TheBallsLightUpOneByOneFlyOpenAndGiveWayToTheBurst) {
  LoadBalls();
  ASSERT_EQ(Find<game::DragonBall>("Balls")->lstBall.size(), 4u);
  EXPECT_TRUE(Shown("Ball1"));
  EXPECT_FALSE(Shown("Ball0"));
  Find<game::DragonBall>("Balls")->StartDragon();
  // StartDragon lights Ball0 within the call itself, before a frame runs. Ball2 and Ball3 then
  // follow about one second apart.
  EXPECT_TRUE(Shown("Ball0"));
  EXPECT_FALSE(Shown("Ball2"));
  rt.RunFor(1.05);
  EXPECT_TRUE(Shown("Ball2"));
  EXPECT_FALSE(Shown("Ball3"));
  rt.RunFor(1.0);
  EXPECT_TRUE(Shown("Ball3"));
  // from 3 s: each ball's "Open" tween lifts it, half a second apart
  float y0 = Height("Ball0"), y3 = Height("Ball3");
  // This brings the show to 1.05 + 1.0 + 1.2 = 3.25 s. Ball0 has been rising since 3 s, while
  // Ball3 is due at 3 + 3 * 0.5 = 4.5 s and must not have moved.
  rt.RunFor(1.2);
  EXPECT_GT(Height("Ball0"), y0 + 0.3f);
  EXPECT_NEAR(Height("Ball3"), y3, 1e-4);
  // Both pointers are taken while the objects are active, so the later checks do not depend on
  // finding a switched-off object by name.
  engine::SceneObject* glow = Obj("Glow");
  engine::SceneObject* balls = Obj("Balls");
  EXPECT_FALSE(Burst()->ActiveSelf());
  // Now at 5.35 s the glow is still there, and by 5.65 s it is gone, so the hand-over to the burst
  // lies between the two.
  rt.RunFor(2.1);
  EXPECT_TRUE(glow->ActiveSelf());
  rt.RunFor(0.3);
  EXPECT_FALSE(glow->ActiveSelf());
  EXPECT_TRUE(Burst()->ActiveSelf());
  EXPECT_FALSE(balls->ActiveSelf());
}

TEST_F(DragonBalls, AShortListIsReportedAndTheMissingBallsSkipped) {
  LoadBalls(R"(["Ball0", "Ball1"])");
  engine::SceneObject* balls = Obj("Balls");
  engine::Log::Capture log;
  Find<game::DragonBall>("Balls")->StartDragon();
  EXPECT_TRUE(log.Contains("lstBall"));
  // With four balls the burst comes no earlier than 5.35 s. Seeing it by 4.7 s shows that the two
  // missing balls take no half-second turns of their own.
  rt.RunFor(4.7);
  EXPECT_TRUE(Burst()->ActiveSelf());
  EXPECT_FALSE(balls->ActiveSelf());
  EXPECT_FALSE(balls->FindInChildren("Ball2")->ActiveSelf());
}

TEST_F(DragonBalls, TheShowPlaysARoarEachBallsFlightAndTheBurst) {
  engine::NullAudioBackend* recorder =
      engine::AudioSystem::Install(rt, std::make_unique<engine::NullAudioBackend>()).Recorder();
  // Both switches answer true so that the clips can start. They are set on the class, not on this
  // scene, so the end of the test puts them back to null.
  game::AudioManager::SetSwitchSource([] { return true; }, [] { return true; });
  Load(R"({"name": "AudioManager", "template": "AudioManager"}, {"name": "Fx", "children": [{"name": "Burst", "active": false}]},
    {"name": "Story", "children": [{"name": "Dragon", "template": "Dragon", "active": false}]},
    {"name": "Balls", "template": "DragonBall", "components": [{"type": "DragonBall", "objEffect": "Burst"}]})");
  Find<game::DragonBall>("Balls")->StartDragon();
  // Six seconds pass the hand-over, so "zap" is already recorded when the dragon's roar is asked
  // for; the comparison below depends on that order.
  rt.RunFor(6);
  Child("Story", "Dragon")->GetComponent<game::Dragon>()->PlayStory();
  rt.RunFrames(2);
  std::vector<std::string> clips;
  for (const auto& c : recorder->CallsOf("Start")) clips.push_back(c.clip);
  EXPECT_EQ(clips, (std::vector<std::string>{"bubble_pop", "bubble_pop", "bubble_pop", "bubble_pop", "zap", "roar_big"}));
  game::AudioManager::SetSwitchSource(nullptr, nullptr);
}

}  // namespace gametest
