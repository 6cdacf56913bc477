// Pins: tap and drag pulls along the pin's own axis, the release threshold,
// slides out and back, obstacles, move pins and their done side, the win
// event, the tutorial level, and the order of the three hooks.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/paths.h"
#include "engine/input/input_script.h"
#include "engine/input/input_system.h"
#include "engine/input/pointer_event.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/contact.h"
#include "engine/physics/physics_system.h"
#include "engine/scene/runtime.h"
#include "game/core/game_controller.h"
#include "game/core/key_base.h"
#include "game/core/level_base.h"
#include "game/progress/game_managers.h"

using namespace game;
using engine::Vec2;
using engine::Vec3;

namespace {

// Load puts this first in every scene, since the pins read the game state from the controller.
constexpr const char* kController = R"({"name": "GC", "components": [{"type": "GameController"}]})";

// Drives pins in small scenes written as JSON. Tests call the pointer handlers directly or go
// through the input system, then read the pin's flags and position and the `hooks` list.
struct Pins : ::testing::Test {
  engine::Runtime rt;
  std::vector<std::string> hooks;

  void SetUp() override {
    // The hooks are static and would otherwise keep handlers from an earlier test.
    GameController::ClearHooks();
    LevelBase::OnWinLevel.Clear();
    // Any level but 0 will do; level 0 is the tutorial, where pins ignore touches.
    GameManagers::LevelCurrent = 5;
  }
  // The handlers added in Load capture `this`, so they must be gone before the fixture is
  // destroyed.
  void TearDown() override { GameController::ClearHooks(); }

  // A scene with the controller and the given objects, started and in Play.
  void Load(const std::string& objects) {
    std::string error;
    ASSERT_TRUE(rt.LoadSceneFromJson("PinTest", std::string(R"({"objects": [)") + kController + "," + objects + "]}",
                                     engine::LoadSceneMode::Single, &error))
        << error;
    // One frame lets the components start. The state is then set by hand, because these scenes
    // have no level script to end the intro.
    rt.RunFrames(1);
    GameController::Instance()->gameState = GameState::Play;
    // All three handlers append to one list, so a test can compare both the order and the number
    // of firings.
    GameController::CheckWin.Add(nullptr, [this] { hooks.push_back("CheckWin"); });
    GameController::FirstPull.Add(nullptr, [this] { hooks.push_back("FirstPull"); });
    GameController::PullOut.Add(nullptr, [this] { hooks.push_back("PullOut"); });
  }
  // The object must exist and carry a KeyBase; the result is dereferenced without a check.
  KeyBase& pin(const char* name = "Pin") { return *rt.Find(name)->GetComponent<KeyBase>(); }
  Vec3 at(const char* name = "Pin") { return rt.Find(name)->transform.Position(); }
  static engine::PointerEventData Touch(Vec2 world) {
    engine::PointerEventData e;
    // Both positions get the same value, so the handlers see world units whichever one they read.
    e.worldPosition = e.position = world;
    return e;
  }
  // Touch-down on the pin's centre, then drags through the points.
  void Drag(KeyBase& k, std::initializer_list<Vec2> points) {
    // Touching the exact centre makes the offset between finger and pin zero, so afterwards the
    // pin's place can be compared directly with the finger's.
    k.OnPointerDown(Touch(k.transform().Position().xy()));
    for (Vec2 p : points) k.OnDrag(Touch(p));
  }
};

// A drag pin resting at (1, 2). `distance` is how far it must be dragged for a release to pull it.
// At 30 units a second the 3 units out take about 0.1 s.
std::string DragPin(const char* rotation, float distance) {
  return std::string(R"({"name": "Pin", "position": [1, 2], "rotation": )") + rotation +
         R"(, "components": [{"type": "KeyBase", "isOnDrag": true, "distance": )" + std::to_string(distance) +
         R"(, "speedMoveOut": 30, "speedMoveIn": 30, "distanceOut": 3}]})";
}

TEST_F(Pins, AHorizontalDragPinFollowsTheFingerRightAlongItsRestLineAndNeverGoesLeft) {
  Load(DragPin("0", 5));
  KeyBase& k = pin();
  // The finger is at x = 0, left of the rest position 1, so the pin is held at 1. The finger's y
  // of 2.5 is off the axis and has no effect.
  Drag(k, {{0, 2.5f}});
  EXPECT_FLOAT_EQ(at().x, 1);
  EXPECT_FLOAT_EQ(at().y, 2);
  k.OnDrag(Touch({2.5f, 3.4f}));
  EXPECT_FLOAT_EQ(at().x, 2.5f);
  EXPECT_FLOAT_EQ(at().y, 2);
  EXPECT_TRUE(k.isDrag);
}

TEST_F(Pins, AVerticalDragPinPointingDownFollowsOnlyTheFingersYAndNeverRises) {
  Load(DragPin("-90", 5));
  KeyBase& k = pin();
  // Turning the pin by -90 degrees turns its pull direction from right to down, and everything
  // below follows from that.
  EXPECT_EQ(k.direction, (Vec3{0, -1, 0}));
  Drag(k, {{1.7f, 0.5f}});
  EXPECT_FLOAT_EQ(at().x, 1);
  EXPECT_FLOAT_EQ(at().y, 0.5f);
  // The finger is at y = 4, above the rest position 2, so the pin goes back to 2 and no higher.
  k.OnDrag(Touch({0.2f, 4}));
  EXPECT_FLOAT_EQ(at().x, 1);
  EXPECT_FLOAT_EQ(at().y, 2);
}

TEST_F(Pins, ADragPinTouchedOffCentreKeepsItsOffsetToTheFinger) {
  Load(DragPin("0", 5));
  KeyBase& k = pin();
  k.OnPointerDown(Touch({0.5f, 2}));  // half a unit left of the centre
  // The offset at touch-down is 1 - 0.5 = 0.5, so a finger at x = 2 puts the pin at 2.5. Without
  // the offset the pin would jump to the finger on the first drag.
  k.OnDrag(Touch({2, 2}));
  EXPECT_FLOAT_EQ(at().x, 2.5f);
}

TEST_F(Pins, AReleaseAtTheThresholdPullsThePinAndJustShortOfItSendsItBack) {
  struct Case {
    float dragTo;
    bool pulled;
  };
  // The pin rests at x = 1 with a threshold of 1. Dragging to 2.0 is a travel of exactly 1 and
  // counts; 1.99 is a travel of 0.99 and does not.
  for (Case c : {Case{2.0f, true}, Case{1.99f, false}, Case{3.0f, true}}) {
    SCOPED_TRACE(c.dragTo);
    rt.DestroyImmediate(rt.Find("GC"));
    if (engine::SceneObject* o = rt.Find("Pin")) rt.DestroyImmediate(o);
    hooks.clear();
    Load(DragPin("0", 1));
    KeyBase& k = pin();
    Drag(k, {{c.dragTo, 2}});
    k.OnPointerUp(Touch({c.dragTo, 2}));
    // The choice is made at the moment of release, before any sliding; IsDone follows when the
    // slide has ended.
    EXPECT_EQ(k.isPullOut, c.pulled);
    rt.RunFor(0.5);
    EXPECT_EQ(k.IsDone(), c.pulled);
    if (!c.pulled) {
      EXPECT_FLOAT_EQ(at().x, 1);
      EXPECT_FLOAT_EQ(at().z, -9);  // back at rest
      EXPECT_FALSE(k.isMove);
    }
  }
}

TEST_F(Pins, ATapPinSlidesOutUntilDistanceOutThenFiresCheckWinFirstPullAndPullOutInThatOrder) {
  Load(R"({"name": "Pin", "components": [{"type": "KeyBase", "speedMoveOut": 6, "distanceOut": 1}]})");
  KeyBase& k = pin();
  k.OnPointerDown(Touch({0, 0}));
  EXPECT_TRUE(k.isPullOut);
  // At 6 units a second the 1 unit takes about 0.17 s, so 0.15 s is too early and 0.25 s is
  // enough.
  rt.RunFor(0.15);
  EXPECT_FALSE(k.IsDone());
  rt.RunFor(0.1);
  EXPECT_TRUE(k.IsDone());
  EXPECT_FALSE(k.isMove);
  EXPECT_EQ(hooks, (std::vector<std::string>{"CheckWin", "FirstPull", "PullOut"}));
  float stopped = at().x;
  // The pin moves a whole frame step at a time, about 0.1 units here, so it stops at the first
  // step past distanceOut and not exactly on it.
  EXPECT_GT(stopped, 1);
  rt.RunFor(0.5);
  EXPECT_FLOAT_EQ(at().x, stopped);  // it stays where it stopped
  // a done pin is out of play: touching it again repeats nothing
  k.OnPointerDown(Touch(at().xy()));
  k.AutoPull();
  rt.RunFor(0.2);
  EXPECT_EQ(hooks.size(), 3u);
}

TEST_F(Pins, TouchesAreIgnoredInTheTutorialLevelOutsidePlayAndAfterAnAutomaticPull) {
  const char* tap = R"({"name": "Pin", "components": [{"type": "KeyBase", "speedMoveOut": 20, "distanceOut": 1}]})";
  Load(tap);
  KeyBase& k = pin();

  GameManagers::LevelCurrent = 0;
  k.OnPointerDown(Touch({0, 0}));
  EXPECT_FALSE(k.isMove);
  // An automatic pull skips the tests for the tutorial and the play state that a touch has to
  // pass.
  k.AutoPull();  // the tutorial still pulls it
  EXPECT_TRUE(k.isAuto);
  rt.RunFor(0.2);
  EXPECT_TRUE(k.IsDone());

  // Back to an ordinary level, so that the Setup state is the one reason left for refusing the
  // tap.
  GameManagers::LevelCurrent = 5;
  GameController::Instance()->gameState = GameState::Setup;
  Load(R"({"name": "Pin2", "components": [{"type": "KeyBase", "speedMoveOut": 20}]})");
  // Load has just put the state to Play, so Setup has to be set after it.
  GameController::Instance()->gameState = GameState::Setup;
  pin("Pin2").OnPointerDown(Touch({0, 0}));
  EXPECT_FALSE(pin("Pin2").isMove);
}

TEST_F(Pins, APinThatHitsAnObstacleReturnsToRestNotDoneAndCanBePulledAgain) {
  Load(R"({"name": "Pin", "layer": 9, "components": [
            {"type": "KeyBase", "speedMoveOut": 5, "speedMoveIn": 5, "distanceOut": 3, "colliderLayerMask": [11]},
            {"type": "Rigidbody2D", "bodyType": "Kinematic", "useFullKinematicContacts": true},
            {"type": "BoxCollider2D", "size": [1.6, 0.2]}]},
          {"name": "Wall", "layer": 11, "position": [2, 0], "components": [
            {"type": "BoxCollider2D", "size": [0.5, 2]}]})");
  KeyBase& k = pin();
  // The pin's box reaches 0.8 to the right and the wall begins at 2 - 0.25 = 1.75. The gap of 0.95
  // at 5 units a second gives the 0.19 s. The wall has no body, so the kinematic pin needs full
  // kinematic contacts to be told of the hit.
  k.AutoPull();
  rt.RunFor(0.25);  // the box's edge meets the wall after about 0.19 s
  EXPECT_TRUE(k.isColliderEnter);
  // The pin is still moving, but now on its way back to rest.
  EXPECT_TRUE(k.isMove);
  rt.RunFor(1.0);
  EXPECT_FALSE(k.isMove);
  EXPECT_FALSE(k.isPullOut);
  // The collision flag has to be cleared on return, otherwise the next pull would be turned back
  // at once.
  EXPECT_FALSE(k.isColliderEnter);
  EXPECT_FALSE(k.IsDone());
  EXPECT_NEAR(at().x, 0, 1e-3);
  // A blocked pull fires none of the hooks, so it triggers no win check and does not count as the
  // first pull.
  EXPECT_TRUE(hooks.empty());

  rt.Destroy(rt.Find("Wall"));
  rt.RunFrames(1);
  // Starts the slide without a touch. The 3 units take 0.6 s, well inside the second that follows.
  k.SetMove(true);
  rt.RunFor(1.0);
  EXPECT_TRUE(k.IsDone());
}

TEST_F(Pins, AnObstacleOnALayerOutsideTheMaskDoesNotStopThePin) {
  Load(R"({"name": "Pin", "layer": 9, "components": [
            {"type": "KeyBase", "speedMoveOut": 5, "distanceOut": 3, "colliderLayerMask": [12]},
            {"type": "Rigidbody2D", "bodyType": "Kinematic", "useFullKinematicContacts": true},
            {"type": "BoxCollider2D", "size": [1.6, 0.2]}]},
          {"name": "Wall", "layer": 11, "position": [2, 0], "components": [
            {"type": "BoxCollider2D", "size": [0.5, 2]}]})");
  // The layout is the one from the obstacle test, but the mask names layer 12 while the wall is on
  // 11, so the contact is ignored and the pin passes through.
  pin().AutoPull();
  rt.RunFor(1.0);
  EXPECT_TRUE(pin().IsDone());
}

// A move pin that travels between its start (0, 0) and a target at (0, 3) in 0.5 s. `originDone`
// chooses which of the two ends counts as done, and `bounce` makes a hit send it back. The pin's
// own type sits under "fields" because the component's "type" key already names the component.
std::string MovePin(bool originDone, bool bounce = false) {
  return std::string(R"({"name": "Target", "position": [0, 3]},
    {"name": "Pin", "layer": 9, "components": [{"type": "KeyBase", "fields": {"type": "Move"},
      "targetTransform": "Target", "durationMove": 0.5, "colliderLayerMask": [11],
      "isOriginDoneTrue": )") + (originDone ? "true" : "false") + R"(, "isCollisionKeyMove": )" +
         (bounce ? "true" : "false") + "}]}";
}

TEST_F(Pins, AMovePinIsDoneAtItsDoneSideOnlyAndIgnoresTapsWhileMoving) {
  Load(MovePin(false));
  KeyBase& k = pin();
  EXPECT_FALSE(rt.Find("Target"));  // the marker is hidden at start
  k.OnPointerDown(Touch({0, 0}));
  k.OnPointerDown(Touch({0, 0}));  // ignored: a move runs
  rt.RunFor(0.25);
  // Out-quad at half time gives 1 - 0.5 * 0.5 = 0.75 of the way, which is y = 2.25; a linear move
  // would be at 1.5.
  EXPECT_GT(at().y, 1.5f);  // out-quad: past half way at half time
  EXPECT_FALSE(k.IsDone());
  rt.RunFor(0.3);
  EXPECT_FLOAT_EQ(at().y, 3);
  EXPECT_TRUE(k.IsDone());
  EXPECT_FALSE(k.GetIsOriginState());
  EXPECT_EQ(hooks, (std::vector<std::string>{"CheckWin", "FirstPull", "PullOut"}));
  // The pin is at the target now, so this tap sends it home.
  k.OnPointerDown(Touch({0, 3}));
  rt.RunFor(0.6);
  EXPECT_FLOAT_EQ(at().y, 0);
  EXPECT_FALSE(k.IsDone());
  EXPECT_TRUE(k.GetIsOriginState());
  // The hooks fire on each arrival, also at the side that is not done: three for the way out and
  // three for the way back.
  EXPECT_EQ(hooks.size(), 6u);
}

TEST_F(Pins, AMovePinDoneAtRestBecomesDoneWhenItComesBack) {
  Load(MovePin(true));
  KeyBase& k = pin();
  k.AutoPull();
  rt.RunFor(0.6);
  // The pin has reached the target, but with isOriginDoneTrue the start is the done side. It has
  // to leave and come back.
  EXPECT_FALSE(k.IsDone());
  k.AutoPull();
  rt.RunFor(0.6);
  EXPECT_TRUE(k.IsDone());
}

TEST_F(Pins, MovePinsWorkBeforePlayAndStopAfterTheWinWhileNormalPinsGoOn) {
  Load(MovePin(false) + R"(, {"name": "Tap", "position": [5, 0], "components": [
         {"type": "KeyBase", "speedMoveOut": 20, "distanceOut": 1}]})");
  GameController::Instance()->gameState = GameState::Setup;
  KeyBase& k = pin();
  k.OnPointerDown(Touch({0, 0}));  // no play-state test for move pins
  rt.RunFor(0.6);
  EXPECT_TRUE(k.IsDone());

  GameController::Instance()->gameState = GameState::Play;
  // Fired by hand in place of a level's win. A move pin listens to it and refuses later taps, so
  // it stays at y = 3.
  LevelBase::OnWinLevel.Fire();
  k.OnPointerDown(Touch({0, 3}));
  rt.RunFor(0.6);
  EXPECT_FLOAT_EQ(at().y, 3);
  EXPECT_TRUE(k.isLevelWon);
  // The tap pin shows that the win blocks move pins alone; its 1 unit at 20 units a second takes
  // 0.05 s.
  pin("Tap").OnPointerDown(Touch({5, 0}));
  rt.RunFor(0.2);
  EXPECT_TRUE(pin("Tap").IsDone());
}

TEST_F(Pins, AMovePinThatHitsAnObstacleGoesBackToRestAndItsNextTapTravelsNowhere) {
  Load(MovePin(false, true) + R"(, {"name": "Stone", "layer": 11, "position": [3, 3]})");
  KeyBase& k = pin();
  k.AutoPull();
  // 0.2 s of the 0.5 s move, so the hit comes while the pin is under way.
  rt.RunFor(0.2);
  engine::Collision2D hit;
  // The collision is built by hand and carries just the object, whose layer 11 is in the pin's
  // mask. The stone has no collider, so physics would report nothing by itself.
  hit.gameObject = rt.Find("Stone");
  k.OnCollisionEnter2D(hit);
  EXPECT_FALSE(k.isMoving);
  EXPECT_TRUE(k.GetIsOriginState());
  rt.RunFor(0.6);
  EXPECT_FLOAT_EQ(at().y, 0);
  EXPECT_FALSE(k.IsDone());  // it arrived at the side that is not done
  // The aborted way out fired nothing; these three come from arriving back at rest.
  EXPECT_EQ(hooks.size(), 3u);
  // the interrupted destination is kept: the next tap goes to rest again
  k.AutoPull();
  rt.RunFor(0.6);
  EXPECT_FLOAT_EQ(at().y, 0);
  // Arriving at rest once more has turned the destination round, so this pull travels to the
  // target at last.
  k.AutoPull();
  rt.RunFor(0.6);
  EXPECT_FLOAT_EQ(at().y, 3);
  EXPECT_TRUE(k.IsDone());
}

TEST_F(Pins, APinIsPulledByAPressRoutedThroughTheInputLayerOnItsCollider) {
  Load(R"({"name": "Pin", "position": [1, 1], "components": [
            {"type": "KeyBase", "speedMoveOut": 20, "distanceOut": 1},
            {"type": "Rigidbody2D", "bodyType": "Kinematic"},
            {"type": "BoxCollider2D", "size": [1.6, 0.3]}]})");
  // Two frames give physics time to build the collider; picking before that would find nothing.
  rt.RunFrames(2);
  auto& input = engine::InputSystem::Of(rt);
  input.PushWorld(engine::PointerPhase::Down, {3, 3});  // beside the pin: nothing
  input.PushWorld(engine::PointerPhase::Up, {3, 3});
  rt.RunFrames(2);
  EXPECT_FALSE(pin().isMove);
  // The box covers x from 0.2 to 1.8 and y from 0.85 to 1.15, so this point lies inside it. Down
  // and Up are queued together, which shows that a tap within one frame still pulls.
  input.PushWorld(engine::PointerPhase::Down, {1.5f, 1.05f});
  input.PushWorld(engine::PointerPhase::Up, {1.5f, 1.05f});
  rt.RunFor(0.3);
  EXPECT_TRUE(pin().IsDone());
}

// A strip of HUD along the top of the world, as the level title and the hint
// button are.
struct TopStripUi : engine::PointerUi {
  // With points pushed in world units, the limit of 4 puts (0, 5) on the HUD and the pin at y = 1
  // below it.
  bool IsPointerOver(Vec2 screen) const override { return screen.y > 4; }
};

TEST_F(Pins, ATouchOnThePinIsTakenWhateverTheTouchOrPointerBeforeItWasOver) {
  struct Case {
    const char* what;
    engine::PointerPhase before;  // Down: a tap on the HUD; Move: the mouse resting over it
  };
  for (const Case& c : {Case{"a tap on the HUD", engine::PointerPhase::Down},
                        Case{"the mouse resting over the HUD", engine::PointerPhase::Move}}) {
    SCOPED_TRACE(c.what);
    Load(R"({"name": "Pin", "position": [1, 1], "components": [
              {"type": "KeyBase", "speedMoveOut": 20, "distanceOut": 1},
              {"type": "Rigidbody2D", "bodyType": "Kinematic"},
              {"type": "BoxCollider2D", "size": [1.6, 0.3]}]})");
    TopStripUi hud;
    auto& input = engine::InputSystem::Of(rt);
    input.SetPointerUi(&hud);
    rt.RunFrames(2);
    input.PushWorld(c.before, {0, 5});
    // The tap is completed with an Up; a resting mouse has no press to release.
    if (c.before == engine::PointerPhase::Down) input.PushWorld(engine::PointerPhase::Up, {0, 5});
    rt.RunFrames(2);
    // The input system still reports the earlier pointer as over the HUD. A pin that asked for
    // this state would refuse a touch that lands well clear of the HUD.
    EXPECT_TRUE(input.IsPointerOverUI());
    // in the same frame as the HUD touch too: the pin's touch is judged where it lands
    input.PushWorld(engine::PointerPhase::Down, {1.5f, 1.05f});
    input.PushWorld(engine::PointerPhase::Up, {1.5f, 1.05f});
    rt.RunFor(0.3);
    EXPECT_TRUE(pin().IsDone());
    // `hud` is a local of this pass of the loop, so the input system must let go of it before it
    // is destroyed.
    input.SetPointerUi(nullptr);
  }
}

TEST_F(Pins, ATouchThatLandsOnTheHudNeverPullsThePinUnderIt) {
  Load(R"({"name": "Pin", "position": [1, 5], "components": [
            {"type": "KeyBase", "speedMoveOut": 20, "distanceOut": 1},
            {"type": "Rigidbody2D", "bodyType": "Kinematic"},
            {"type": "BoxCollider2D", "size": [1.6, 0.3]}]})");
  TopStripUi hud;
  auto& input = engine::InputSystem::Of(rt);
  input.SetPointerUi(&hud);
  rt.RunFrames(2);
  // The point is inside the pin's box, which covers y from 4.85 to 5.15, and also above 4, so the
  // HUD has to win.
  input.PushWorld(engine::PointerPhase::Down, {1.5f, 5.05f});
  input.PushWorld(engine::PointerPhase::Up, {1.5f, 5.05f});
  rt.RunFor(0.3);
  EXPECT_FALSE(pin().isMove);
  input.SetPointerUi(nullptr);
}

TEST_F(Pins, ARecordedDragAlongTheAxisPullsADragPinAndAShortOneLetsItSlideBack) {
  struct Case {
    const char* to;
    bool pulled;
  };
  // The pin rests at x = 1 with a threshold of 1. The first drag travels 1.6 and pulls it; the
  // second travels 0.5 and lets it slide back. The first also drifts 0.4 upwards to show that
  // movement off the axis is dropped.
  for (Case c : {Case{"[2.6, 2.4]", true}, Case{"[1.5, 2]", false}}) {
    SCOPED_TRACE(c.to);
    engine::Runtime run;
    GameController::ClearHooks();
    std::string error;
    ASSERT_TRUE(run.LoadSceneFromJson("DragTest", std::string(R"({"objects": [)") + kController + R"(,
        {"name": "Pin", "position": [1, 2], "components": [
          {"type": "KeyBase", "isOnDrag": true, "distance": 1, "speedMoveOut": 20, "speedMoveIn": 20, "distanceOut": 3},
          {"type": "Rigidbody2D", "bodyType": "Kinematic"}, {"type": "BoxCollider2D", "size": [1.6, 0.3]}]}]})",
                                      engine::LoadSceneMode::Single, &error))
        << error;
    run.RunFrames(1);
    GameController::Instance()->gameState = GameState::Play;
    auto script = engine::InputScript::Parse(
        std::string(R"({"events": [{"at": 0.1, "drag": [[1, 2], )") + c.to + R"(], "duration": 0.3}]})", "drag.json",
        &error);
    ASSERT_TRUE(script) << error;
    engine::InputPlayer player(engine::InputSystem::Of(run), *script);
    // The drag runs from 0.1 to 0.4 s, so at 0.3 s the finger is still down and the pin is being
    // dragged.
    run.RunFor(0.3);
    KeyBase& k = *run.Find("Pin")->GetComponent<KeyBase>();
    EXPECT_TRUE(k.isDrag);
    EXPECT_FLOAT_EQ(k.transform().Position().y, 2);  // along its axis only
    // By 0.9 s the finger has been lifted and either slide is over.
    run.RunFor(0.6);
    EXPECT_EQ(k.IsDone(), c.pulled);
    if (!c.pulled) { EXPECT_FLOAT_EQ(k.transform().Position().x, 1); }
  }
}

TEST_F(Pins, TheWinEventHandlerGoesWithThePin) {
  Load(MovePin(false));
  // The move pin adds one handler to a static event, which lives longer than the pin.
  EXPECT_EQ(LevelBase::OnWinLevel.LiveCount(), 1u);
  rt.Destroy(rt.Find("Pin"));
  rt.RunFrames(1);
  // If the handler stayed, the next Fire would call into a destroyed component.
  EXPECT_TRUE(LevelBase::OnWinLevel.Empty());
  LevelBase::OnWinLevel.Fire();  // nothing of the pin is called
}

}  // namespace

// A pin drawn longer than its bar collider (the round handle sits past it):
// a touch on the handle grabs the pin, yet the handle stops nothing.
TEST_F(Pins, TheDrawnHandleGrabsThePinButHoldsNothingBack) {
  // The grip depends on how large the pin is drawn, so this test needs the real sprite instead of
  // the fixture assets.
  engine::Paths::SetAssets(std::filesystem::path(PINFOLD_SOURCE_DIR) / "assets");  // the real pin art
  // The pin is turned by 90 degrees, so its 1.8 long bar stands upright and ends at y = 0.9. The
  // art is turned back by -90 and shifted 0.23 along the pin, so the drawing reaches further up
  // than the bar. The stone starts above the bar's end, within the drawn handle.
  Load(R"({"name": "Pin", "layer": 14, "rotation": 90, "components": [
             {"type": "KeyBase", "speedMoveOut": 12, "distanceOut": 3},
             {"type": "Rigidbody2D", "bodyType": "Kinematic", "useFullKinematicContacts": true},
             {"type": "BoxCollider2D", "size": [1.8, 0.26]}],
           "children": [{"name": "Art", "position": [0.23, 0], "rotation": -90,
             "components": [{"type": "SpriteRenderer", "sprite": "pins/pin_v_200"}]}]},
          {"name": "Stone", "layer": 12, "position": [0, 1.5], "components": [
             {"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.1}]})");
  rt.RunFrames(1);  // the grip's shape is built on the next physics step
  auto* phys = rt.GetSystem<engine::PhysicsSystem>();
  ASSERT_NE(phys, nullptr);
  // the handle's middle, past the bar's top end at y = 0.9
  engine::Collider2D* grabbed = phys->Pick({0, 1.2f}, engine::LayerMask::Everything());
  ASSERT_NE(grabbed, nullptr);
  EXPECT_EQ(&grabbed->gameObject(), rt.Find("Pin"));
  EXPECT_EQ(phys->Pick({0, 2.2f}, engine::LayerMask::Everything()), nullptr);  // beyond the drawing
  // the stone starts inside the handle and falls until the bar's end holds it
  rt.RunFrames(60);
  // The bar ends at 0.9 and the stone's radius is 0.1, so it comes to rest with its centre at 1.0.
  // Were the handle solid, the stone would be held or pushed away higher up.
  EXPECT_NEAR(rt.Find("Stone")->transform.Position().y, 1.0f, 0.05f);
}
