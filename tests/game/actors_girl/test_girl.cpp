// The girl's rules: walks straight and to markers, the callback of a target
// walk, deaths by cause that hand the loss to the hero, the face mask and the
// platform effector.
#include <cmath>

#include "girl_world.h"

using namespace game;
using girltest::GirlScene;

namespace {

// Builds a girl in a fresh headless world, calls her walk, mask or damage methods, advances
// simulated time, then reads her transform, flags and the two recorders. The animation recorder
// keeps operation names in call order, and MakeGirl empties it after her first frame, so a test
// sees just what it caused itself. Hits on the hero collect in one probe per world, so a test that
// makes several girls has to empty it between them. Without a body she covers speed times time,
// and the wider tolerances absorb the frame steps.
float X(Girl* g) { return g->transform().Position().x; }

}  // namespace

TEST_F(GirlScene, StartMoveTurnsHerToTheWayShegoesAndWalksAtSpeed) {
  struct Case {
    float scaleBefore;
    bool isRight;
    float scaleAfter;
    // The sign of the x scale is her facing and its size is kept: -2 walking left becomes 2, and
    // 0.5 walking right becomes -0.5.
    float sign;
  } cases[] = {{1, true, -1, 1}, {-1, true, -1, 1}, {1, false, 1, -1}, {-2, false, 2, -1}, {0.5f, true, -0.5f, 1}};
  for (const Case& c : cases) {
    auto [girl, anim, effector] = MakeGirl(0, c.scaleBefore);
    girl->StartMove(2, c.isRight);
    EXPECT_FLOAT_EQ(girl->transform().localScale.x, c.scaleAfter) << c.scaleBefore << " " << c.isRight;
    float x0 = X(girl);
    rt.RunFor(1.0);
    EXPECT_NEAR(X(girl) - x0, 2.0f * c.sign, 0.05f) << c.scaleBefore << " " << c.isRight;
    EXPECT_NEAR(girl->transform().Position().y, 0, 1e-5f);
    // a straight walk starts no animation
    EXPECT_TRUE(anim->played.empty());
    girl->StopMove();
    float stopped = X(girl);
    rt.RunFor(0.3);
    // Compared without a tolerance, because after StopMove not even one more step may be added.
    EXPECT_FLOAT_EQ(X(girl), stopped);
    rt.DestroyImmediate(&girl->gameObject());
  }
}

TEST_F(GirlScene, StartMoveFollowsHerOwnRightAxis) {
  auto [girl, anim, effector] = MakeGirl();
  girl->transform().SetRotation(90);  // her right axis points up
  girl->StartMove(1, true);
  rt.RunFor(1.0);
  // StartMove has flipped her x scale from 1 to -1, yet she goes up by +1. The direction comes
  // from the rotated axis and not from the mirrored scale.
  EXPECT_NEAR(girl->transform().Position().y, 1.0f, 0.05f);
  EXPECT_NEAR(X(girl), 0, 1e-4f);
}

TEST_F(GirlScene, ATargetWalkRunsToTheMarkerThenIdlesAndCallsBackOnce) {
  auto [girl, anim, effector] = MakeGirl(0);
  engine::Transform* marker = Marker("Start", 3, 0.5f);
  int calls = 0;
  girl->StartMoveTarget(2, marker, [&] { ++calls; });
  // The marker is sqrt(3² + 0.5²), about 3.04 units away, so at speed 2 she needs about 1.52
  // seconds: still walking after one second, arrived after two.
  rt.RunFor(1.0);
  EXPECT_TRUE(girl->isMoveTarget);
  EXPECT_EQ(anim->Last(), "PlayRun");
  EXPECT_EQ(calls, 0);
  rt.RunFor(1.0);
  EXPECT_FALSE(girl->isMoveTarget);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(anim->Last(), "PlayIdle");
  // The tolerance is far smaller than a frame's step, so the walk has to end on the marker and not
  // merely near it.
  EXPECT_NEAR(X(girl), 3, 1e-3f);
  EXPECT_NEAR(girl->transform().Position().y, 0.5f, 1e-3f);
  rt.RunFor(0.5);
  EXPECT_EQ(calls, 1);
}

TEST_F(GirlScene, AWalkWithoutACallbackEndsWithTheCallbackOfTheWalkBefore) {
  auto [girl, anim, effector] = MakeGirl(0);
  std::vector<std::string> ends;
  girl->StartMoveTarget(4, Marker("A", 1, 0), [&] { ends.push_back("first"); });
  rt.RunFor(0.5);
  // With no callback given, the stored one stays and runs again, which puts "first" in the list
  // twice. One unit at speed 4 takes 0.25 seconds, so each walk ends within its half second.
  girl->StartMoveTarget(4, Marker("B", 2, 0));
  rt.RunFor(0.5);
  girl->StartMoveTarget(4, Marker("C", 3, 0), [&] { ends.push_back("third"); });
  rt.RunFor(0.5);
  EXPECT_EQ(ends, (std::vector<std::string>{"first", "first", "third"}));
}

TEST_F(GirlScene, ACallbackMayStartTheNextWalk) {
  auto [girl, anim, effector] = MakeGirl(0);
  engine::Transform* b = Marker("B", -1, 0);
  bool atB = false;
  // The walk started inside the callback must survive the end of the first one, so finishing a
  // walk may not reset state after calling back. One unit out and two back at speed 4 take 0.75
  // seconds. The init-capture copies the pointer because C++17 lambdas cannot capture a structured
  // binding.
  girl->StartMoveTarget(4, Marker("A", 1, 0), [&, g = girl] { g->StartMoveTarget(4, b, [&] { atB = true; }); });
  rt.RunFor(1.0);
  EXPECT_TRUE(atB);
  EXPECT_NEAR(X(girl), -1, 1e-3f);
}

TEST_F(GirlScene, AStraightWalkHoldsTheTargetWalkUntilStopMove) {
  auto [girl, anim, effector] = MakeGirl(0);
  int calls = 0;
  girl->StartMoveTarget(2, Marker("Goal", -2, 0), [&] { ++calls; });
  girl->StartMove(1, true);
  rt.RunFor(1.0);
  EXPECT_NEAR(X(girl), 1, 0.05f);  // straight on, away from the marker
  EXPECT_TRUE(girl->isMoveTarget);
  // StartMoveTarget was called first and still no run was requested, so the run animation starts
  // when the target walk advances, not when it is ordered.
  EXPECT_TRUE(std::find(anim->played.begin(), anim->played.end(), "PlayRun") == anim->played.end());
  girl->StopMove();
  // one speed for both walks: the straight walk's 1 unit a second carries on
  rt.RunFor(2.0);
  // From x = 1, two seconds at speed 1 lead to -1. At the target walk's own speed of 2 she would
  // already have reached -2 and called back.
  EXPECT_NEAR(X(girl), -1, 0.05f);
  EXPECT_EQ(calls, 0);
  rt.RunFor(1.5);
  EXPECT_NEAR(X(girl), -2, 1e-3f);
  EXPECT_EQ(calls, 1);
}

TEST_F(GirlScene, AMarkerThatIsGoneEndsTheWalkWithoutTheCallback) {
  auto [girl, anim, effector] = MakeGirl(0);
  engine::Transform* marker = Marker("Goal", 5, 0);
  int calls = 0;
  girl->StartMoveTarget(2, marker, [&] { ++calls; });
  rt.RunFor(0.5);
  // The girl still holds this marker as her target, so her next update has to notice that it is
  // gone before using its position.
  rt.DestroyImmediate(&marker->Owner());
  float x = X(girl);
  rt.RunFor(0.5);
  EXPECT_FALSE(girl->isMoveTarget);
  EXPECT_EQ(calls, 0);
  EXPECT_NEAR(X(girl), x, 0.05f);
  EXPECT_EQ(anim->Last(), "PlayIdle");
}

TEST_F(GirlScene, EveryCauseKillsHerAtOnceWithItsDeathAndTheHeroTakesGirlDead) {
  struct Case {
    DeadType cause;
    const char* death;
  } cases[] = {{DeadType::Fire, "PlayDeadFire"},          {DeadType::Zombie, "PlayDeadToxic"},
               {DeadType::ToxicSmoke, "PlayDeadToxic"},   {DeadType::WaterElectric, "PlayDeadShockWave"},
               {DeadType::ShockWave, "PlayDeadShockWave"}, {DeadType::Stone, "PlayDeadNormal"},
               {DeadType::Dog, "PlayDeadNormal"},          {DeadType::OutletPower, "PlayDeadNormal"},
               {DeadType::MineTrap, "PlayDeadNormal"},     {DeadType::Arrow, "PlayDeadNormal"}};
  for (const Case& c : cases) {
    // The probe belongs to the world and outlives each girl, so hits from the case before would
    // spoil the exact comparisons below.
    heroHits->hits.clear();
    heroHits->instigators.clear();
    // The first frame inside MakeGirl switches the collider mask off, so finding it on later
    // proves that her death did it.
    auto [girl, anim, effector] = MakeGirl();
    girl->TakeDamage(c.cause, nullptr, {});
    // No frame runs between the hit and these checks: state, animation and the hero's hit all
    // change within TakeDamage.
    EXPECT_TRUE(girl->IsDead());
    EXPECT_FALSE(girl->IsAlive());
    EXPECT_EQ(anim->played, std::vector<std::string>{c.death}) << engine::EnumName(c.cause);
    EXPECT_EQ(heroHits->hits, std::vector<DeadType>{DeadType::GirlDead}) << engine::EnumName(c.cause);
    // She names her own object as the source of the hero's hit, even when her own hit came from
    // null.
    EXPECT_EQ(heroHits->instigators, std::vector<std::string>{"girl"});
    // dead, she lets only the lose mask through
    EXPECT_TRUE(effector->useColliderMask);
    // a second hit does nothing
    girl->TakeDamage(DeadType::Fire, nullptr, {});
    EXPECT_EQ(anim->played.size(), 1u);
    EXPECT_EQ(heroHits->hits.size(), 1u);
    rt.DestroyImmediate(&girl->gameObject());
  }
}

TEST_F(GirlScene, ADeadGirlKeepsHerWalkFlagsButNoLongerMoves) {
  auto [girl, anim, effector] = MakeGirl();
  girl->StartMove(2, true);
  rt.RunFor(0.2);
  girl->TakeDamage(DeadType::Stone, nullptr, {});
  float x = X(girl);
  rt.RunFor(1.0);
  EXPECT_TRUE(girl->isMove);
  // Death does not clear isMove, so code that reads the flag must also ask whether she is alive.
  EXPECT_FLOAT_EQ(X(girl), x);
}

TEST_F(GirlScene, HerFirstUpdateClearsTheEffectorMaskAndPutsOnAMaskSheWears) {
  // Built by hand because MakeGirl would run the first frame before isFaceMask could be set, and
  // would then clear the record this test reads.
  engine::SceneObject* o = rt.CreateObject("girl");
  auto* effector = o->AddComponent<engine::PlatformEffector2D>();
  effector->useColliderMask = true;
  auto* anim = o->AddComponent<girltest::RecordingGirlAnimation>();
  auto* girl = o->AddComponent<Girl>();
  girl->isFaceMask = true;
  EXPECT_EQ(girl->myAnimation.Get(), anim);  // found on her own object
  rt.RunFrames(1);
  EXPECT_FALSE(effector->useColliderMask);
  EXPECT_EQ(anim->played, std::vector<std::string>{"SetNormalSkin mask"});
  girl->OffFaceMask();
  EXPECT_FALSE(girl->IsFaceMask());
  girl->OnFaceMask();
  EXPECT_TRUE(girl->IsFaceMask());
  EXPECT_EQ(anim->played, (std::vector<std::string>{"SetNormalSkin mask", "SetNormalSkin normal", "SetNormalSkin mask"}));
  girl->SetPlatformEffector(true);
  EXPECT_TRUE(effector->useColliderMask);
}

TEST_F(GirlScene, AGirlWithoutAnimationOrEffectorStillWalksAndDies) {
  engine::SceneObject* o = rt.CreateObject("girl");
  auto* girl = o->AddComponent<Girl>();
  rt.RunFrames(1);
  girl->OnFaceMask();
  girl->SetPlatformEffector(true);
  // Both component links are empty here, so the walk's animation requests must be skipped without
  // holding up the movement or the arrival.
  girl->StartMoveTarget(5, Marker("Goal", 1, 0));
  rt.RunFor(0.5);
  EXPECT_NEAR(X(girl), 1, 1e-3f);
  girl->TakeDamage(DeadType::Fire, nullptr, {});
  EXPECT_TRUE(girl->IsDead());
  EXPECT_EQ(heroHits->hits, std::vector<DeadType>{DeadType::GirlDead});
}

struct GirlWithoutHero : ::testing::Test, girltest::GirlWorld {
  void SetUp() override { Open(false); }
  void TearDown() override { Close(); }
};

TEST_F(GirlWithoutHero, HerDeathStillLosesTheLevel) {
  // The state is set by hand since no level runs here; Lose must then come from the girl's death
  // without a hero to pass it on.
  gc->SetGameState(GameState::Play);
  auto [girl, anim, effector] = MakeGirl();
  girl->TakeDamage(DeadType::Stone, nullptr, {});
  EXPECT_EQ(gc->GetGameState(), GameState::Lose);
}
