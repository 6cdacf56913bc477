// The singleton bases: first wins, survivors and scene copies, find-or-create.
#include <gtest/gtest.h>

#include "foundation_support.h"
#include "game/foundation/singleton.h"

using namespace game;
using engine::ObjRef;
using engine::SceneObject;

namespace foundationtest {

class TestManager : public Singleton<TestManager> {
  PINFOLD_TYPE(TestManager)
 public:
  // Static, so the count outlives a test; SetUp zeroes it.
  static inline int starts = 0;
  // Passes on to the base, which is where IsKeepAcrossScenes comes from: a scene text below sets
  // that field, and this class declares none by that name.
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    Singleton<TestManager>::Describe(f);
  }
  void Start() override { ++starts; }
};

class TestService : public PersistentSingleton<TestService> {
  PINFOLD_TYPE(TestService)
};

class TestLazy : public LazySingleton<TestLazy> {
  PINFOLD_TYPE(TestLazy)
};

}  // namespace foundationtest

PINFOLD_COMPONENT(foundationtest::TestManager);
PINFOLD_COMPONENT(foundationtest::TestService);
PINFOLD_COMPONENT(foundationtest::TestLazy);

namespace {

using foundationtest::RuntimeTest;
using foundationtest::TestLazy;
using foundationtest::TestManager;
using foundationtest::TestService;

struct Singletons : RuntimeTest {
  void SetUp() override {
    RuntimeTest::SetUp();
    TestManager::starts = 0;
  }
  // Single mode replaces the current scene. A failed ASSERT leaves this helper but not the test
  // that called it, so the test body runs on after a failed load.
  void Load(const std::string& name, const std::string& text) {
    std::string error;
    ASSERT_TRUE(rt.LoadSceneFromJson(name, text, engine::LoadSceneMode::Single, &error)) << error;
  }
};

// The first instance is registered while the scene loads, before a frame runs. The second is gone
// within two frames, and the count of 1 shows that its Start was not called.
TEST_F(Singletons, SecondObjectOfATypeDestroysItselfAndNeverStarts) {
  Load("Two", R"({"objects": [{"name": "First", "components": [{"type": "TestManager"}]},
                               {"name": "Second", "components": [{"type": "TestManager"}]}]})");
  ASSERT_NE(TestManager::Instance(), nullptr);
  EXPECT_EQ(TestManager::Instance()->name(), "First");
  rt.RunFrames(2);
  EXPECT_EQ(rt.Find("Second"), nullptr);
  EXPECT_EQ(TestManager::starts, 1);
  EXPECT_EQ(TestManager::Instance()->name(), "First");
  EXPECT_TRUE(TestManager::Instance()->IsRegisteredInstance());
}

TEST_F(Singletons, SurvivorStaysWhenALoadedSceneBringsACopy) {
  Load("Home", R"({"objects": [{"name": "Manager", "components": [{"type": "TestManager", "IsKeepAcrossScenes": true}]}]})");
  TestManager* survivor = TestManager::Instance();
  ASSERT_NE(survivor, nullptr);
  // Lets the survivor's Start run before the next load, so the final count of 1 shows that neither
  // the survivor started again nor the copy started at all.
  rt.RunFrames(1);
  Load("GamePlay", R"({"objects": [{"name": "Copy", "components": [{"type": "TestManager"}]}]})");
  rt.RunFrames(2);
  EXPECT_EQ(TestManager::Instance(), survivor);
  EXPECT_EQ(rt.Find("Copy"), nullptr);
  EXPECT_NE(rt.Find("Manager"), nullptr);
  EXPECT_EQ(TestManager::starts, 1);
}

TEST_F(Singletons, WithoutTheFlagTheInstanceDiesWithItsScene) {
  Load("Home", R"({"objects": [{"name": "Manager", "components": [{"type": "TestManager"}]}]})");
  ASSERT_NE(TestManager::Instance(), nullptr);
  // No frame follows the load: the instance must already read null once the scene is replaced, not
  // point at a destroyed object.
  Load("Empty", R"({"objects": []})");
  EXPECT_EQ(TestManager::Instance(), nullptr);
}

TEST_F(Singletons, DestroyingANonRegisteredDuplicateLeavesTheInstance) {
  SceneObject* first = rt.CreateObject("First");
  TestManager* registered = first->AddComponent<TestManager>();
  SceneObject* dup = rt.CreateObject("Dup");
  TestManager* copy = dup->AddComponent<TestManager>();
  EXPECT_FALSE(copy->IsRegisteredInstance());
  // The copy's teardown runs while another component is registered, so it must leave the instance
  // pointer alone. Destroying the registered one further down does clear it.
  rt.DestroyImmediate(dup);
  EXPECT_EQ(TestManager::Instance(), registered);
  rt.RunFrames(1);
  EXPECT_EQ(TestManager::Instance(), registered);
  rt.DestroyImmediate(first);
  EXPECT_EQ(TestManager::Instance(), nullptr);
}

TEST_F(Singletons, SingletonInstanceNeverCreatesAnObject) {
  size_t before = rt.LiveObjects(true).size();
  EXPECT_EQ(TestManager::Instance(), nullptr);
  EXPECT_EQ(rt.LiveObjects(true).size(), before);
}

TEST_F(Singletons, PersistentInstanceCreatesExactlyOneObjectAndKeepsIt) {
  size_t before = rt.LiveObjects(true).size();
  TestService* s = TestService::Instance();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(TestService::Instance(), s);
  // Counted after two Instance() calls, so a second creation would show as before + 2.
  EXPECT_EQ(rt.LiveObjects(true).size(), before + 1);
  EXPECT_EQ(s->gameObject().Scene(), engine::kPersistentScene);
  ObjRef kept(&s->gameObject());
  Load("Next", R"({"objects": [{"name": "Other", "components": [{"type": "TestService"}]}]})");
  rt.RunFrames(1);
  EXPECT_TRUE(kept);
  EXPECT_EQ(TestService::Instance(), s);
  EXPECT_EQ(rt.Find("Other"), nullptr);
}

TEST_F(Singletons, PersistentInstanceFindsOneInTheScene) {
  Load("WithService", R"({"objects": [{"name": "Service", "components": [{"type": "TestService"}]}]})");
  // Taken after the load, so the service in the scene is already counted and an unchanged number
  // means it was found, not created.
  size_t before = rt.LiveObjects(true).size();
  ASSERT_NE(TestService::Instance(), nullptr);
  EXPECT_EQ(TestService::Instance()->name(), "Service");
  EXPECT_EQ(rt.LiveObjects(true).size(), before);
}

TEST_F(Singletons, LazyLastCreatedWinsAndInstanceFindsOrCreates) {
  TestLazy* made = TestLazy::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(TestLazy::Instance(), made);
  // Creation alone moves the instance to the newer component, while the older object stays alive.
  TestLazy* second = rt.CreateObject("B")->AddComponent<TestLazy>();
  EXPECT_EQ(TestLazy::Instance(), second);
  EXPECT_NE(rt.ObjectAt(made->gameObject().Id()), nullptr);  // no duplicate check
}

}  // namespace
