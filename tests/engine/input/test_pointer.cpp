// Pointer routing: picking the front collider, capture until release, clicks,
// the UI first, and input files played as a finger would.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/input/input_script.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_system.h"
#include "engine/scene/registry.h"

using namespace engine;

namespace {

// Loads small JSON scenes, pushes pointer events or plays input files into them, and checks which
// objects heard what. Objects that carry a PointerLog write their callbacks as "name:What" into
// one static list that outlives every test, so a test has to start from an empty list: the fixture
// clears it in SetUp, and the test without the fixture clears it itself. The usual order is to
// load the scene, push events or build an InputPlayer, run frames, then compare the list with the
// expected order. Scores, camera hooks, the UI and key listeners are set on the InputSystem of the
// runtime before the frames run.
std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

// Records pointer callbacks in two ways: the shared list keeps the order across objects, while the
// field `last` keeps the details of the newest event on this one object.
class PointerLog : public Component {
  PINFOLD_TYPE(PointerLog)
 public:
  // A "Down" on the object "pin" is written as "pin:Down". The event is copied, so a test can
  // still read it after the frame that delivered it; after a click, `last` holds the Click and no
  // longer the Up.
  void Note(const char* what, const PointerEventData& e) {
    Journal().push_back(gameObject().name + ":" + what);
    last = e;
  }
  void OnPointerDown(const PointerEventData& e) override { Note("Down", e); }
  void OnDrag(const PointerEventData& e) override { Note("Drag", e); }
  void OnPointerUp(const PointerEventData& e) override { Note("Up", e); }
  void OnPointerClick(const PointerEventData& e) override { Note("Click", e); }
  PointerEventData last;
};

// Input files may name any object of the scene as a "thing": it is where its transform is.
[[maybe_unused]] const bool kThingTarget = [] {
  // Runs during static initialisation, so the target name is known before a test parses a file
  // that uses it. The constant exists to give this call a place to run.
  InputScript::RegisterTarget("thing", [](Runtime& rt, const std::string& name) -> std::optional<Vec2> {
    SceneObject* o = rt.Find(name);
    // An object the scene lacks gives nullopt, which a player reports as its error; z is dropped
    // because a touch is a 2D point.
    return o ? std::optional<Vec2>(o->transform.Position().xy()) : std::nullopt;
  });
  return true;
}();

// The smaller z is in front. "back" covers -2 to 2 on both axes, "pin" covers -0.5 to 0.5 before
// it at z -9, and "other" covers x 4.5 to 5.5. So (0.2, 0.2) lies on two colliders and goes to the
// pin, while (1.5, 1.5) lies on "back" alone.
const char* kTwoPins = R"({"objects": [
  {"name": "back", "position": [0, 0, 0], "components": [{"type": "BoxCollider2D", "size": [4, 4]}, {"type": "PointerLog"}]},
  {"name": "pin", "position": [0, 0, -9], "components": [{"type": "BoxCollider2D", "size": [1, 1]}, {"type": "PointerLog"}]},
  {"name": "other", "position": [5, 0, -9], "components": [{"type": "BoxCollider2D", "size": [1, 1]}, {"type": "PointerLog"}]}]})";

class Pointer : public ::testing::Test {
 protected:
  // ASSERT_TRUE ends the set-up when the scene does not load, and gtest then skips the test body,
  // so no test runs with a null `input`.
  void SetUp() override {
    Journal().clear();
    std::string error;
    ASSERT_TRUE(rt.LoadSceneFromJson("Test", kTwoPins, LoadSceneMode::Single, &error)) << error;
    input = &InputSystem::Of(rt);
    rt.RunFrames(1);
  }
  Runtime rt;
  // Borrowed from `rt`, not owned by the fixture; it is null until SetUp has loaded the scene.
  InputSystem* input = nullptr;
};

// The pin keeps the pointer after it has left the pin's box, so "other" hears neither the drag nor
// the release. No Click follows, because the release is over another collider than the press.
TEST_F(Pointer, TheFrontColliderIsCapturedUntilRelease) {
  input->PushWorld(PointerPhase::Down, {0.2f, 0.2f});
  rt.RunFrames(1);
  input->PushWorld(PointerPhase::Move, {5, 0});  // over "other" now
  rt.RunFrames(1);
  input->PushWorld(PointerPhase::Up, {5, 0});
  rt.RunFrames(1);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"pin:Down", "pin:Drag", "pin:Up"}));
  auto* log = rt.Find("pin")->GetComponent<PointerLog>();
  // `last` is the Up event here: its world position is where the finger let go, while the press
  // position still tells where it went down.
  EXPECT_EQ(log->last.worldPosition, (Vec2{5, 0}));
  EXPECT_EQ(log->last.pressWorldPosition, (Vec2{0.2f, 0.2f}));
  EXPECT_TRUE(log->last.dragging);
}

// Both points lie outside the pin's half-width of 0.5 and inside the half-width 2 of "back". Down
// and Up are pushed before a single frame, and both are handled in it, with the Click after the
// Up.
TEST_F(Pointer, ReleaseOverTheSameColliderClicks) {
  input->PushWorld(PointerPhase::Down, {1.5f, 1.5f});  // only the back board is there
  input->PushWorld(PointerPhase::Up, {1.4f, 1.5f});
  rt.RunFrames(1);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"back:Down", "back:Up", "back:Click"}));
}

// The object moves from x = 5 to x = 10 with no frame run in between, so a pick that used the
// collider's place from the last step would find nothing at (10, 0).
TEST_F(Pointer, ThePickFollowsObjectsMovedSinceTheLastStep) {
  rt.Find("other")->transform.localPosition = {10, 0, -9};
  input->PushWorld(PointerPhase::Down, {10, 0});
  input->PushWorld(PointerPhase::Up, {10, 0});
  rt.RunFrames(1);
  EXPECT_EQ(Journal().front(), "other:Down");
}

// A score looks through what it gives none and picks the lowest among the rest,
// whatever stands in front.
TEST_F(Pointer, APickScoreLooksThroughAndPrefersTheLowest) {
  // One scoring rule and the object that should take the press. A score of nullopt makes an object
  // transparent to the pick, and among those with a number the lowest wins.
  struct Case {
    const char* name;
    std::function<std::optional<float>(const SceneObject&, Vec2)> score;
    const char* captured;  // nullptr: nothing takes the press
  };
  // The press at (0.2, 0.2) lies on "pin" and "back" but not on "other", so those two are the ones
  // that compete in these cases.
  const Case cases[] = {
      {"no score: the front one", nullptr, "pin"},
      {"the front one looked through", [](const SceneObject& o, Vec2) -> std::optional<float> {
         if (o.name == "pin") return std::nullopt;
         return 1.f;
       }, "back"},
      {"the back one scores lower", [](const SceneObject& o, Vec2) -> std::optional<float> {
         // The back board gets 0.5 against 2 for the pin, so it wins although the pin stands in
         // front of it.
         return o.name == "back" ? 0.5f : 2.f;
       }, "back"},
      {"a tie keeps the front one", [](const SceneObject&, Vec2) -> std::optional<float> { return 1.f; }, "pin"},
      {"everything looked through", [](const SceneObject&, Vec2) -> std::optional<float> { return std::nullopt; },
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Journal().clear();
    // In the first case this assigns an empty function, which brings back the plain front-most
    // pick.
    input->pickScore = c.score;
    input->PushWorld(PointerPhase::Down, {0.2f, 0.2f});
    input->PushWorld(PointerPhase::Up, {0.2f, 0.2f});
    rt.RunFrames(1);
    // The first and last entries are enough: Down shows who was captured, and Click shows that the
    // same object was also found at the release.
    if (c.captured) {
      ASSERT_FALSE(Journal().empty());
      EXPECT_EQ(Journal().front(), std::string(c.captured) + ":Down");
      EXPECT_EQ(Journal().back(), std::string(c.captured) + ":Click");
    } else {
      EXPECT_TRUE(Journal().empty());
    }
  }
  input->pickScore = nullptr;
}

// Claims the part of the screen left of x = 100 and counts the events it is given instead of
// recording them.
class WholeScreenUi : public PointerUi {
 public:
  bool IsPointerOver(Vec2 s) const override { return s.x < 100; }
  void OnPointer(PointerPhase, const PointerEventData&) override { ++events; }
  int events = 0;
};

// The same pair of events would click the pin if no UI were set. Both go to the UI instead, which
// makes the count 2, one for Down and one for Up.
TEST_F(Pointer, PointerOverTheUiNeverReachesColliders) {
  EXPECT_FALSE(input->IsPointerOverUI());
  WholeScreenUi ui;
  input->SetPointerUi(&ui);
  input->PushWorld(PointerPhase::Down, {0, 0});
  input->PushWorld(PointerPhase::Up, {0, 0});
  rt.RunFrames(1);
  EXPECT_TRUE(Journal().empty());
  EXPECT_EQ(ui.events, 2);
  // Still true after the release, as the pointer's last position remains over the UI.
  EXPECT_TRUE(input->IsPointerOverUI());
  // `ui` is a local and dies before the fixture's runtime does, so the input system must let go of
  // it here.
  input->SetPointerUi(nullptr);
}

// Push takes screen coordinates where PushWorld takes world ones. The two hooks are inverses: 1000
// / 100 - 5 = 5 on the way in, and (5 + 5) * 100 = 1000 on the way back. Changing one without the
// other would make positions disagree.
TEST_F(Pointer, ScreenCoordinatesGoThroughTheCameraHook) {
  input->screenToWorld = [](Vec2 s) { return Vec2{s.x / 100 - 5, s.y / 100}; };
  input->worldToScreen = [](Vec2 w) { return Vec2{(w.x + 5) * 100, w.y * 100}; };
  input->Push(PointerPhase::Down, {1000, 0});  // world (5, 0)
  input->Push(PointerPhase::Up, {1000, 0});
  rt.RunFrames(1);
  ASSERT_FALSE(Journal().empty());
  EXPECT_EQ(Journal().front(), "other:Down");
  EXPECT_EQ(rt.Find("other")->GetComponent<PointerLog>()->last.position, (Vec2{1000, 0}));
}

TEST_F(Pointer, AnInputFileDrivesTapsAndDragsOnTime) {
  std::string error;
  auto script = InputScript::Parse(R"({"events": [
      {"at": 0.5, "tap": [5, 0]},
      {"at": 1.0, "drag": [[0, 0], [1, 0], [1, 1]], "duration": 0.5}]})", "drive.json", &error);
  ASSERT_TRUE(script) << error;
  InputPlayer player(*input, *script);
  rt.RunFor(0.45);
  EXPECT_TRUE(Journal().empty());
  rt.RunFor(0.1);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"other:Down", "other:Up", "other:Click"}));
  Journal().clear();
  rt.RunFor(1.0);
  EXPECT_TRUE(player.Done());
  ASSERT_GE(Journal().size(), 4u);
  EXPECT_EQ(Journal().front(), "pin:Down");
  EXPECT_EQ(Journal().back(), "pin:Up");
  // A drag of 0.5 s gives 30 moves, one for each frame at 60 frames a second. It ends at (1, 1),
  // outside the pin's box, so the last entry is an Up and not a Click.
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "pin:Drag"), 30);
  EXPECT_EQ(rt.Find("pin")->GetComponent<PointerLog>()->last.worldPosition, (Vec2{1, 1}));
}

// Names are looked up when a touch presses, not when the file is parsed. The tap therefore lands
// at (5, 3), where the object stands by then, and not at the (5, 0) of the scene text.
TEST_F(Pointer, APointNamedInAnInputFileIsFoundWhereTheSceneHasItWhenTheTouchPresses) {
  std::string error;
  auto script = InputScript::Parse(R"({"events": [
      {"at": 0.5, "tap": {"thing": "other"}},
      {"at": 1.0, "drag": [{"thing": "other"}, {"thing": "other", "offset": [0.4, 0]}], "duration": 0.5}]})",
                                   "named.json", &error);
  ASSERT_TRUE(script) << error;
  // the layout moved "other" after the file was written
  rt.Find("other")->transform.SetPosition({5, 3, -9});
  rt.RunFrames(1);
  InputPlayer player(*input, *script);
  rt.RunFor(0.6);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"other:Down", "other:Up", "other:Click"}));
  Journal().clear();
  // The clock is now at 1.1 s, a fifth of the way through the drag that runs from 1.0 to 1.5.
  rt.RunFor(0.5);
  // moved again mid-drag: the drag keeps the points it found as it pressed
  rt.Find("other")->transform.SetPosition({5, 0, -9});
  rt.RunFor(0.5);
  EXPECT_TRUE(player.Done());
  EXPECT_EQ(player.Error(), "");
  ASSERT_FALSE(Journal().empty());
  EXPECT_EQ(Journal().front(), "other:Down");
  // The object has moved away from under the finger, so the release ends the capture without a
  // Click. The end point is still 5 + 0.4 = 5.4 at y = 3, as found at the press.
  EXPECT_EQ(Journal().back(), "other:Up");
  EXPECT_EQ(rt.Find("other")->GetComponent<PointerLog>()->last.worldPosition, (Vec2{5.4f, 3}));
}

// Parsing succeeds, since the text alone cannot tell what a scene holds. The player finds the bad
// name before event 0 is due at 0.1 s, so not even the valid tap is played.
TEST_F(Pointer, ANameTheSceneLacksStopsTheFileBeforeItsFirstTouch) {
  std::string error;
  auto script = InputScript::Parse(R"({"events": [
      {"at": 0.1, "tap": [5, 0]},
      {"at": 0.5, "tap": {"thing": "nobody"}}]})", "named.json", &error);
  ASSERT_TRUE(script) << error;
  InputPlayer player(*input, *script);
  rt.RunFor(1);
  // Events are counted from 0, so the second one in the file is event 1.
  EXPECT_EQ(player.Error(), "named.json: event 1: 'tap' names thing 'nobody', and the scene has no thing of that name");
  EXPECT_TRUE(Journal().empty());
}

TEST_F(Pointer, AnInputFilePressesKeysOnTime) {
  std::string error;
  auto script = InputScript::Parse(R"({"events": [{"at": 0.5, "key": "Tab"}, {"at": 0.5, "tap": [5, 0]}, {"at": 1, "key": "Return"}]})",
                                   "keys.json", &error);
  ASSERT_TRUE(script) << error;
  std::vector<std::string> keys;
  // Stores the key together with the number of pointer callbacks so far, which shows the order of
  // keys and touches within a frame.
  input->keyDown.Add(nullptr, [&](const std::string& k) { keys.push_back(k + "@" + std::to_string(Journal().size())); });
  InputPlayer player(*input, *script);
  rt.RunFor(0.45);
  EXPECT_TRUE(keys.empty());
  rt.RunFor(0.6);
  // a key comes after the touches of its frame
  EXPECT_EQ(keys, (std::vector<std::string>{"Tab@1", "Return@3"}));
  EXPECT_TRUE(player.Done());
}

// Each text is wrong in one way, and the message must say where. The last one nests 50000 arrays
// and must end in an error at a depth of 256 instead of following them all down.
TEST(InputFile, BrokenFilesNameTheEventAndMember) {
  struct Case {
    std::string text;
    const char* error;
  } cases[] = {
      {"[]", "f.json: file: expected an object"},
      {R"({"events": [{"tap": [0, 0]}]})", "event 0: missing 'at'"},
      {R"({"events": [{"at": 1, "tap": [0]}]})", "event 0: 'tap' expects [x, y]"},
      {R"({"events": [{"at": 1, "up": [0, 0]}]})", "event 0: 'up' while the pointer is up"},
      {R"({"events": [{"at": 2, "down": [0, 0]}, {"at": 1, "up": null}]})", "event 1: 'at' goes back in time"},
      {R"({"events": [{"at": 1, "tap": [0, 0], "drag": [[0, 0], [1, 1]]}]})", "exactly one of"},
      {R"({"events": [{"at": 1, "swipe": [0, 0]}]})", "unknown member 'swipe'"},
      {R"({"events": [{"at": 1, "key": ""}]})", "event 0: 'key' expects a key's name"},
      {R"({"events": [{"at": 1, "key": "Tab", "tap": [0, 0]}]})", "exactly one of"},
      {R"({"coordinates": "polar", "events": []})", "'coordinates' is"},
      {"{", "not valid JSON"},
      {R"({"events": [{"at": 1, "tap": {"thingy": "pin"}}]})", "event 0: 'tap': unknown member 'thingy' (a point is [x, y] or {\"thing\": NAME}"},
      {R"({"events": [{"at": 1, "tap": {"thing": 3}}]})", "event 0: 'tap': 'thing' expects a name"},
      {R"({"events": [{"at": 1, "drag": [[0, 0], {"offset": [1, 0]}]}]})", "event 0: 'drag' names nothing"},
      {R"({"events": [{"at": 1, "tap": {"thing": "pin", "offset": [1]}}]})", "event 0: 'offset' expects [x, y]"},
      {R"({"events": )" + std::string(50000, '[') + std::string(50000, ']') + "}", "f.json: nested deeper than 256 levels"},
  };
  for (auto& c : cases) {
    std::string error;
    EXPECT_FALSE(InputScript::Parse(c.text, "f.json", &error)) << c.text;
    // Compares a part of the message, so wording around the expected text may change freely.
    EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " -> " << error;
  }
}

}  // namespace

PINFOLD_COMPONENT(PointerLog);

namespace {

// "key" has no collider and its child "bar" has no PointerLog. The press hits the bar, whose
// half-width is 1, and the callbacks go up to the parent, so the entries carry the parent's name.
TEST(PointerRouting, APressOnAChildColliderReachesTheParentsBehaviour) {
  Journal().clear();
  Runtime rt;
  std::string error;
  ASSERT_TRUE(rt.LoadSceneFromJson("Test", R"({"objects": [
    {"name": "key", "components": [{"type": "PointerLog"}], "children": [
      {"name": "bar", "components": [{"type": "BoxCollider2D", "size": [2, 0.3]}]}]}]})",
                                   LoadSceneMode::Single, &error))
      << error;
  auto& input = InputSystem::Of(rt);
  input.PushWorld(PointerPhase::Down, {0.5f, 0});
  input.PushWorld(PointerPhase::Up, {0.5f, 0});
  rt.RunFrames(1);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"key:Down", "key:Up", "key:Click"}));
}

}  // namespace

namespace {

// Pointer 0 holds the pin from 0.0 to 0.5 s while pointer 1 drags "other" from 0.1 to 0.2 s, which
// gives 6 moves at 60 frames a second. Captures are kept per pointer: the second release at x = 6
// lies outside "other" and gives no Click, while the first finger still clicks the pin afterwards.
TEST_F(Pointer, TwoFingersEachHoldTheirOwnCollider) {
  std::string error;
  auto script = InputScript::Parse(R"({"events": [
      {"at": 0.0, "tap": [0, 0], "hold": 0.5},
      {"at": 0.1, "pointer": 1, "drag": [[5, 0], [6, 0]], "duration": 0.1}]})", "two.json", &error);
  ASSERT_TRUE(script) << error;
  InputPlayer player(*input, *script);
  rt.RunFor(1);
  std::vector<std::string> expected{"pin:Down", "other:Down", "other:Drag", "other:Drag", "other:Drag",
                                    "other:Drag", "other:Drag", "other:Drag", "other:Up", "pin:Up", "pin:Click"};
  EXPECT_EQ(Journal(), expected);
}

}  // namespace
