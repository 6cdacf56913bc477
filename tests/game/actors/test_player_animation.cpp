// The hero template and its skeleton: every name the template gives exists
// in the skeleton, one skin per catalogue entry, and the animation component's
// rules for restarts, wins, skins, attachments and events.
#include <set>

#include "engine/anim/skeleton_component.h"
#include "engine/anim/skeleton_data.h"
#include "game/progress/skins.h"
#include "game/progress/variable_system.h"
#include "hero_scene.h"

using namespace game;

namespace {

// Spawns the real Hero template in the test world and checks it against its skeleton and through
// its PlayerAnimation. SetUp opens the world, points it at the source tree's assets, instantiates
// the hero and hands it to the game controller, and TearDown closes the world again. The tests
// then either look up the template's names in the skeleton data or call the animation methods and
// read back the current track, skin and slot attachments. A failed ASSERT in SetUp skips the test
// body, so the tests can use the three pointers unchecked.
struct HeroTemplate : ::testing::Test, herotest::HeroWorld {
  Player* spawned = nullptr;
  PlayerAnimation* pa = nullptr;
  engine::SkeletonAnimation* skeleton = nullptr;

  void SetUp() override {
    Open();
    engine::Paths::SetAssets(std::filesystem::path(PINFOLD_SOURCE_DIR) / "assets");
    engine::SceneObject* o = rt.Instantiate("Hero", engine::Vec3{0, 0, 0});
    ASSERT_TRUE(o);
    spawned = o->GetComponent<Player>();
    ASSERT_TRUE(spawned);
    pa = spawned->playerAnimation.Get();
    ASSERT_TRUE(pa);
    skeleton = o->GetComponent<engine::SkeletonAnimation>();
    ASSERT_TRUE(skeleton && skeleton->valid());
    // The controller has to know this hero before the first frame runs.
    gc->player = spawned;
    rt.RunFrames(1);
  }
  void TearDown() override { Close(); }
  std::string Current() const { return skeleton->AnimationName(); }
  // Gives the live slot, whose attachmentName changes as skins and attachments are set and is
  // empty when nothing shows. An unknown name yields null and the callers dereference the result,
  // so pass only slots the skeleton has.
  const engine::Slot* SlotNamed(const std::string& n) const {
    for (const engine::Slot& s : skeleton->skeleton()->Slots())
      if (s.data->name == n) return &s;
    return nullptr;
  }
};

// Records the calls of the animation events.
class RecordingLevel : public PlayerLevel {
  // Each override appends its own name, so the list shows both which callbacks ran and in what
  // order.
  PINFOLD_TYPE(RecordingLevel)
 public:
  std::vector<std::string> calls;
  void IntroPart01Stun() override { calls.push_back("IntroPart01Stun"); }
  void IntroPart01End() override { calls.push_back("IntroPart01End"); }
  void Story01Part01End() override { calls.push_back("Story01Part01End"); }
  void Story01Part02End() override { calls.push_back("Story01Part02End"); }
};

}  // namespace

TEST_F(HeroTemplate, EveryNameTheTemplateGivesExistsInTheHeroSkeleton) {
  const engine::SkeletonData& data = skeleton->skeleton()->Data();
  std::vector<std::string> animations = {
      pa->strIdle,        pa->strFrighten,     pa->strRun,          pa->strOnFaceMask,        pa->strDefaultAttack,
      pa->strSwordAttack, pa->strBaseballBatAttack, pa->strLose,    pa->strLoseFire,          pa->strLoseItem,
      pa->strLoseShockwave, pa->strLoseZombie, pa->strLoseGirlDead, pa->strIntroPart01,       pa->strIntroPart02,
      pa->strStory0Part01, pa->strStory0Part02, pa->strStory1Part1, pa->strStory1Part2,       pa->strStory1Part3,
      pa->strStory2Part1, pa->strStory2Part2,  pa->strStory3Part1,  pa->strStory3Part2,       pa->strStory4};
  // The win animations are a list, so they are joined to the single names and go through the same
  // lookup.
  animations.insert(animations.end(), pa->lstWin.begin(), pa->lstWin.end());
  EXPECT_GE(pa->lstWin.size(), 2u);
  for (const std::string& a : animations) {
    EXPECT_FALSE(a.empty());
    EXPECT_TRUE(data.FindAnimation(a)) << a;
  }
  for (const std::string& e : {pa->strEventIntroPart01Stun, pa->strEventIntroPart01End, pa->eventEndStory0Part01,
                               pa->eventEndStory0Part02})
    EXPECT_GE(data.FindEvent(e), 0) << e;
  std::pair<std::string, std::string> attachments[] = {{pa->slotFaceMask, pa->nameAttachFace},
                                                       {pa->slotHand, pa->nameAttachStaff},
                                                       {pa->slotSword2, pa->nameAttachSword2},
                                                       {pa->slotWoodenStick, pa->nameAttachWoodenStick}};
  for (const auto& [slot, attachment] : attachments) {
    // Attachments are looked up by slot index, so a missing slot, reported as a negative index,
    // has to stop the test here before the index is used.
    int s = data.FindSlot(slot);
    ASSERT_GE(s, 0) << slot;
    EXPECT_TRUE(skeleton->skeleton()->GetAttachment(s, attachment)) << slot << "/" << attachment;
  }
}

TEST_F(HeroTemplate, TheSkeletonHasOneSkinPerCatalogueEntryEachWithItsOwnLook) {
  const engine::SkeletonData& data = skeleton->skeleton()->Data();
  // Without this an empty catalogue would pass, since the loop would not run and both sets would
  // match a count of 0.
  ASSERT_GT(Skins::Count(), 0);
  std::set<std::string> bodies, hats;
  for (int i = 0; i < Skins::Count(); ++i) {
    // Skins are named by their catalogue index in decimal, "0" up to the count minus one.
    const engine::SkinData* skin = data.FindSkin(std::to_string(i));
    ASSERT_TRUE(skin) << i;
    const engine::AttachmentData* body = skin->Find(data.FindSlot("body"), "body");
    const engine::AttachmentData* hat = skin->Find(data.FindSlot("hat"), "hat");
    ASSERT_TRUE(body && hat) << i;
    // A set drops duplicates, so two skins sharing a body or hat image would leave it smaller than
    // the catalogue.
    bodies.insert(body->image);
    hats.insert(hat->image);
  }
  EXPECT_EQ(static_cast<int>(bodies.size()), Skins::Count());
  EXPECT_EQ(static_cast<int>(hats.size()), Skins::Count());
}

TEST_F(HeroTemplate, TheSelectedSkinIsSetByItsNumber) {
  VariableSystem::SetSkinSelected(11);
  pa->SetSkinPlayer();
  EXPECT_EQ(skeleton->skeleton()->SkinName(), "11");
}

TEST_F(HeroTemplate, PlayingTheRunningAnimationAgainDoesNotRestartIt) {
  pa->PlayRun();
  rt.RunFor(0.3);
  float t = skeleton->state()->GetCurrent(0)->trackTime;
  pa->PlayRun();
  // No time passes between the two readings, so they must match exactly. A restart would have put
  // the track back to 0 from about 0.3 seconds.
  EXPECT_EQ(skeleton->state()->GetCurrent(0)->trackTime, t);
  EXPECT_EQ(Current(), "run");
}

TEST_F(HeroTemplate, AnEmptyWinListLeavesTheCurrentAnimation) {
  pa->PlayRun();
  // With no win animation to choose from, PlayWin must leave the track alone.
  pa->lstWin.clear();
  pa->PlayWin();
  EXPECT_EQ(Current(), "run");
}

TEST_F(HeroTemplate, DeathsRestOnTheirLastFrame) {
  for (auto death : {&PlayerAnimation::Lose, &PlayerAnimation::LoseFire, &PlayerAnimation::LoseItem,
                     &PlayerAnimation::LoseZombie, &PlayerAnimation::LoseShockwave, &PlayerAnimation::LoseGirlDead}) {
    // Back to idle each time, so a death that set no animation would be judged on idle's entry and
    // not on the one left by the death before it.
    pa->PlayIdle();
    (pa->*death)();
    EXPECT_FALSE(skeleton->state()->GetCurrent(0)->loop) << Current();
  }
}

TEST_F(HeroTemplate, TheMaskStaysOnWhenTheNormalSkinNameIsEmptyAndComesOffOtherwise) {
  Play();
  spawned->OnFaceMask();
  EXPECT_EQ(SlotNamed("mask")->attachmentName, "face_mask");
  EXPECT_EQ(Current(), "mask_on");
  std::string normal = pa->strNormalSkin;
  // SetNormalSKin does nothing while this name is empty, so the mask stays. The saved name is put
  // back afterwards to show the same call taking the mask off.
  pa->strNormalSkin.clear();
  pa->SetNormalSKin();
  EXPECT_EQ(SlotNamed("mask")->attachmentName, "face_mask");
  pa->strNormalSkin = normal;
  pa->SetNormalSKin();
  EXPECT_EQ(SlotNamed("mask")->attachmentName, "");
}

TEST_F(HeroTemplate, EachWeaponShowsItsAttachment) {
  // Sword and Default share the sword slot; the bat and the stick have their own.
  struct Case {
    AttackType type;
    const char* slot;
  } cases[] = {{AttackType::Sword, "sword"}, {AttackType::Default, "sword"}, {AttackType::BaseballBat, "bat"},
               {AttackType::WoodenStick, "stick"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::EnumName(c.type));
    pa->SetSkin("0");  // every slot back to its setup attachment
    // The armed flag left by the previous case is cleared too, so each weapon is picked up by an
    // unarmed hero.
    spawned->isOnWeapon = false;
    Play();
    spawned->OnWeapon(c.type);
    // Checks all three slots, not just the expected one: for the bat, "bat" must be filled while
    // "sword" and "stick" are empty, so a weapon left showing also fails.
    for (const char* s : {"sword", "bat", "stick"})
      EXPECT_EQ(SlotNamed(s)->attachmentName.empty(), std::string(s) != c.slot) << s;
  }
}

TEST_F(HeroTemplate, TheIntroAndStoryEventsReachThePlayerLevelAndOthersAreIgnored) {
  auto* level = spawned->gameObject().AddComponent<RecordingLevel>();
  spawned->playerLevel = level;
  engine::TrackEntry entry;
  // The first four names match the event names held by the template and each leads to one
  // callback; "footstep" and the empty name match none and are dropped.
  for (const char* e : {"intro_stun", "intro_end", "story0_part1_end", "story0_part2_end", "footstep", ""}) {
    engine::AnimationEvent event;
    event.name = e;
    pa->Event(entry, event);
  }
  EXPECT_EQ(level->calls, (std::vector<std::string>{"IntroPart01Stun", "IntroPart01End", "Story01Part01End",
                                                    "Story01Part02End"}));
  // Emptied so that the next comparison sees only what the playing animation fires.
  level->calls.clear();
  // the intro animation fires its own events as it plays
  pa->PlayIntroPart01();
  // Five seconds takes in both events. The exact list also shows that each fires once, in this
  // order.
  rt.RunFor(5);
  EXPECT_EQ(level->calls, (std::vector<std::string>{"IntroPart01Stun", "IntroPart01End"}));
}

TEST_F(HeroTemplate, TheSpawnedHeroStandsOnAFloorAndRunsOffWhenTheLevelSaysSo) {
  // Gives the hero time to settle on the floor at y 0 before the run is measured.
  rt.RunFor(0.5);
  EXPECT_NEAR(spawned->transform().Position().y, 0, 0.05);
  spawned->SetCheckOnGround(true);
  spawned->StartMove(2.5f, DIRECTION::Left);
  pa->PlayRun();
  rt.RunFor(1);
  // Left is negative x, so 2.5 units per second for one second ends near -2.5. The margin of 0.15
  // allows for stepping and contact with the floor.
  EXPECT_NEAR(spawned->transform().Position().x, -2.5, 0.15);
  EXPECT_TRUE(spawned->onGround);
  EXPECT_EQ(Current(), "run");
}
