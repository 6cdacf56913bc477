// Every enemy kind's template, as a level places it: its own kind and
// animation kind, the animation and trigger it finds, and a skeleton that
// holds every animation the template names, drawn from art that exists.
#include <gtest/gtest.h>

#include <filesystem>

#include "enemy_arena.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_data.h"
#include "engine/physics/collider2d.h"
#include "game/actors/enemy_animation_base.h"

namespace gametest {

TEST_F(EnemyArena, EveryKindTemplateBuildsWithItsAnimationsAndArt) {
  const char* kinds[] = {"Enemy1", "Enemy2", "Enemy3", "Enemy4", "Enemy5", "Enemy6", "Enemy7",
                         "Enemy8", "Enemy9", "Enemy11", "Scorpion", "Dinosaur"};
  for (const char* kind : kinds) {
    SCOPED_TRACE(kind);
    Load(Kind(kind, 0));
    game::EnemyBase& e = enemy();
    EXPECT_EQ(std::string(e.TypeName()), kind);
    game::EnemyAnimationBase* anim = e.myAnimBase.Get();
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(std::string(anim->TypeName()), std::string(kind) + "Animation");
    ASSERT_NE(e.myTriggerCollider.Get(), nullptr);
    EXPECT_TRUE(e.myTriggerCollider->isTrigger);
    EXPECT_EQ(Obj("E")->layer, kEnemy);
    ASSERT_NE(anim->mySkeleton, nullptr);
    const engine::SkeletonData& data = anim->mySkeleton->Data();
    for (const std::string* name : {&anim->strIdle, &anim->strWalk, &anim->strAttack, &anim->strDeadNormal,
                                    &anim->strDeadFire, &anim->strDeadShockWave, &anim->strDeadStone,
                                    &anim->strDeadPlayer, &anim->strToxicSmoke, &anim->strDeadTrap}) {
      EXPECT_FALSE(name->empty());
      EXPECT_NE(data.FindAnimation(*name), nullptr) << *name;
    }
    for (const engine::SkinData& skin : data.skins)
      for (const auto& [key, attachment] : skin.attachments)
        EXPECT_TRUE(std::filesystem::exists(std::string(PINFOLD_SOURCE_DIR) + "/assets/art/" + attachment.image + ".svg"))
            << attachment.image;
  }
}

}  // namespace gametest
