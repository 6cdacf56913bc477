// The game camera: jumps, glides that stop or keep following, the hero
// follow, tweened zooms; and the bounded follow camera.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/scene/runtime.h"
#include "game/actors/player.h"
#include "game/core/game_camera.h"
#include "game/core/game_controller.h"

using namespace game;
using engine::Vec3;

namespace {

struct Cameras : ::testing::Test {
  engine::Runtime rt;
  void Load(const std::string& objects) {
    std::string error;
    ASSERT_TRUE(rt.LoadSceneFromJson("CameraTest", R"({"objects": [)" + objects + "]}", engine::LoadSceneMode::Single,
                                     &error))
        << error;
    rt.RunFrames(1);
  }
  GameCamera& cam() { return *GameCamera::Instance(); }
  Vec3 pos(const char* name = "Cam") { return rt.Find(name)->transform.Position(); }
  engine::Transform* marker(const char* name) { return &rt.Find(name)->transform; }
  float size() { return rt.Find("Cam")->GetComponent<engine::Camera>()->orthographicSize; }
};

constexpr const char* kCamera =
    R"({"name": "Cam", "position": [0, 0, -10], "components": [{"type": "Camera"}, {"type": "GameCamera"}]})";

TEST_F(Cameras, SetPositionJumpsAtZMinusTenAndLeavesARunningGlideGoing) {
  Load(std::string(kCamera) + R"(, {"name": "A", "position": [3, 4, 7]}, {"name": "B", "position": [0, -5]})");
  cam().SetMoveTarget(marker("B"), 1, true);
  cam().SetPosition(marker("A"));
  EXPECT_EQ(pos(), (Vec3{3, 4, -10}));
  cam().SetPosition(nullptr);  // no target: no jump
  EXPECT_EQ(pos(), (Vec3{3, 4, -10}));
  rt.RunFrames(1);
  EXPECT_TRUE(cam().isMoveTarget);
  EXPECT_LT(pos().y, 4);
}

TEST_F(Cameras, AGlideStopsOnArrivalOrKeepsFollowingAMovingTarget) {
  Load(std::string(kCamera) + R"(, {"name": "T", "position": [0, 2]})");
  cam().SetMoveTarget(marker("T"), 4, true);
  rt.RunFor(0.25);
  EXPECT_NEAR(pos().y, 1, 1e-3);  // 4 units a second
  rt.RunFor(0.5);
  EXPECT_FLOAT_EQ(pos().y, 2);
  EXPECT_FALSE(cam().isMoveTarget);

  cam().SetMoveTarget(marker("T"), 4, false);
  rt.RunFor(0.1);
  EXPECT_TRUE(cam().isMoveTarget);
  marker("T")->SetPosition(Vec3{1, 2, 0});
  rt.RunFor(0.5);
  EXPECT_FLOAT_EQ(pos().x, 1);
  EXPECT_EQ(pos().z, -10);
}

TEST_F(Cameras, AGlideToATargetAlreadyThereEndsNextFrameWithoutMoving) {
  Load(std::string(kCamera) + R"(, {"name": "T", "position": [0.0005, 0]})");
  cam().SetMoveTarget(marker("T"), 4, true);
  rt.RunFrames(1);
  EXPECT_FALSE(cam().isMoveTarget);
  EXPECT_EQ(pos(), (Vec3{0, 0, -10}));
}

TEST_F(Cameras, HeroFollowWaitsForTheHeroMovesOnlyXAndRunsBeforeTheGlide) {
  Load(R"({"name": "Cam", "position": [0, 0, -10], "components": [{"type": "Camera"},
            {"type": "GameCamera", "isMovePlayer": true, "speedMovePlayer": 1}]},
          {"name": "GC", "components": [{"type": "GameController"}]},
          {"name": "Hero", "position": [10, 3], "components": [{"type": "Player"}]},
          {"name": "T", "position": [0, 10]})");
  rt.RunFrames(3);
  EXPECT_EQ(pos(), (Vec3{0, 0, -10}));  // no hero yet: nothing
  GameController::Instance()->player = rt.Find("Hero")->GetComponent<Player>();
  rt.RunFrames(1);  // takes the hero, no move this frame
  EXPECT_EQ(pos(), (Vec3{0, 0, -10}));
  rt.RunFrames(1);
  const float step = 1.0f / 60;
  EXPECT_NEAR(pos().x, step, 1e-6);
  EXPECT_EQ(pos().y, 0);

  // both at once: the follow steps toward (hero.x, camera.y) first, then the glide from there
  rt.Find("Cam")->transform.SetPosition(Vec3{0, 0, -10});
  cam().speedMovePlayer = 1;
  cam().SetMoveTarget(marker("T"), 1, true);
  rt.RunFrames(1);
  EXPECT_NEAR(pos().y, step, 1e-6);
  EXPECT_LT(pos().x, step - 1e-5);  // the glide pulled x back toward the target's 0
  EXPECT_GT(pos().x, step - 1e-4);
}

TEST_F(Cameras, AnInstantZoomThenATweenedZoomStartsAtTheFirstSizeAndEndsOnTime) {
  Load(kCamera);
  cam().Zoom(4, 0, 0);
  cam().Zoom(5.5f, 2, 0);
  rt.RunFrames(1);
  EXPECT_NEAR(size(), 4, 0.05);
  rt.RunFor(1.0);
  EXPECT_GT(size(), 4.5f);
  EXPECT_LT(size(), 5.5f);
  rt.RunFor(1.0);
  EXPECT_FLOAT_EQ(size(), 5.5f);
}

TEST_F(Cameras, ADelayedZoomWaitsAndAZoomWithoutACameraDoesNothing) {
  Load(std::string(kCamera) + R"(, {"name": "Bare", "components": [{"type": "GameCamera"}]})");
  cam().Zoom(3, 0.5f, 1);
  rt.RunFor(0.9);
  EXPECT_FLOAT_EQ(size(), 5);
  rt.RunFor(0.7);
  EXPECT_FLOAT_EQ(size(), 3);
  GameCamera* bare = rt.Find("Bare") ? rt.Find("Bare")->GetComponent<GameCamera>() : nullptr;
  if (bare) bare->Zoom(1, 0, 0);  // a second camera is destroyed as a duplicate; either way no crash
}

TEST_F(Cameras, TheBoundedFollowCameraStartsWithoutAHeroAndCentresOnBoundsNarrowerThanTheView) {
  // size 5 and 9:16: the view is 5.625 x 10 units; the bounds are 4 wide and 30 high
  Load(R"({"name": "Cam", "position": [3, 0, -10], "components": [{"type": "Camera"},
            {"type": "CameraController", "margin": [0.5, 0.5], "smoothing": [60, 60], "bounds": "Box"}]},
          {"name": "Box", "position": [1, 0], "components": [{"type": "BoxCollider2D", "size": [4, 30], "isTrigger": true}]})");
  rt.RunFrames(1);
  EXPECT_FLOAT_EQ(pos().x, 1);  // centred on the narrow bounds
  EXPECT_FLOAT_EQ(pos().y, 0);
  EXPECT_EQ(pos().z, -10);

  engine::SceneObject* hero = rt.CreateObject("Hero");
  hero->tag = "Player";
  hero->transform.SetPosition(Vec3{1, 6, 0});
  rt.RunFrames(2);
  EXPECT_NEAR(pos().y, 6, 1e-3);  // found once it exists, followed in y
  hero->transform.SetPosition(Vec3{1, 6.3f, 0});
  rt.RunFrames(2);
  EXPECT_NEAR(pos().y, 6, 1e-3);  // inside the dead zone
  hero->transform.SetPosition(Vec3{1, 40, 0});
  rt.RunFrames(3);
  EXPECT_NEAR(pos().y, 10, 1e-3);  // the top of the bounds minus the half height
}

}  // namespace
