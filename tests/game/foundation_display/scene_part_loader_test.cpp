// Additive scene parts: loaded and unloaded once per change of the player's presence.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/base/paths.h"
#include "engine/physics/collider2d.h"
#include "engine/scene/runtime.h"
#include "game/foundation/scene_part_loader.h"

using namespace engine;
using game::ScenePartLoader;

namespace {
// Counts scene events as seen by a system of the runtime. Activations are filtered by name because
// the main scene reports one too, while unloads are counted for any scene.
struct SceneEvents : public System {
  int activated = 0, unloaded = 0;
  void OnSceneActivated(SceneId, const std::string& name, const Json&) override {
    if (name == "Room") ++activated;
  }
  void OnSceneUnloaded(SceneId) override { ++unloaded; }
};

struct ScenePart : ::testing::Test {
  std::filesystem::path previous = Paths::Assets();
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("pinfold-part-" + std::to_string(::getpid()));
  Runtime rt;
  // The runtime owns the system, and this pointer is kept to read the counters.
  SceneEvents* events = rt.AddSystem(std::make_unique<SceneEvents>());
  SceneObject* hero = nullptr;
  ScenePartLoader* loader = nullptr;

  void SetUp() override {
    std::filesystem::create_directories(dir / "scenes");
    // The room has to exist as a scene file because the loader fetches it by name, whereas the
    // main scene is loaded straight from a string.
    std::ofstream(dir / "scenes/Room.json") << R"({"objects": [{"name": "Sofa"}, {"name": "Lamp"}]})";
    Paths::SetAssets(dir);
    std::string error;
    ASSERT_TRUE(rt.LoadSceneFromJson("Main", R"({"objects": [{"name": "Hero", "tag": "Player"}]})",
                                     LoadSceneMode::Single, &error))
        << error;
    hero = rt.Find("Hero");
  }
  void TearDown() override {
    Paths::SetAssets(previous);
    std::filesystem::remove_all(dir);
  }
  // Places a loader at x = 10 with a range of 5, so along the x axis the hero counts as inside
  // between 5 and 15. The object's name "Room" is also the name of the scene it loads. The fields
  // are set before the first frame, so no check runs with the defaults.
  void AddLoader(ScenePartLoader::CheckMethod method) {
    SceneObject* o = rt.CreateObject("Room");
    o->transform.SetPosition({10, 0, 0});
    loader = o->AddComponent<ScenePartLoader>();
    loader->checkMethod = method;
    loader->loadRange = 5;
    loader->player = hero;
  }
  // Counts live copies of an object that comes from the room scene. A double load would show here
  // as 2, which the loader's own flag could not reveal.
  int Sofas() const {
    int n = 0;
    for (SceneObject* o : rt.LiveObjects()) n += o->name == "Sofa";
    return n;
  }
};
}  // namespace

TEST_F(ScenePart, DistanceLoadsOnceOnEnteringAndUnloadsOnceOnLeaving) {
  AddLoader(ScenePartLoader::CheckMethod::Distance);
  rt.RunFrames(10);
  EXPECT_FALSE(loader->isLoaded);
  EXPECT_EQ(events->activated + events->unloaded, 0);

  hero->transform.SetPosition({6, 0, 0});  // 4 away: inside the range
  // Loading takes several frames, and the hero stays in range for the rest of them. The single
  // activation below shows that the loader does not ask again.
  rt.RunFrames(20);
  EXPECT_TRUE(loader->isLoaded);
  EXPECT_EQ(events->activated, 1);
  EXPECT_EQ(Sofas(), 1);
  ASSERT_TRUE(rt.FindScene("Room"));

  hero->transform.SetPosition({-10, 0, 0});
  rt.RunFrames(20);
  EXPECT_FALSE(loader->isLoaded);
  EXPECT_EQ(events->unloaded, 1);
  EXPECT_EQ(Sofas(), 0);
  EXPECT_EQ(rt.FindScene("Room"), nullptr);
  EXPECT_TRUE(rt.Find("Hero"));
  EXPECT_TRUE(rt.Find("Room"));  // the loader itself stays

  // back and forth within the load time: the unload waits for the load, nothing is left behind
  hero->transform.SetPosition({9, 0, 0});
  // One frame is enough to begin the load but not to finish it, so the hero leaves while it is
  // under way.
  rt.RunFrames(1);
  hero->transform.SetPosition({-10, 0, 0});
  rt.RunFrames(20);
  // The counters run on from the first visit, so 2 means one more load and one more unload.
  EXPECT_EQ(events->activated, 2);
  EXPECT_EQ(events->unloaded, 2);
  EXPECT_EQ(Sofas(), 0);
}

TEST_F(ScenePart, AnAlreadyLoadedPartCountsAsLoaded) {
  // The room is loaded before the loader exists, so the loader has to find the scene itself
  // instead of relying on its own history.
  ASSERT_TRUE(rt.LoadScene("Room", LoadSceneMode::Additive));
  AddLoader(ScenePartLoader::CheckMethod::Distance);
  hero->transform.SetPosition({10, 1, 0});
  rt.RunFrames(5);
  EXPECT_TRUE(loader->isLoaded);
  EXPECT_EQ(Sofas(), 1);  // not loaded a second time
  hero->transform.SetPosition({100, 0, 0});
  rt.RunFrames(5);
  EXPECT_EQ(Sofas(), 0);
}

TEST_F(ScenePart, TriggerFollowsPlayerTaggedObjectsOnly) {
  AddLoader(ScenePartLoader::CheckMethod::Trigger);
  hero->transform.SetPosition({10, 0, 0});  // distance is not what counts here
  auto* heroBody = hero->AddComponent<BoxCollider2D>();
  auto* crate = rt.CreateObject("Crate")->AddComponent<BoxCollider2D>();
  rt.RunFrames(5);
  EXPECT_FALSE(loader->isLoaded);

  // The trigger callbacks are called directly, so no physics system is needed and the colliders
  // just say who touched.
  loader->OnTriggerEnter2D(crate);
  rt.RunFrames(5);
  EXPECT_FALSE(loader->isLoaded);

  loader->OnTriggerEnter2D(heroBody);
  rt.RunFrames(10);
  EXPECT_TRUE(loader->isLoaded);
  EXPECT_EQ(Sofas(), 1);

  loader->OnTriggerExit2D(crate);  // another object leaving changes nothing
  rt.RunFrames(5);
  EXPECT_TRUE(loader->isLoaded);

  // The hero still stands at the loader's position, so the unload can come from nothing but the
  // trigger exit.
  loader->OnTriggerExit2D(heroBody);
  rt.RunFrames(5);
  EXPECT_FALSE(loader->isLoaded);
  EXPECT_EQ(Sofas(), 0);
  EXPECT_EQ(events->activated, 1);
  EXPECT_EQ(events->unloaded, 1);
}
