// The story figures: the story hero's walks, footsteps, marker moves and
// animation slots; the swimming hero of the eighth story; the director.
#include <functional>
#include <string>

#include "engine/anim/skeleton_component.h"
#include "story_world.h"
#include "game/story/director.h"
#include "game/story/player_story.h"
#include "game/story/player_story08.h"
#include "game/story/player_story09.h"
#include "game/levels/object_step2_level17.h"

using namespace game;

namespace storytest {

namespace {

// A story hero on the hero's skeleton; `fields` adds members to its animation entry.
std::string StoryHero(const std::string& type = "PlayerStory", const std::string& animFields = "",
                      const std::string& heroFields = "") {
  // The extra members are spliced in behind an existing one, so each string must begin with a
  // comma or be empty. Skeleton, animation script and mover sit on one object, which is why myAnim
  // names the hero itself.
  return R"({"name": "Hero", "position": [0, 0, 0], "components": [
    {"type": "SkeletonAnimation", "skeletonDataAsset": "hero", "initialSkinName": "0", "AnimationName": "idle", "loop": true},
    {"type": "PlayerStoryAnimation")" + animFields + R"(},
    {"type": ")" + type + R"(", "myAnim": "Hero", "runClip": "footstep_1")" + heroFields + "}]}";
}

}  // namespace

struct StoryHeroWorld : StoryWorld {
  PlayerStory* hero = nullptr;
  // The order of the last two parameters is the reverse of StoryHero's: members of the hero come
  // first here, those of its animation second. `more` holds further scene objects, such as a
  // marker, without a leading comma.
  void LoadHero(const std::string& more = "", const std::string& heroFields = "", const std::string& animFields = "") {
    Load(StoryHero("PlayerStory", animFields, heroFields) + (more.empty() ? "" : ", " + more));
    hero = Find<PlayerStory>("Hero");
    ASSERT_NE(hero, nullptr);
  }
  std::string Playing() { return Find<engine::SkeletonAnimation>("Hero")->AnimationName(); }
  // Looping is read from track 0 and from its current entry, so there must be an animation playing
  // on it.
  bool Looping() { return Find<engine::SkeletonAnimation>("Hero")->state()->GetCurrent(0)->loop; }
};

// The table gives displacements in world space. At rotation 90 the hero's right points up, so
// Right at speed 2 ends at (0, 2), and its down points to the world's right, so Down ends at (2,
// 0).
TEST_F(StoryHeroWorld, ADirectionMoveGoesAlongTheHerosOwnAxesAndASpeedOfZeroKeepsTheLastOne) {
  struct Case {
    float rotation;
    DIRECTION dir;
    engine::Vec2 step;  // after one second at speed 2
  } cases[] = {{0, DIRECTION::Right, {2, 0}}, {0, DIRECTION::Left, {-2, 0}}, {0, DIRECTION::Up, {0, 2}},
               {0, DIRECTION::Down, {0, -2}}, {90, DIRECTION::Right, {0, 2}}, {90, DIRECTION::Down, {2, 0}}};
  LoadHero();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rotation) + " " + engine::EnumName(c.dir));
    // One hero serves all the cases, so position and rotation are put back before each move.
    hero->transform().SetPosition(engine::Vec3{0, 0, 0});
    hero->transform().SetRotation(c.rotation);
    hero->StartMove(c.dir, 2);
    rt.RunFor(1);
    EXPECT_NEAR(Pos("Hero").x, c.step.x, 0.05f);
    EXPECT_NEAR(Pos("Hero").y, c.step.y, 0.05f);
    hero->StopMove();
  }
  hero->transform().SetRotation(0);
  hero->transform().SetPosition(engine::Vec3{0, 0, 0});
  hero->StartMove(DIRECTION::Left, 3);
  // The second call replaces the direction without a stop in between. Ending at 3 shows both
  // halves: a kept direction would give -3, and a speed taken literally as zero would give 0.
  hero->StartMove(DIRECTION::Right, 0);
  rt.RunFor(1);
  EXPECT_NEAR(Pos("Hero").x, 3, 0.06f) << "right, at the speed of the walk before";
}

TEST_F(StoryHeroWorld, AWalkPlaysAFootstepEveryHalfSecondAndAMoveToAMarkerNone) {
  LoadHero(R"({"name": "Spot", "position": [20, 0]})");
  hero->StartMove(DIRECTION::Right, 1);
  rt.RunFor(1.2);
  // Two starts in 1.2 seconds fit steps at 0.5 and 1.0; a step at the very start of the walk would
  // make it three.
  EXPECT_EQ(Starts("footstep_1"), 2);
  hero->StopMove();
  // The marker is 20 units away, so at speed 1 the hero is still under way when the count is read.
  // The count covers the whole test, so an unchanged 2 means this move added no step.
  hero->StartMoveTarget(&rt.Find("Spot")->transform, 1, nullptr);
  rt.RunFor(1.2);
  EXPECT_EQ(Starts("footstep_1"), 2);
}

TEST_F(StoryHeroWorld, ArrivingAtTheMarkerMirrorsItThroughTheOriginAndCallsBack) {
  LoadHero(R"({"name": "Spot", "position": [3, -1, 2]})", R"(, "target": "Spot")");
  hero->transform().SetPosition(engine::Vec3{0, 0, 5});
  int calls = 0;
  // Without a marker argument the hero goes to the scene's `target`. From (0, 0) to (3, -1) is
  // about 3.16 units, or 0.79 seconds at speed 4, which lies between the checks at 0.5 and 1.1
  // seconds.
  hero->StartMoveTarget(nullptr, 4, [&] { ++calls; });
  rt.RunFor(0.5);
  EXPECT_TRUE(hero->isMoveTarget);
  EXPECT_EQ(calls, 0);
  rt.RunFor(0.6);
  EXPECT_FALSE(hero->isMoveTarget);
  EXPECT_EQ(calls, 1);
  EXPECT_NEAR(Pos("Hero").x, 3, 1e-3f);
  EXPECT_NEAR(Pos("Hero").y, -1, 1e-3f);
  EXPECT_FLOAT_EQ(Pos("Hero").z, 0) << "the move puts the hero at depth 0";
  EXPECT_NEAR(Pos("Spot").x, -3, 1e-5f);
  EXPECT_NEAR(Pos("Spot").y, 1, 1e-5f);
  // no marker, no callback: the scene's marker (mirrored now) and the earlier callback
  hero->StartMoveTarget(nullptr, 2, nullptr);
  // The way from (3, -1) to the mirrored marker at (-3, 1) is about 6.32 units, so it takes about
  // 3.2 seconds at speed 2 and ends within these four.
  rt.RunFor(4);
  EXPECT_NEAR(Pos("Hero").x, -3, 1e-3f);
  EXPECT_NEAR(Pos("Hero").y, 1, 1e-3f);
  EXPECT_EQ(calls, 2);
}

TEST_F(StoryHeroWorld, ADirectionMoveHoldsAMoveToTheMarkerUntilItStops) {
  LoadHero(R"({"name": "Spot", "position": [0, 4]})");
  hero->StartMoveTarget(&rt.Find("Spot")->transform, 2, nullptr);
  hero->StartMove(DIRECTION::Right, 1);
  rt.RunFor(1);
  EXPECT_NEAR(Pos("Hero").x, 1, 0.03f);
  EXPECT_NEAR(Pos("Hero").y, 0, 1e-4f) << "held";
  hero->StopMove();
  // The hero resumes from (1, 0) towards (0, 4), about 4.12 units off. Half a second at speed 1
  // raises it by about 0.49, just over the limit checked below.
  rt.RunFor(0.5);
  EXPECT_GT(Pos("Hero").y, 0.45f) << "resumed, at the one speed the walk set";
  hero->StartMove(DIRECTION::Right, 1);
  // No frame runs between this call and the check, so the direction move has to end inside the
  // call itself.
  hero->StartMoveTarget(nullptr, 0, nullptr);
  EXPECT_FALSE(hero->isMove) << "a move to the marker ends the direction move";
  hero->StopMoveTarget();
  float y = Pos("Hero").y;
  rt.RunFor(0.5);
  EXPECT_FLOAT_EQ(Pos("Hero").y, y) << "stopped short, without a callback";
}

TEST_F(StoryHeroWorld, TheHeroWearsTheSelectedSkinFromItsFirstUpdate) {
  // The skin is chosen before loading because LoadHero already runs the first frame. The scene
  // data starts the skeleton on skin "0", so "4" can only come from the selection.
  VariableSystem::SetSkinSelected(4);
  LoadHero();
  EXPECT_EQ(Find<engine::SkeletonAnimation>("Hero")->skeleton()->SkinName(), "4");
}

// Each case calls a slot through a member pointer and compares the result with the name given to
// that slot in the scene data. The cases mix looping and single plays, so the loop setting has to
// change from slot to slot.
TEST_F(StoryHeroWorld, EachSlotPlaysItsNamedAnimationWithItsLoopingAndAnEmptyNameNothing) {
  struct Case {
    void (PlayerStoryAnimation::*play)();
    const char* name;
    bool loop;
  } cases[] = {{&PlayerStoryAnimation::Play9Part1, "walk", false}, {&PlayerStoryAnimation::Play12part2, "run", false},
               {&PlayerStoryAnimation::Play20Part1, "win_jump", true}, {&PlayerStoryAnimation::Play20Part2, "lose", false},
               {&PlayerStoryAnimation::Play22Part1, "frightened", true}, {&PlayerStoryAnimation::Play21Part3, "story4", false}};
  LoadHero("", "", R"(, "str9Part1": "walk", "str12Part2": "run", "str20Part1": "win_jump", "str20Part2": "lose",
      "str22Part1": "frightened", "str21Part3": "story4")");
  PlayerStoryAnimation* anim = hero->Anim();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    (anim->*c.play)();
    rt.RunFrames(1);
    EXPECT_EQ(Playing(), c.name);
    EXPECT_EQ(Looping(), c.loop);
  }
  // A known looping animation is put on first, so that a slot without a name would be noticed if
  // it replaced or cleared it.
  anim->SetAnimationPlay("idle", true);
  rt.RunFrames(1);
  anim->Play10();
  anim->Play14part1();
  anim->Play22Part3();
  rt.RunFrames(1);
  EXPECT_EQ(Playing(), "idle") << "slots without a name play nothing";
}

TEST_F(StoryHeroWorld, TheItemUseEventRaisesOnUsingItemAndNoOtherEventDoes) {
  LoadHero("", "", R"(, "eventUsingKey": "use_key")");
  int raised = 0;
  PlayerStoryAnimation::OnUsingItem.Add(hero, [&] { ++raised; });
  engine::TrackEntry entry;
  engine::AnimationEvent e;
  e.name = "footstep";
  // The event is handed to the handler directly with an empty track entry, so no animation has to
  // play up to it. The handler goes by the event's name and compares it with eventUsingKey.
  hero->Anim()->Event(entry, e);
  EXPECT_EQ(raised, 0);
  e.name = "use_key";
  hero->Anim()->Event(entry, e);
  EXPECT_EQ(raised, 1);
  // OnUsingItem is static and outlives the test, while its callback refers to the local counter,
  // so the list is cleared before that counter goes away.
  PlayerStoryAnimation::OnUsingItem.Clear();
}

TEST_F(StoryWorld, TheNinthStoryHeroWalksRightAfterItsSecondStep) {
  Load(StoryHero("PlayerStory09", R"(, "str9Part1": "story4", "str9Part2": "win_jump")", R"(, "strWalk": "walk", "timeDelayWalk": 1)"));
  auto* hero = Find<PlayerStory09>("Hero");
  hero->PlayStep1();
  rt.RunFrames(1);
  EXPECT_EQ(Find<engine::SkeletonAnimation>("Hero")->AnimationName(), "story4");
  hero->PlayStep2();
  // With timeDelayWalk at 1 the hero still stands at 0.9 seconds, playing the second step's
  // animation. At 2.0 seconds it has walked for about one second, and the expected 3.5 units are
  // that second's way.
  rt.RunFor(0.9);
  EXPECT_EQ(Find<engine::SkeletonAnimation>("Hero")->AnimationName(), "win_jump");
  EXPECT_NEAR(Pos("Hero").x, 0, 1e-5f);
  rt.RunFor(1.1);
  EXPECT_EQ(Find<engine::SkeletonAnimation>("Hero")->AnimationName(), "walk");
  EXPECT_NEAR(Pos("Hero").x, 3.5f, 0.15f);
}

TEST_F(StoryWorld, TheSwimmingHeroMovesToItsMarkerLikeTheOthersAndSwimsInALoop) {
  Load(R"({"name": "Swimmer", "position": [0, 0], "components": [
      {"type": "SkeletonAnimation", "skeletonDataAsset": "hero", "AnimationName": "idle", "loop": true},
      {"type": "PlayerStory08", "target": "Shore", "runClip": "footstep_1", "strStory08": "lose", "strSwimming": "run"}]},
    {"name": "Shore", "position": [2, 1]})");
  auto* swimmer = Find<PlayerStory08>("Swimmer");
  swimmer->PlaySwimming();
  rt.RunFrames(1);
  auto* skeleton = Find<engine::SkeletonAnimation>("Swimmer");
  EXPECT_EQ(skeleton->AnimationName(), "run");
  EXPECT_TRUE(skeleton->state()->GetCurrent(0)->loop);
  int arrived = 0;
  // This hero takes its arrival callback from a field and its marker from the scene's `target`;
  // SetMoveTarget is given only the speed. The marker is about 2.24 units away, so at speed 2 it
  // arrives after about 1.12 of the 1.3 seconds.
  swimmer->MoveTargetCallback = [&] { ++arrived; };
  swimmer->SetMoveTarget(2);
  rt.RunFor(1.3);
  EXPECT_EQ(arrived, 1);
  EXPECT_NEAR(Pos("Swimmer").x, 2, 1e-3f);
  EXPECT_NEAR(Pos("Shore").x, -2, 1e-5f);
  swimmer->StartMove(DIRECTION::Left, 1);
  rt.RunFor(1.2);
  // The count includes the move to the marker. Two steps in 1.2 seconds of walking therefore also
  // show that the move before made none.
  EXPECT_EQ(Starts("footstep_1"), 2);
  swimmer->PlayStory08();
  rt.RunFrames(1);
  EXPECT_FALSE(skeleton->state()->GetCurrent(0)->loop);
}

// Walking right is a negative x scale and walking left a positive one. Each direction comes twice
// in a row, so a turn that merely flipped the sign would fail on the repeat, and the size 0.8 must
// survive every turn.
TEST_F(StoryWorld, TheDirectorTurnsToTheWayHeWalks) {
  Load(R"({"name": "Director", "position": [0, 0], "scale": [0.8, 0.8, 1], "components": [{"type": "Director"}]})");
  auto* director = Find<Director>("Director");
  struct Case {
    bool isRight;
    float scaleX, dx;
  } cases[] = {{true, -0.8f, 1.5f}, {true, -0.8f, 1.5f}, {false, 0.8f, -1.5f}, {false, 0.8f, -1.5f}};
  for (const Case& c : cases) {
    // The director is not put back or stopped between cases, so each distance is measured from
    // where the last walk left him.
    float x = Pos("Director").x;
    director->StartMove(1.5f, c.isRight);
    EXPECT_FLOAT_EQ(director->transform().localScale.x, c.scaleX);
    rt.RunFor(1);
    EXPECT_NEAR(Pos("Director").x - x, c.dx, 0.05f);
  }
  director->StopMove();
  float x = Pos("Director").x;
  rt.RunFor(0.5);
  EXPECT_FLOAT_EQ(Pos("Director").x, x);
}

}  // namespace storytest

namespace storytest {

TEST_F(StoryWorld, TheGroupMoverRidesWithItsHoofbeatsAndFallsWhenTheGroundGives) {
  Load(R"({"name": "Ride", "position": [0, 0], "components": [
      {"type": "ObjectStep2Level17", "horseAnim": "Ride/Horse", "girlAnim": "Ride/Girl", "playerAnim": "Ride/Hero", "speed": 2,
       "horseRunClip": "footstep_2", "playerOhNoClip": "oh_no", "playerFallingClip": "hero_cry"}],
     "children": [
      {"name": "Horse", "components": [{"type": "SkeletonAnimation", "skeletonDataAsset": "horse", "AnimationName": "run", "loop": true},
                                       {"type": "HorseAnimation", "strIdle": "idle", "strFalling": "falling"}]},
      {"name": "Girl", "components": [{"type": "SkeletonAnimation", "skeletonDataAsset": "girl", "AnimationName": "ride_horse", "loop": true},
                                      {"type": "GirlAnimation", "strFalling": "falling"}]},
      {"name": "Hero", "components": [{"type": "SkeletonAnimation", "skeletonDataAsset": "hero", "AnimationName": "ride_horse", "loop": true},
                                      {"type": "PlayerAnimation", "strFrighten": "frightened"}]}]})");
  auto* ride = Find<ObjectStep2Level17>("Ride");
  ride->StartMove(DIRECTION::Right);
  rt.RunFor(1);
  EXPECT_NEAR(Pos("Ride").x, 2, 0.05f);
  // One start in a whole second tells a looping clip from single steps, which would be started
  // again and again.
  EXPECT_EQ(Starts("footstep_2"), 1) << "the hoofbeats loop while it rides";
  ride->StopMove();
  rt.RunFor(0.5);
  EXPECT_NEAR(Pos("Ride").x, 2, 0.05f);
  EXPECT_EQ(Calls("Stop", "footstep_2"), 1) << "and stop with it";
  ride->Falling();
  // The cry is checked before any frame has run, so Falling has to start it at once; the drop
  // itself comes later.
  EXPECT_EQ(Starts("oh_no"), 1);
  rt.RunFor(0.9);
  EXPECT_NEAR(Pos("Ride").y, 0, 1e-4f) << "a second's pause on the brink";
  // This brings the time since Falling to 1.5 seconds: one of pause and about half a second of
  // drop, enough to be more than 0.5 below the start.
  rt.RunFor(0.6);
  EXPECT_LT(Pos("Ride").y, -0.5f);
  EXPECT_EQ(Starts("hero_cry"), 1);
  // The riders are looked up as children of Ride. The fall has to reach all three of them: horse
  // and girl switch to their falling animation, the hero to his frightened one.
  auto anim = [&](const char* child) { return rt.Find("Ride")->FindInChildren(child)->GetComponent<engine::SkeletonAnimation>()->AnimationName(); };
  EXPECT_EQ(anim("Horse"), "falling");
  EXPECT_EQ(anim("Girl"), "falling");
  EXPECT_EQ(anim("Hero"), "frightened");
}

}  // namespace storytest
