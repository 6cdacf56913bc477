// The object pool: pools per template, reuse, recycling, counts, startup pools.
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "foundation_support.h"
#include "game/foundation/object_pool.h"

using namespace game;
using engine::ObjRef;
using engine::SceneObject;
using engine::Vec3;
using foundationtest::RuntimeTest;
using foundationtest::TestBullet;

namespace foundationtest {
// Exercises the pool through its static calls: CreatePool makes a template's entry, Spawn moves a
// copy from the pooled to the spawned list, and Recycle moves it back, inactive and under the pool
// object. Without an entry a spawned copy goes unrecorded and recycling destroys it. OnEnable asks
// the pool about its own object in the middle of activation, which is how a test can tell that the
// record is made before the copy wakes. Destroy takes effect with the next frame, so tests run one
// before checking that a reference has died.
void TestBullet::OnEnable() {
  ++enables;
  spawnedWhenEnabled = ObjectPool::IsSpawned(&gameObject());
}
}  // namespace foundationtest
PINFOLD_COMPONENT(foundationtest::TestBullet);

namespace {

// This template carries a TestBullet and a scale of (2, 2, 1); the spark template has no
// TestBullet, which the component forms need for their failing cases.
constexpr const char* kBullet = "TestPoolBullet";
constexpr const char* kSpark = "TestPoolSpark";

struct Pool : RuntimeTest {
  // instance() makes a pool when there is none, so this works before any other pool call.
  SceneObject& PoolObject() { return ObjectPool::instance()->gameObject(); }
};

TEST_F(Pool, InstanceCreatesOneObjectNamedObjectPoolAtTheOrigin) {
  ObjectPool* pool = ObjectPool::instance();
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->name(), "ObjectPool");
  EXPECT_EQ(pool->transform().Position(), Vec3{});
  EXPECT_EQ(pool->transform().localScale, Vec3::One());
  EXPECT_EQ(ObjectPool::instance(), pool);
  EXPECT_EQ(rt.FindObjectsOfType<ObjectPool>(true).size(), 1u);
}

TEST_F(Pool, InstanceFindsAPoolAlreadyInTheScene) {
  SceneObject* o = rt.CreateObject("Projectiles");
  // The object's name plays no part in the lookup: the component is found although the object is
  // not called ObjectPool.
  auto* pool = o->AddComponent<ObjectPool>();
  EXPECT_EQ(ObjectPool::instance(), pool);
  rt.DestroyImmediate(o);
  // the registration dies with it; the next read makes a fresh pool
  ObjectPool* fresh = ObjectPool::instance();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->name(), "ObjectPool");
}

TEST_F(Pool, SpawnWithoutPoolEntryGivesAFreshUnrecordedCopyThatRecycleDestroys) {
  SceneObject* copy = ObjectPool::Spawn(kBullet, Vec3{1, 2, 0});
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->ActiveSelf());
  EXPECT_EQ(copy->transform.Position(), (Vec3{1, 2, 0}));
  EXPECT_FALSE(ObjectPool::IsSpawned(copy));
  // Taken while the copy is alive, because a raw pointer cannot tell later that its object was
  // destroyed.
  ObjRef ref(copy);
  engine::Log::Capture log;
  ObjectPool::Recycle(copy);
  EXPECT_TRUE(log.Contains("Destroy Bullet"));
  rt.RunFrames(1);
  EXPECT_FALSE(ref);
  // A template without an entry counts as 0 and is not an error.
  EXPECT_EQ(ObjectPool::CountPooled(kBullet), 0);
}

TEST_F(Pool, CreatePoolMakesInactiveUnwokenChildrenOfThePool) {
  ObjectPool::CreatePool(kBullet, 3);
  EXPECT_EQ(ObjectPool::CountPooled(kBullet), 3);
  EXPECT_EQ(ObjectPool::CountAllPooled(), 3);
  for (SceneObject* o : ObjectPool::GetPooled(kBullet)) {
    EXPECT_FALSE(o->ActiveSelf());
    EXPECT_EQ(o->transform.Parent(), &PoolObject().transform);
    // Copies are made inactive, so Awake waits until the first spawn activates them.
    EXPECT_EQ(o->GetComponent<TestBullet>()->awakes, 0);
  }
}

TEST_F(Pool, CreatePoolTwiceLeavesTheFirstListUntouched) {
  ObjectPool::CreatePool(kBullet, 2);
  std::vector<SceneObject*> first = ObjectPool::GetPooled(kBullet);
  // A second call does not top up the pool: the same two copies stay in the same order, and the
  // size of 5 is ignored.
  ObjectPool::CreatePool(kBullet, 5);
  EXPECT_EQ(ObjectPool::GetPooled(kBullet), first);
}

TEST_F(Pool, CreatePoolIgnoresEmptyAndUnknownTemplates) {
  engine::Log::Capture log;
  ObjectPool::CreatePool("", 2);
  ObjectPool::CreatePool("TestPoolMissing", 2);
  EXPECT_TRUE(log.Contains("TestPoolMissing"));
  EXPECT_EQ(ObjectPool::CountAllPooled(), 0);
  // no entry was made, so a spawn is a plain (failed) instantiation
  EXPECT_EQ(ObjectPool::Spawn("TestPoolMissing"), nullptr);
}

TEST_F(Pool, SpawnTakesTheFrontCopyPlacesItLocallyAndRecordsItBeforeItWakes) {
  ObjectPool::CreatePool(kBullet, 2);
  // Read before spawning, since Spawn takes this copy out of the pooled list.
  SceneObject* front = ObjectPool::GetPooled(kBullet).front();
  SceneObject* parent = rt.CreateObject("Gun");
  parent->transform.localPosition = {10, 0, 0};
  parent->transform.localRotation = 90;
  // Position and rotation are local to the parent. Turned by the parent's 90 degrees, (1, 0)
  // becomes (0, 1), and added to (10, 0) it gives the world position (10, 1); the rotations add up
  // to 90 + 45 = 135.
  SceneObject* copy = ObjectPool::Spawn(kBullet, &parent->transform, Vec3{1, 0, 0}, 45);
  ASSERT_EQ(copy, front);
  EXPECT_TRUE(copy->ActiveInHierarchy());
  EXPECT_EQ(copy->transform.Parent(), &parent->transform);
  EXPECT_EQ(copy->transform.localPosition, (Vec3{1, 0, 0}));
  EXPECT_FLOAT_EQ(copy->transform.localRotation, 45);
  // A tolerance is needed because the cosine of 90 degrees does not come out as exactly zero in
  // floating point.
  EXPECT_NEAR(copy->transform.Position().x, 10, 1e-4);
  EXPECT_NEAR(copy->transform.Position().y, 1, 1e-4);
  EXPECT_FLOAT_EQ(copy->transform.Rotation(), 135);
  // the template's own scale is kept
  EXPECT_EQ(copy->transform.localScale, (Vec3{2, 2, 1}));
  auto* bullet = copy->GetComponent<TestBullet>();
  EXPECT_EQ(bullet->awakes, 1);
  EXPECT_TRUE(bullet->spawnedWhenEnabled);
  EXPECT_TRUE(ObjectPool::IsSpawned(copy));
  EXPECT_EQ(ObjectPool::CountPooled(kBullet), 1);
  EXPECT_EQ(ObjectPool::CountSpawned(kBullet), 1);
}

TEST_F(Pool, RecycledCopyIsReusedWithoutWakingAgain) {
  ObjectPool::CreatePool(kBullet, 1);
  SceneObject* parent = rt.CreateObject("Scaled");
  // A scaled parent, so that a scale picked up from it would show when the copy is used again.
  parent->transform.localScale = {3, 3, 1};
  SceneObject* a = ObjectPool::Spawn(kBullet, &parent->transform);
  rt.RunFrames(1);
  ObjectPool::Recycle(a);
  auto* bullet = a->GetComponent<TestBullet>();
  EXPECT_FALSE(a->ActiveSelf());
  EXPECT_EQ(a->transform.Parent(), &PoolObject().transform);
  EXPECT_FALSE(ObjectPool::IsSpawned(a));
  EXPECT_EQ(bullet->disables, 1);
  EXPECT_EQ(ObjectPool::CountPooled(kBullet), 1);
  SceneObject* b = ObjectPool::Spawn(kBullet, Vec3{0, 5, 0});
  EXPECT_EQ(b, a);
  // Awake runs once in a copy's life, while OnEnable runs at each spawn: one awake and two enables
  // after two spawns.
  EXPECT_EQ(bullet->awakes, 1);
  EXPECT_EQ(bullet->enables, 2);
  EXPECT_EQ(b->transform.Parent(), nullptr);
  EXPECT_EQ(b->transform.Position(), (Vec3{0, 5, 0}));
  // a reused copy has the scale a fresh one would have
  EXPECT_EQ(b->transform.localScale, (Vec3{2, 2, 1}));
}

TEST_F(Pool, PooledCopiesDestroyedElsewhereAreSkippedAndANewCopyIsRecorded) {
  ObjectPool::CreatePool(kBullet, 2);
  std::vector<SceneObject*> pooled = ObjectPool::GetPooled(kBullet);
  // Two ways to die: this copy is only marked and still exists when Spawn runs, while the next one
  // is gone at once. Spawn must pass over both.
  rt.Destroy(pooled[0]);
  rt.DestroyImmediate(pooled[1]);
  SceneObject* copy = ObjectPool::Spawn(kBullet, Vec3{3, 0, 0});
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, pooled[0]);
  EXPECT_TRUE(copy->ActiveSelf());
  EXPECT_TRUE(ObjectPool::IsSpawned(copy));
  EXPECT_EQ(copy->transform.Position(), (Vec3{3, 0, 0}));
  // Both dead entries have left the list, and the new copy is counted as spawned, not pooled.
  EXPECT_EQ(ObjectPool::CountPooled(kBullet), 0);
  rt.RunFrames(1);
  ObjectPool::Recycle(copy);
  // The replacement was recorded under the template, so recycling keeps it rather than destroying
  // it.
  EXPECT_EQ(ObjectPool::CountPooled(kBullet), 1);
}

TEST_F(Pool, SpawnedCopiesDestroyedElsewhereLeaveTheCounts) {
  // A size of 0 still makes the entry. Spawn then has to create each copy, but records it, unlike
  // a spawn without an entry.
  ObjectPool::CreatePool(kBullet, 0);
  SceneObject* a = ObjectPool::Spawn(kBullet);
  ObjectPool::Spawn(kBullet);
  rt.Destroy(a);
  // Lets the pending destruction finish before the spawned copies are counted.
  rt.RunFrames(1);
  EXPECT_EQ(ObjectPool::CountSpawned(kBullet), 1);
  EXPECT_EQ(ObjectPool::GetSpawned(kBullet).size(), 1u);
}

TEST_F(Pool, RecycleAllOfATemplateLeavesOtherTemplatesSpawned) {
  ObjectPool::CreatePool(kBullet, 0);
  ObjectPool::CreatePool(kSpark, 0);
  for (int i = 0; i < 3; ++i) ObjectPool::Spawn(kBullet);
  SceneObject* spark = ObjectPool::Spawn(kSpark);
  EXPECT_EQ(ObjectPool::CountSpawned(kBullet), 3);
  EXPECT_EQ(ObjectPool::CountSpawned(kSpark), 1);
  ObjectPool::RecycleAll(kBullet);
  EXPECT_EQ(ObjectPool::CountSpawned(kBullet), 0);
  EXPECT_EQ(ObjectPool::CountPooled(kBullet), 3);
  EXPECT_TRUE(ObjectPool::IsSpawned(spark));
  ObjectPool::RecycleAll();
  EXPECT_EQ(ObjectPool::CountSpawned(kSpark), 0);
  // The three bullets and the one spark all went back to their pools.
  EXPECT_EQ(ObjectPool::CountAllPooled(), 4);
}

TEST_F(Pool, GetListsFillClearOrAppend) {
  ObjectPool::CreatePool(kBullet, 2);
  ObjectPool::CreatePool(kSpark, 1);
  SceneObject* spawned = ObjectPool::Spawn(kBullet);
  std::vector<SceneObject*> list{rt.CreateObject("stale")};
  // With false the list is emptied first: the stale object goes and the one bullet still pooled
  // remains.
  ObjectPool::GetPooled(kBullet, list, false);
  EXPECT_EQ(list.size(), 1u);
  ObjectPool::GetPooled(kSpark, list, true);
  EXPECT_EQ(list.size(), 2u);
  EXPECT_EQ(ObjectPool::GetSpawned(kBullet, list, false), std::vector<SceneObject*>{spawned});
  // Appending does not look for duplicates: the same spawned copy is now in the list twice.
  EXPECT_EQ(ObjectPool::GetSpawned(kBullet, list, true).size(), 2u);
  // component forms
  EXPECT_EQ(ObjectPool::GetSpawned<TestBullet>(kBullet), std::vector<TestBullet*>{spawned->GetComponent<TestBullet>()});
  EXPECT_EQ(ObjectPool::GetPooled<TestBullet>(kBullet).size(), 1u);
  // One spark is pooled, but copies without the asked component are left out of the result.
  EXPECT_TRUE(ObjectPool::GetPooled<TestBullet>(kSpark).empty());
}

TEST_F(Pool, DestroyPooledKeepsTheEntryAndDestroyAllTakesTheSpawnedToo) {
  ObjectPool::CreatePool(kBullet, 2);
  SceneObject* live = ObjectPool::Spawn(kBullet);
  ObjRef pooled(ObjectPool::GetPooled(kBullet).front());
  ObjectPool::DestroyPooled(kBullet);
  // The count drops at once, although the objects themselves die only with the next frame.
  EXPECT_EQ(ObjectPool::CountPooled(kBullet), 0);
  rt.RunFrames(1);
  EXPECT_FALSE(pooled);
  EXPECT_TRUE(ObjectPool::IsSpawned(live));
  // the entry stays: a new spawn is still recorded
  EXPECT_TRUE(ObjectPool::IsSpawned(ObjectPool::Spawn(kBullet)));
  ObjectPool::DestroyAll(kBullet);
  EXPECT_EQ(ObjectPool::CountSpawned(kBullet), 0);
  EXPECT_EQ(ObjectPool::CountPooled(kBullet), 0);
  // The reference can still be made here, because DestroyAll leaves the object alive until the
  // frame below.
  ObjRef gone(live);
  rt.RunFrames(1);
  EXPECT_FALSE(gone);
}

TEST_F(Pool, ComponentFormsReturnTheComponentAndRejectTemplatesWithoutIt) {
  ObjectPool::CreatePool(kBullet, 1);
  TestBullet* b = ObjectPool::Spawn<TestBullet>(kBullet, Vec3{0, 1, 0});
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(ObjectPool::IsSpawned(b));
  ObjectPool::Recycle(b);
  EXPECT_FALSE(ObjectPool::IsSpawned(b));
  EXPECT_EQ(ObjectPool::CountPooled(kBullet), 1);

  // No copy is waiting, so the failing spawn below has to create one.
  ObjectPool::CreatePool(kSpark, 0);
  engine::Log::Capture log;
  EXPECT_EQ(ObjectPool::Spawn<TestBullet>(kSpark), nullptr);
  EXPECT_TRUE(log.Contains("'TestPoolSpark' has no TestBullet"));
  EXPECT_EQ(ObjectPool::CountSpawned(kSpark), 0);
  // The copy made for the failed spawn is not lost: it is returned to the pool and no longer
  // counts as spawned.
  EXPECT_EQ(ObjectPool::CountPooled(kSpark), 1);
}

TEST_F(Pool, ExtensionsForwardToThePool) {
  ObjectPoolExtensions::CreatePool(kBullet);
  SceneObject* a = ObjectPoolExtensions::Spawn(kBullet, Vec3{1, 1, 0}, 30.0f);
  EXPECT_TRUE(ObjectPoolExtensions::IsSpawned(a));
  EXPECT_EQ(ObjectPoolExtensions::CountSpawned(kBullet), 1);
  ObjectPoolExtensions::Recycle(a);
  EXPECT_EQ(ObjectPoolExtensions::CountPooled(kBullet), 1);
  TestBullet* b = ObjectPoolExtensions::Spawn<TestBullet>(kBullet);
  // The recycled copy is the only one pooled, so the component form must hand back that same
  // object.
  EXPECT_EQ(&b->gameObject(), a);
  ObjectPoolExtensions::DestroyAll(kBullet);
  EXPECT_EQ(ObjectPoolExtensions::CountPooled(kBullet), 0);
}

TEST_F(Pool, DelayRecycleWaitsScaledGameTime) {
  ObjectPool::CreatePool(kBullet, 0);
  SceneObject* host = rt.CreateObject("Gun");
  auto* hostComponent = host->AddComponent<TestBullet>();
  SceneObject* a = ObjectPool::Spawn(kBullet);
  SceneObject* b = ObjectPool::Spawn(kBullet);
  // At half speed one game second takes two seconds of running: after 1.9 only 0.95 has passed,
  // and after 2.1 it is 1.05.
  rt.clock.timeScale = 0.5f;
  ObjectPoolExtensions::DelayRecycle(a, *hostComponent, 1.0f);
  ObjectPoolExtensions::DelayRecycle(b, *hostComponent, 1.0f);
  rt.Destroy(b);  // a copy gone by then is skipped
  rt.RunFor(1.9);
  EXPECT_TRUE(ObjectPool::IsSpawned(a));
  rt.RunFor(0.2);
  EXPECT_FALSE(ObjectPool::IsSpawned(a));
  EXPECT_FALSE(a->ActiveSelf());
  // Just the first copy came back; the destroyed one must not be added to the pool.
  EXPECT_EQ(ObjectPool::CountPooled(kBullet), 1);
}

struct StartupCase {
  const char* mode;
  // Copies pooled straight after the scene load, before any frame has run.
  int afterLoad;
  // Copies pooled after two frames, still without a manual call.
  int afterFrame;
};

struct StartupPools : RuntimeTest, ::testing::WithParamInterface<StartupCase> {};

TEST_P(StartupPools, AreMadeOnceAtTheirMoment) {
  const StartupCase& c = GetParam();
  // The entry without a prefab is skipped in spite of its size of 3, so a full set is 2 + 1 = 3
  // copies.
  std::string scene = std::string(R"({"objects": [{"name": "Pool", "components": [{"type": "ObjectPool",
      "startupPoolMode": ")") + c.mode + R"(",
      "startupPools": [{"size": 2, "prefab": "TestPoolBullet"}, {"size": 3, "prefab": ""}, {"size": 1, "prefab": "TestPoolSpark"}]}]}]})";
  std::string error;
  ASSERT_TRUE(rt.LoadSceneFromJson("PoolScene", scene, engine::LoadSceneMode::Single, &error)) << error;
  EXPECT_EQ(ObjectPool::instance()->name(), "Pool");
  EXPECT_EQ(ObjectPool::CountAllPooled(), c.afterLoad);
  rt.RunFrames(2);
  EXPECT_EQ(ObjectPool::CountAllPooled(), c.afterFrame);
  // In the manual mode the first call makes the pools; after the automatic modes neither call may
  // add anything. All three modes therefore end with the same counts.
  ObjectPool::CreateStartupPools();
  ObjectPool::CreateStartupPools();
  EXPECT_EQ(ObjectPool::CountPooled(kBullet), 2);
  EXPECT_EQ(ObjectPool::CountPooled(kSpark), 1);
}

INSTANTIATE_TEST_SUITE_P(Modes, StartupPools,
                         ::testing::Values(StartupCase{"OnCreate", 3, 3}, StartupCase{"OnFirstUpdate", 0, 3},
                                           StartupCase{"CallManually", 0, 0}));

TEST_F(Pool, BadStartupModeIsASceneFileError) {
  std::string error;
  EXPECT_FALSE(rt.LoadSceneFromJson(
      "PoolScene", R"({"objects": [{"name": "Pool", "components": [{"type": "ObjectPool", "startupPoolMode": "Later"}]}]})",
      engine::LoadSceneMode::Single, &error));
  // The message has to name the field, so that a mistake in a scene file can be found.
  EXPECT_NE(error.find("startupPoolMode"), std::string::npos) << error;
}

}  // namespace
