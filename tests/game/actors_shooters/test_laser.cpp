// The laser bolt: its flight, its burst, and both going back to the pool.
#include <gtest/gtest.h>

#include "game/foundation/object_pool.h"
#include "game/items/projectiles/laser_projectile.h"
#include "shooters_fixture.h"

namespace gametest {

using game::LaserProjectile;
using game::ObjectPool;

// Fires laser bolts into a bare arena and follows them through flight, burst and recycling. A bolt
// flies down and to the left until it passes its own pointX, then returns to its pool and leaves a
// burst, which is pooled in turn after 2 s. The checks rest on pool counts, so one round must
// finish before the next bolt is fired.
struct Laser : Shooters {};

TEST_F(Laser, TheBoltFliesDownLeftAndBurstsPastItsPoint) {
  Load("");
  engine::Vec2 d = LaserProjectile::FlightDirection();
  EXPECT_LT(d.x, -0.5f);
  EXPECT_LT(d.y, -0.5f);
  LaserProjectile* bolt = LaserProjectile::Fire("LaserProjectile", {1.77f, 11, 0}, &Obj("Floor")->transform);
  ASSERT_NE(bolt, nullptr);
  EXPECT_EQ(bolt->target.Get(), Obj("Floor"));
  EXPECT_GE(bolt->pointX, -7);
  EXPECT_LE(bolt->pointX, -5.5f);
  // Copied while the bolt is in flight, since it is back in the pool by the time the burst is
  // measured.
  float pointX = bolt->pointX;
  rt.RunFrames(1);
  EXPECT_FLOAT_EQ(bolt->transform().localRotation, 90);
  // One frame of 1/60 s at 30 units a second moves the bolt half a unit along its direction.
  EXPECT_NEAR(bolt->transform().Position().x, 1.77f + d.x * 30 / 60, 1e-3);
  ASSERT_TRUE(rt.RunUntil([] { return ObjectPool::CountSpawned("LaserProjectile") == 0; }, 2));
  ASSERT_EQ(ObjectPool::CountSpawned("LaserImpact"), 1);
  engine::SceneObject* burst = ObjectPool::GetSpawned("LaserImpact").front();
  EXPECT_LT(burst->transform.Position().x, pointX);
  EXPECT_GT(burst->transform.Position().x, pointX - 1) << "it bursts where it crossed its point";
}

TEST_F(Laser, BoltsAndBurstsAreRecycledNotDestroyed) {
  Load("");
  LaserProjectile* first = LaserProjectile::Fire("LaserProjectile", {1.77f, 11, 0}, nullptr);
  ASSERT_NE(first, nullptr);
  engine::SlotId boltId = first->gameObject().Id();
  ASSERT_TRUE(rt.RunUntil([] { return ObjectPool::CountSpawned("LaserProjectile") == 0; }, 2));
  EXPECT_EQ(ObjectPool::CountPooled("LaserProjectile"), 1);
  rt.RunFor(2.1);
  EXPECT_EQ(ObjectPool::CountSpawned("LaserImpact"), 0) << "the burst went back after 2 s";
  EXPECT_EQ(ObjectPool::CountPooled("LaserImpact"), 1);
  // Counted after one full round, when the bolt and its burst already exist.
  size_t objects = rt.LiveObjects().size();
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    LaserProjectile* bolt = LaserProjectile::Fire("LaserProjectile", {1.77f, 9.5f + i * 0.5f, 0}, nullptr);
    ASSERT_NE(bolt, nullptr);
    EXPECT_EQ(bolt->gameObject().Id(), boltId) << "the same bolt comes back";
    // A pooled burst is already there when the bolt sets out, so the bolt's return has to be
    // awaited as well.
    ASSERT_TRUE(rt.RunUntil([] { return ObjectPool::CountPooled("LaserImpact") == 1 &&
                                        ObjectPool::CountSpawned("LaserProjectile") == 0; }, 4));
    rt.RunFor(2.1);
  }
  EXPECT_EQ(rt.LiveObjects().size(), objects) << "no copies pile up";
}

}  // namespace gametest
