// Unloading one additively loaded scene by name.
#include <gtest/gtest.h>

#include "engine/base/paths.h"
#include "engine/scene/runtime.h"
#include "test_support.h"

using namespace engine;
using enginetest::Journal;
using enginetest::Recorder;

namespace {
// Keeps the ids in the order the runtime reports them, so a test can see which unloads were
// announced and how often.
struct Unloads : public System {
  std::vector<SceneId> ids;
  void OnSceneUnloaded(SceneId scene) override { ids.push_back(scene); }
};

struct SceneUnload : ::testing::Test {
  Runtime rt;
  // Built by a member initialiser that uses rt, so it must stay declared after rt. The runtime
  // owns the system; this pointer only looks at it.
  Unloads* unloads = rt.AddSystem(std::make_unique<Unloads>());
  void SetUp() override { Journal().clear(); }
  // Takes the objects as a JSON array and wraps it in a scene. ASSERT_TRUE returns only from this
  // helper, so after a failed load the calling test still goes on.
  void Load(const std::string& name, const std::string& objects, LoadSceneMode mode) {
    std::string error;
    ASSERT_TRUE(rt.LoadSceneFromJson(name, R"({"objects": )" + objects + "}", mode, &error)) << error;
  }
};
}  // namespace

TEST_F(SceneUnload, DestroysOnlyThatScenesObjectsAndTellsSystems) {
  Load("Main", R"([{"name": "Keep", "components": [{"type": "Recorder", "label": "keep"}]}])", LoadSceneMode::Single);
  Load("Part", R"([{"name": "Room", "components": [{"type": "Recorder", "label": "room"}],
                    "children": [{"name": "Lamp"}]}, {"name": "Door"}])", LoadSceneMode::Additive);
  // Created inside Part and then made persistent, so it must outlive the scene it was born in.
  SceneObject* saved = rt.CreateObject("Saved", nullptr, rt.FindScene("Part")->id);
  rt.DontDestroyOnLoad(saved);
  // Read now, because FindScene returns null for this name once the unload is done.
  SceneId part = rt.FindScene("Part")->id;
  ObjRef room(rt.Find("Room")), lamp(rt.Find("Lamp")), door(rt.Find("Door")), keep(rt.Find("Keep"));
  Ref<Recorder> roomRecorder(rt.Find("Room")->GetComponent<Recorder>());
  rt.RunFrames(1);

  auto op = rt.UnloadSceneAsync("Part");
  // Asking for the unload only queues it; the scene goes during the next frame.
  EXPECT_FALSE(op->isDone);
  rt.RunFrames(1);
  EXPECT_TRUE(op->isDone);
  EXPECT_TRUE(op->error.empty());
  EXPECT_FALSE(room);
  EXPECT_FALSE(lamp);
  EXPECT_FALSE(door);
  EXPECT_FALSE(roomRecorder);
  EXPECT_TRUE(keep);
  EXPECT_EQ(rt.Find("Saved"), saved);
  EXPECT_EQ(rt.FindScene("Part"), nullptr);
  EXPECT_TRUE(rt.FindScene("Main"));
  // Comparing the whole list proves that there was exactly one notice, with Part's id.
  EXPECT_EQ(unloads->ids, std::vector<SceneId>{part});
  auto& j = Journal();
  EXPECT_NE(std::find(j.begin(), j.end(), "room.OnDestroy"), j.end());
  EXPECT_EQ(std::find(j.begin(), j.end(), "keep.OnDestroy"), j.end());
  rt.RunFrames(2);  // the survivors keep running
  // One frame before the unload, one during it and two after make about four updates; the loose
  // bound does not depend on the exact count.
  EXPECT_GT(keep->GetComponent<Recorder>()->updates, 2);
}

TEST_F(SceneUnload, UnloadingTheActiveSceneMovesActivityToAnotherLoadedScene) {
  Load("Main", R"([{"name": "A"}])", LoadSceneMode::Single);
  Load("Part", R"([{"name": "B"}])", LoadSceneMode::Additive);
  SceneId part = rt.FindScene("Part")->id;
  // Main was loaded first in Single mode and is the active scene, so the runtime has to pick
  // another one.
  rt.UnloadSceneAsync("Main");
  rt.RunFrames(1);
  EXPECT_EQ(rt.ActiveScene(), part);
  // Without a scene argument, a new object goes into the active scene.
  EXPECT_EQ(rt.CreateObject("New")->Scene(), part);
}

TEST_F(SceneUnload, AnUnknownOrPersistentSceneIsAnErrorAndNothingIsLost) {
  Load("Main", R"([{"name": "A"}])", LoadSceneMode::Single);
  rt.DontDestroyOnLoad(rt.CreateObject("P"));
  // The second name is that of the scene holding P. It exists, but it must be refused like a name
  // that was never loaded.
  for (const char* name : {"Nowhere", "DontDestroyOnLoad"}) {
    auto op = rt.UnloadSceneAsync(name);
    rt.RunFrames(1);
    EXPECT_TRUE(op->isDone) << name;
    EXPECT_NE(op->error.find(name), std::string::npos) << name;
  }
  EXPECT_TRUE(rt.Find("A"));
  EXPECT_TRUE(rt.Find("P"));
  EXPECT_TRUE(unloads->ids.empty());
}

TEST_F(SceneUnload, AnUnloadAskedWhileTheSceneStillLoadsWaitsForIt) {
  Paths::SetAssets(std::filesystem::path(PINFOLD_SOURCE_DIR) / "tests/fixtures/assets");
  Load("Main", R"([{"name": "M"}])", LoadSceneMode::Single);
  auto load = rt.LoadSceneAsync("TestB", LoadSceneMode::Additive);
  auto unload = rt.UnloadSceneAsync("TestB");
  ASSERT_TRUE(rt.RunUntil([&] { return unload->isDone; }, 1));
  EXPECT_TRUE(load->isDone);
  // An unload handled before the load had finished would report an unknown scene, as in the test
  // above. An empty error shows that it waited.
  EXPECT_TRUE(unload->error.empty()) << unload->error;
  EXPECT_EQ(rt.FindScene("TestB"), nullptr);
  EXPECT_TRUE(rt.Find("M"));
  EXPECT_EQ(unloads->ids.size(), 1u);
}
