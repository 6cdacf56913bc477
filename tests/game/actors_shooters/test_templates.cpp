// Every template of the shooters and traps builds, and names only animations
// its skeleton has.
#include <gtest/gtest.h>

#include "engine/anim/skeleton_component.h"
#include "engine/anim/skeleton_data.h"
#include "game/actors/enemy_animation_base.h"
#include "game/actors/enemy_base.h"
#include "game/foundation/object_pool.h"
#include "shooters_fixture.h"

namespace gametest {

// Loads each shooter and trap template by itself, then a whole demo scene, to catch broken data as
// well as broken behaviour. The first test searches the log for fault words and looks up the
// animation names of the enemy animation component in the skeleton's own data. The second lets the
// demo play for three seconds and checks who died and who was spared.
struct Templates : Shooters {};

TEST_F(Templates, EachBuildsAndAnimatesWithWhatItsSkeletonHas) {
  const char* names[] = {"Enemy10", "AssasinGun", "Bullet", "BulletHit", "Crossbow", "Arrow", "AttackRaycast",
                         "Bomb", "Mine", "Explosion", "AnimalTrap", "TrapItem", "LaserProjectile", "LaserImpact"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    // Opened before loading, so that faults reported while the template is built are caught too.
    engine::Log::Capture log;
    Load(Place("It", name, 0, 2));
    rt.RunFrames(3);
    for (const char* fault : {"no animation", "no skin", "unknown", "cannot", "no pool"})
      EXPECT_FALSE(log.Contains(fault)) << fault;
    auto* anim = Find<game::EnemyAnimationBase>("It");
    auto* skel = Find<engine::SkeletonAnimation>("It");
    // A template without this component has no animation names to check.
    if (!anim) continue;
    ASSERT_NE(skel, nullptr);
    std::string error;
    auto data = engine::SkeletonData::Load(skel->skeletonDataAsset, &error);
    ASSERT_TRUE(data) << error;
    // Empty names are skipped, since a template need not name an animation for each kind of death.
    for (const std::string* n : {&anim->strIdle, &anim->strWalk, &anim->strAttack, &anim->strDeadNormal,
                                 &anim->strDeadFire, &anim->strDeadShockWave, &anim->strDeadStone,
                                 &anim->strDeadPlayer, &anim->strToxicSmoke, &anim->strDeadTrap})
      if (!n->empty()) { EXPECT_NE(data->FindAnimation(*n), nullptr) << *n; }
  }
}

}  // namespace gametest

namespace gametest {

TEST_F(Templates, TheDemoScenePlaysOutAsShown) {
  ASSERT_TRUE(rt.LoadScene("ShootersDemo"));
  rt.RunFor(3);
  auto dead = [&](const char* name) { return Find<game::EnemyBase>(name)->IsDead(); };
  EXPECT_TRUE(dead("GoonA")) << "shot by the gunman";
  EXPECT_FALSE(dead("GoonB")) << "the cover stopped the bullet";
  EXPECT_TRUE(dead("GoonC")) << "struck by the arrow";
  EXPECT_TRUE(dead("GoonD")) << "caught in the spring trap";
  EXPECT_EQ(game::ObjectPool::CountSpawned("LaserProjectile"), 0) << "both bolts went back to the pool";
}

}  // namespace gametest
