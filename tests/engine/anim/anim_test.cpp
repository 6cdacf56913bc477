/*
 * Checks skeletal animation from JSON text up to recorded draw calls. The pose and event tests
 * parse a small two-bone arm, advance an AnimationState with Update and, where the pose matters,
 * write it into a Skeleton with Apply before reading bones and slots. The skin test works on the
 * Skeleton alone, and the parser tests look for the file name and the offending key in the error
 * text. The demo tests load shipped assets, so they first point Paths at the source tree; the
 * component tests run inside a Runtime, and the drawing ones count and measure the quads a
 * NullRenderer records.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/anim/animation_state.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_component.h"
#include "engine/anim/skeleton_data.h"
#include "engine/base/log.h"
#include "engine/base/paths.h"
#include "engine/render/null_renderer.h"
#include "engine/render/render_system.h"
#include "engine/scene/runtime.h"
#include "engine/ui/canvas.h"

namespace {

using namespace engine;

// An arm of two bones; "swing" turns it, slides it, steps its scale, fades
// the slot and swaps the attachment.
const char* kArm = R"({
  "bones": [
    {"name": "root"},
    {"name": "arm", "parent": "root", "x": 1, "rotation": 90},
    {"name": "hand", "parent": "arm", "x": 1}
  ],
  "slots": [
    {"name": "sleeve", "bone": "arm", "attachment": "a"},
    {"name": "glove", "bone": "hand", "attachment": "g", "color": "ff0000ff"}
  ],
  "skins": {
    "default": {"sleeve": {"a": {"image": "demo/arm"}, "b": {"image": "demo/leg"}},
                "glove": {"g": {"image": "demo/head"}}},
    "gold": {"sleeve": {"a": {"image": "demo/body_red"}}}
  },
  "events": {"tick": {"int": 7}, "tock": {"string": "t"}},
  "animations": {
    "swing": {
      "bones": {
        "arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]},
        "root": {"translate": [{"time": 0, "x": 0, "y": 0, "curve": "InQuad"}, {"time": 1, "x": 2, "y": 0}]},
        "hand": {"scale": [{"time": 0, "x": 1, "y": 1, "curve": "stepped"}, {"time": 0.5, "x": 2, "y": 3}]}
      },
      "slots": {
        "sleeve": {"attachment": [{"time": 0, "name": "a"}, {"time": 0.6, "name": "b"}],
                   "color": [{"time": 0, "color": "ffffffff"}, {"time": 1, "color": "ffffff00"}]}
      },
      "events": [{"time": 0, "name": "tick"}, {"time": 0.5, "name": "tock"}]
    },
    "rest": {"duration": 0.5}
  }
})";

// Parses a fresh copy for each test. A failure is reported with EXPECT because gtest's ASSERT
// macros return without a value and so do not compile in a function that returns one; the caller
// then receives the null pointer.
std::shared_ptr<SkeletonData> ArmData() {
  std::string error;
  auto d = SkeletonData::Parse(kArm, "arm.json", &error);
  EXPECT_TRUE(d) << error;
  return d;
}

// Walks one entry forward through the table, so the cases have to stay in ascending time. Update
// moves the clock, and the bones and slots are read after Apply has written the pose into the
// skeleton.
TEST(SkeletonPose, EvaluatedAtTimesTable) {
  auto data = ArmData();
  Skeleton sk(data);
  AnimationState state(data);
  state.SetAnimation(0, "swing", false);
  struct Case {
    float t;
    float armRotation;
    Vec2 hand;  // world position of the hand bone
    float handScaleY;
    const char* sleeve;
    float sleeveAlpha;
  };
  // The sine and cosine of 45 degrees, needed where the arm stands at 135.
  const float h = 0.70710678f;
  // The hand's place is the root's slide, plus the arm's offset of 1, plus a unit vector at the
  // arm's angle. At t=0.25 InQuad gives the root 2 * 0.25 * 0.25 = 0.125, and the arm is at 90 +
  // 22.5 = 112.5 degrees, whose cosine is -0.38268343 and sine 0.92387953. The stepped scale stays
  // at 1 until its key at 0.5 and then jumps to 3; the sleeve turns to "b" at 0.6, so it first
  // shows at 0.75; its alpha is 1 - t.
  const Case cases[] = {
      {0.0f, 90, {1, 1}, 1, "a", 1},
      {0.25f, 112.5f, {1 + 0.125f - 0.38268343f, 0.92387953f}, 1, "a", 0.75f},
      {0.5f, 135, {1 + 0.5f - h, h}, 3, "a", 0.5f},
      {0.75f, 157.5f, {1 + 1.125f - 0.92387953f, 0.38268343f}, 3, "b", 0.25f},
      {1.0f, 180, {2, 0}, 3, "b", 0},
      {1.5f, 180, {2, 0}, 3, "b", 0},  // a non-looping entry holds its last pose
  };
  float now = 0;
  for (const Case& c : cases) {
    // Update takes elapsed time, not an absolute one, so each case passes its distance from the
    // case before.
    state.Update(c.t - now);
    now = c.t;
    state.Apply(sk);
    const Bone& arm = *sk.FindBone("arm");
    const Bone& hand = *sk.FindBone("hand");
    EXPECT_NEAR(arm.rotation, c.armRotation, 1e-3f) << "t=" << c.t;
    EXPECT_NEAR(hand.worldX, c.hand.x, 1e-4f) << "t=" << c.t;
    EXPECT_NEAR(hand.worldY, c.hand.y, 1e-4f) << "t=" << c.t;
    EXPECT_NEAR(hand.scaleY, c.handScaleY, 1e-6f) << "t=" << c.t;
    EXPECT_EQ(sk.FindSlot("sleeve")->attachmentName, c.sleeve) << "t=" << c.t;
    EXPECT_NEAR(sk.FindSlot("sleeve")->color.a, c.sleeveAlpha, 1e-4f) << "t=" << c.t;
  }
}

// The state's scale and the entry's scale are multiplied: 0.5 s * 2 * 0.5 is half a second of
// swing, which turns the arm by 45 degrees from 90 to 135. If either scale were ignored, the angle
// would differ.
TEST(SkeletonPose, TimeScalesMultiply) {
  auto data = ArmData();
  Skeleton sk(data);
  AnimationState state(data);
  state.timeScale = 2;
  state.SetAnimation(0, "swing", false)->timeScale = 0.5f;
  state.Update(0.5f);
  state.Apply(sk);
  EXPECT_NEAR(sk.FindBone("arm")->rotation, 135, 1e-3f);
}

// Writes down everything a state reports as lines of text, so that one comparison checks content
// and order together. The callbacks capture this, so the object must not move or go away while the
// state can still fire.
struct Heard {
  std::vector<std::string> lines;
  void Listen(AnimationState& s) {
    s.Event.Add(nullptr, [this](TrackEntry& e, const AnimationEvent& ev) {
      // The time is given in whole tenths of a second, followed by the int and string values:
      // "tock" at 0.5 with no int and the string "t" becomes "tock@5:0t".
      lines.push_back(ev.name + "@" + std::to_string(static_cast<int>(ev.time * 10)) + ":" + std::to_string(ev.intValue) + ev.stringValue);
    });
    s.Complete.Add(nullptr, [this](TrackEntry& e) { lines.push_back("complete " + e.Name()); });
    s.Start.Add(nullptr, [this](TrackEntry& e) { lines.push_back("start " + e.Name()); });
    s.End.Add(nullptr, [this](TrackEntry& e) { lines.push_back("end " + e.Name()); });
  }
};

// Plays 2.95 s of the looping one-second swing in steps from 0.016 s up to the whole span in one
// Update. Each size must give the same lines, so a step that crosses several loop ends may neither
// drop nor repeat an event. No skeleton is involved, which shows that events come from Update and
// not from Apply.
TEST(SkeletonEvents, FireOncePerPassWhateverTheFrameSteps) {
  for (float step : {0.1f, 0.016f, 0.7f, 2.95f}) {
    auto data = ArmData();
    AnimationState state(data);
    Heard heard;
    // Listening begins before SetAnimation, so the start of the entry cannot be missed.
    heard.Listen(state);
    state.SetAnimation(0, "swing", true);
    float t = 0;
    while (t + step <= 2.95f + 1e-4f) {
      state.Update(step);
      t += step;
    }
    // Tops up what the fixed step leaves over, so that each run ends at the same time: four steps
    // of 0.7 reach 2.8, and the last 0.15 is added here.
    if (t < 2.95f - 1e-4f) state.Update(2.95f - t);
    // Two full passes and a third that stops at 0.95: past "tock" at 0.5 but short of a third
    // "complete". A pass's "complete" comes before the "tick" at time 0 of the next one.
    std::vector<std::string> expected = {"start swing", "tick@0:7", "tock@5:0t", "complete swing", "tick@0:7",
                                         "tock@5:0t", "complete swing", "tick@0:7", "tock@5:0t"};
    EXPECT_EQ(heard.lines, expected) << "step " << step;
  }
}

// The queued entry waits for the swing to complete, and the swing's "end" is reported before the
// "start" of "rest".
TEST(SkeletonEvents, NonLoopingCompletesOnceThenTheQueueTakesOver) {
  auto data = ArmData();
  AnimationState state(data);
  Heard heard;
  heard.Listen(state);
  state.SetAnimation(0, "swing", false);
  state.AddAnimation(0, "rest", true, 0);
  // "rest" lasts 0.5 s, so 1.8 s of it holds three completions, at 0.5, 1.0 and 1.5. Stopping 0.2
  // s or more away from the nearest completion keeps rounding in the repeated 0.1 from changing
  // the count.
  for (int i = 0; i < 28; ++i) state.Update(0.1f);  // 1 s of swing, 1.8 s of rest
  EXPECT_EQ(heard.lines, (std::vector<std::string>{"start swing", "tick@0:7", "tock@5:0t", "complete swing", "end swing",
                                                   "start rest", "complete rest", "complete rest", "complete rest"}));
  EXPECT_EQ(state.GetCurrent(0)->Name(), "rest");
}

// The callback replaces the current entry while Update is still delivering that entry's events, so
// Update has to cope with its track changing under it. The single step of 0.6 crosses "tock" at
// 0.5.
TEST(SkeletonEvents, AListenerMaySetAnotherAnimation) {
  auto data = ArmData();
  AnimationState state(data);
  state.Event.Add(nullptr, [&](TrackEntry&, const AnimationEvent& ev) {
    if (ev.name == "tock") state.SetAnimation(0, "rest", true);
  });
  state.SetAnimation(0, "swing", false);
  state.Update(0.6f);
  EXPECT_EQ(state.GetCurrent(0)->Name(), "rest");
  // An unknown name yields a null entry and leaves the running animation in place.
  EXPECT_FALSE(state.SetAnimation(0, "nothing", true));
  EXPECT_EQ(state.GetCurrent(0)->Name(), "rest");
}

// "gold" defines just the sleeve's "a"; whatever it lacks is looked up in the default skin.
// SetSkin alone leaves the slots' present attachments as they are, and SetSlotsToSetupPose then
// picks them again through the new skin.
TEST(SkeletonSkins, SkinByNameFallsBackToDefaultAndSetupPoseResets) {
  auto data = ArmData();
  Skeleton sk(data);
  EXPECT_EQ(sk.FindSlot("sleeve")->attachment->image, "demo/arm");
  ASSERT_TRUE(sk.SetSkin("gold"));
  EXPECT_EQ(sk.FindSlot("sleeve")->attachment->image, "demo/arm");  // kept until the reset
  // "b" exists only in the default skin, so finding it while "gold" is active goes through the
  // fallback. This change and the glove's colour are made so that the reset has something to undo.
  EXPECT_TRUE(sk.SetAttachment("sleeve", "b"));
  sk.FindSlot("glove")->color = Color{0, 1, 0, 0.5f};
  sk.SetSlotsToSetupPose();
  EXPECT_EQ(sk.FindSlot("sleeve")->attachment->image, "demo/body_red");
  EXPECT_EQ(sk.FindSlot("glove")->attachment->image, "demo/head");  // from the default skin
  EXPECT_EQ(sk.FindSlot("glove")->color, (Color{1, 0, 0, 1}));
  // A refused skin leaves the previous one selected.
  EXPECT_FALSE(sk.SetSkin("nope"));
  EXPECT_EQ(sk.SkinName(), "gold");
  EXPECT_TRUE(sk.SetAttachment("glove", ""));
  EXPECT_EQ(sk.FindSlot("glove")->attachment, nullptr);
  EXPECT_FALSE(sk.SetAttachment("glove", "missing"));
  EXPECT_FALSE(sk.SetAttachment("nowhere", "g"));
}

// Each broken text must give a null result and an error that holds both the file name passed to
// Parse and the path of the bad key, with list items by index: the unknown parent of the second
// bone is "bones[1].parent".
TEST(SkeletonData, ErrorsNameTheFileAndTheKey) {
  struct Case {
    std::string text;
    const char* where;
  };
  const Case cases[] = {
      {R"({"bones": []})", "bones"},
      {R"({"bones": [{"name": "a"}, {"name": "b", "parent": "c"}]})", "bones[1].parent"},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "x"}]})", "slots[0].bone"},
      {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate": [{"time": 0, "curve": "Wobbly"}]}}}}})",
       "animations.x.bones.a.rotate[0].curve"},
      {R"({"bones": [{"name": "a"}], "animations": {"x": {"events": [{"time": 0, "name": "boom"}]}}})",
       "animations.x.events[0].name"},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": "zz0000ff"}]})", "slots[0].color"},
      {R"({"bones": [{"name": "a"}], "skins": {"default": {"s": {}}}})", "skins.default.s"},
      {R"({"bones": [{"name": "a"}], "extra": 1})", "extra"},
      {R"({"bones": [)", "not valid JSON"},
      {R"({"bones": [{"name": "a"}], "skins": )" + std::string(50000, '[') + std::string(50000, ']') + "}",
       "nested deeper than 256 levels"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(SkeletonData::Parse(c.text, "skeletons/broken.json", &error), nullptr) << c.text;
    EXPECT_NE(error.find("skeletons/broken.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.where), std::string::npos) << error;
  }
  // Load takes a bare name and builds "skeletons/<name>.json" from it, and that path must show up
  // in the message when there is no such file.
  std::string error;
  EXPECT_EQ(SkeletonData::Load("no_such_skeleton", &error), nullptr);
  EXPECT_NE(error.find("skeletons/no_such_skeleton.json"), std::string::npos) << error;
}

TEST(DemoSkeleton, ShippedFileParsesWithItsThreeAnimations) {
  Paths::SetAssets(std::filesystem::path(PINFOLD_SOURCE_DIR) / "assets");
  std::string error;
  auto data = SkeletonData::Load("demo", &error);
  // ASSERT rather than EXPECT, because the lines below dereference data.
  ASSERT_TRUE(data) << error;
  for (const char* a : {"idle", "walk", "wave"}) EXPECT_TRUE(data->FindAnimation(a)) << a;
  EXPECT_TRUE(data->FindSkin("0"));
  EXPECT_TRUE(data->FindSkin("1"));
}

TEST(DemoSkeleton, WorldComponentAdvancesWithGameTimeFiresEventsAndDraws) {
  Paths::SetAssets(std::filesystem::path(PINFOLD_SOURCE_DIR) / "assets");
  NullRenderer renderer;  // outlives the runtime, whose render system draws with it
  Runtime rt;
  // Recording has to be on before RenderFrame, since the checks below read the recorded calls.
  renderer.record = true;
  auto* render = rt.AddSystem(std::make_unique<RenderSystem>(rt, renderer));
  std::string error;
  ASSERT_TRUE(rt.LoadSceneFromJson("Demo", R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
    {"name": "Walker", "components": [{"type": "SkeletonAnimation", "skeletonDataAsset": "demo",
      "initialSkinName": "1", "AnimationName": "walk", "loop": true, "timeScale": 2}]}]})",
                                   LoadSceneMode::Single, &error))
      << error;
  auto* walker = rt.Find("Walker")->GetComponent<SkeletonAnimation>();
  ASSERT_TRUE(walker->valid());
  EXPECT_EQ(walker->AnimationName(), "walk");
  EXPECT_EQ(walker->skeleton()->FindSlot("body")->attachment->image, "demo/body_red");
  int steps = 0;
  // Added after the scene is loaded but before the first run, so the footstep at the start of the
  // walk is counted too.
  walker->state()->Event.Add(walker, [&](TrackEntry&, const AnimationEvent& e) { steps += e.name == "footstep"; });
  rt.RunFor(1.0);  // two seconds of walk at time scale 2: five footsteps counting the first
  EXPECT_EQ(steps, 5);
  // With the game clock's scale at 0, half a second of running must leave the leg exactly where it
  // was.
  rt.clock.timeScale = 0;
  float rot = walker->skeleton()->FindBone("legL")->rotation;
  rt.RunFor(0.5);
  EXPECT_FLOAT_EQ(walker->skeleton()->FindBone("legL")->rotation, rot);

  render->RenderFrame();
  EXPECT_EQ(renderer.calls.size(), 8u);  // one quad per slot
  // A fully transparent skeleton submits no quads at all. The count falling from 8 to 0 also shows
  // that calls holds the latest frame only and does not pile up.
  walker->SetAlpha(0);
  render->RenderFrame();
  EXPECT_EQ(renderer.calls.size(), 0u);
}

TEST(DemoSkeleton, MissingSkeletonFileIsLoggedWithItsNameAndTheComponentStaysEmpty) {
  Runtime rt;
  // The capture has to exist before Initialize, which is the call that tries to load the file and
  // logs the failure.
  Log::Capture log;
  SceneObject* o = rt.CreateObject("ghost");
  auto* c = o->AddComponent<SkeletonAnimation>();
  c->skeletonDataAsset = "ghost_skeleton";
  c->Initialize(true);
  EXPECT_FALSE(c->valid());
  EXPECT_TRUE(log.Contains("skeletons/ghost_skeleton.json"));
  rt.RunFrames(3);  // an empty component does nothing
  EXPECT_EQ(c->AnimationName(), "");
}


TEST(DemoSkeleton, CanvasComponentDrawsAtItsRectPivotAndFadesWithItsGroup) {
  Paths::SetAssets(std::filesystem::path(PINFOLD_SOURCE_DIR) / "assets");
  NullRenderer renderer;  // outlives the runtime, whose render system draws with it
  Runtime rt;
  renderer.record = true;
  auto* render = rt.AddSystem(std::make_unique<RenderSystem>(rt, renderer));
  std::string error;
  ASSERT_TRUE(rt.LoadSceneFromJson("Panel", R"({"objects": [
    {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [540, 960]}],
     "children": [{"name": "Box", "components": [
       {"type": "CanvasGroup", "alpha": 1},
       {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [100, 200],
        "sizeDelta": [100, 100], "pivot": [0.5, 0]},
       {"type": "SkeletonGraphic", "skeletonDataAsset": "demo", "startingAnimation": "idle", "pixelsPerUnit": 100}]}]}]})",
                                   LoadSceneMode::Single, &error))
      << error;
  rt.RunFrames(2);
  render->RenderFrame();
  ASSERT_EQ(renderer.calls.size(), 8u);
  // the shadow sits on the root bone, just above the pivot (100, 200) on a 540x960 screen
  const Quad& shadow = renderer.calls[0].quad;
  // The rect is anchored at the canvas corner, so the pivot lies at its anchoredPosition. The
  // reference points into renderer.calls, so it is read before the next RenderFrame replaces the
  // recorded quads.
  EXPECT_NEAR(shadow.position.x, 100, 0.5f);
  EXPECT_NEAR(shadow.position.y, 202, 0.5f);
  EXPECT_NEAR(shadow.size.x, 90, 0.5f);  // 0.9 skeleton units at 100 pixels each
  auto* box = rt.Find("Box");
  box->GetComponent<SkeletonGraphic>()->SetAlpha(0.5f);
  render->RenderFrame();
  ASSERT_EQ(renderer.calls.size(), 8u);
  // The graphic's 0.5 times the group's 1 gives 0.5 on the quad.
  EXPECT_NEAR(renderer.calls[1].quad.color.a, 0.5f, 1e-5f);
  // The group's alpha applies on top of the graphic's own, which is still 0.5, so 0 here is enough
  // to drop every quad.
  box->GetComponent<ui::CanvasGroup>()->SetAlpha(0);
  render->RenderFrame();
  EXPECT_EQ(renderer.calls.size(), 0u);
}

}  // namespace

namespace {

// Every shipped skeleton loads, and every picture it names exists.
TEST(ShippedSkeletons, ParseAndNameOnlyExistingArt) {
  namespace fs = std::filesystem;
  fs::path assets = fs::path(PINFOLD_SOURCE_DIR) / "assets";
  engine::Paths::SetAssets(assets);
  int count = 0;
  for (const auto& entry : fs::directory_iterator(assets / "skeletons")) {
    if (entry.path().extension() != ".json") continue;
    ++count;
    std::string error;
    // Load adds the folder and the extension itself, so it gets the bare stem: "demo" for
    // demo.json.
    auto data = engine::SkeletonData::Load(entry.path().stem().string(), &error);
    ASSERT_TRUE(data) << error;
    for (const auto& skin : data->skins)
      for (const auto& [key, at] : skin.attachments)
        EXPECT_TRUE(fs::exists(assets / "art" / (at.image + ".svg")))
            << entry.path().filename() << ": skin '" << skin.name << "' attachment '" << at.name << "' names missing art '"
            << at.image << "'";
  }
  // Without this, an empty folder would pass with nothing checked.
  EXPECT_GE(count, 1);
}

}  // namespace

// 5e99999 is well-formed JSON but far above the largest double, about 1.8e308. Parse must answer
// with null and a message naming the file, not let an exception escape.
TEST(SkeletonData, ANumberBeyondRangeIsAnErrorNotACrash) {
  std::string error;
  auto data = engine::SkeletonData::Parse(R"({"skeleton": {"name": 5e99999}, "bones": []})", "huge.json", &error);
  EXPECT_EQ(data, nullptr);
  EXPECT_NE(error.find("huge.json"), std::string::npos) << error;
}
