// The templates of the girl and the companions on their real skeletons:
// every name they give exists, each operation plays its animation with the
// right loop flag, the mask skin and the horse's gold attachments.
#include <filesystem>
#include <functional>

#include "engine/anim/skeleton_component.h"
#include "engine/anim/skeleton_data.h"
#include "engine/base/paths.h"
#include "game/actors/companions/gold_box_animation.h"
#include "game/actors/companions/horse_animation.h"
#include "game/actors/companions/lincol_animation.h"
#include "game/actors/companions/lincol_item.h"
#include "girl_world.h"

using namespace game;

namespace {

// Instantiates asset templates by name, calls their animation scripts and reads back what the real
// skeletons then show. SetUp opens the world and points the asset path at the source tree, which
// must happen before a template is created. Spawn also runs one frame, so a test starts from an
// object that has had its first update. The static helpers read track 0, the skin and the slots
// through SkeletonAnimation; the gold box draws with SkeletonGraphic and is therefore read
// directly.
struct GirlTemplates : ::testing::Test, girltest::GirlWorld {
  void SetUp() override {
    Open();
    engine::Paths::SetAssets(std::filesystem::path(PINFOLD_SOURCE_DIR) / "assets");
  }
  void TearDown() override { Close(); }

  engine::SceneObject* Spawn(const char* name) {
    engine::SceneObject* o = rt.Instantiate(name, engine::Vec3{0, 0, 0});
    EXPECT_TRUE(o) << name;
    // The expectation above does not end the function, so a missing template returns null here and
    // the caller's ASSERT_TRUE stops the test.
    if (!o) return nullptr;
    auto* sk = o->GetComponent<engine::SkeletonAnimation>();
    EXPECT_TRUE(sk && sk->valid()) << name;
    rt.RunFrames(1);
    return o;
  }
  static const engine::TrackEntry* Current(engine::SceneObject* o) {
    // Null when nothing plays on track 0. The entry belongs to the animation state, so read it
    // afresh after another play call.
    return o->GetComponent<engine::SkeletonAnimation>()->state()->GetCurrent(0);
  }
  static std::string SkinOf(engine::SceneObject* o) {
    const engine::SkinData* s = o->GetComponent<engine::SkeletonAnimation>()->skeleton()->Skin();
    return s ? s->name : "";
  }
  static std::string SlotAttachment(engine::SceneObject* o, const char* slot) {
    engine::Slot* s = o->GetComponent<engine::SkeletonAnimation>()->skeleton()->FindSlot(slot);
    EXPECT_TRUE(s) << slot;
    // A missing slot and an empty slot both give an empty string; the expectation above is what
    // tells them apart.
    return s && s->attachment ? s->attachmentName : "";
  }
};

}  // namespace

TEST_F(GirlTemplates, EveryNameTheCompanionTemplatesGiveExistsInTheirSkeletons) {
  engine::SceneObject* girl = Spawn("Girl");
  engine::SceneObject* horse = Spawn("Horse");
  engine::SceneObject* box = Spawn("Lincol");
  ASSERT_TRUE(girl && horse && box);
  auto* ga = girl->GetComponent<GirlAnimation>();
  auto* ha = horse->GetComponent<HorseAnimation>();
  auto* la = box->GetComponent<LincolAnimation>();
  struct Case {
    engine::SceneObject* o;
    std::vector<std::string> animations;
  } cases[] = {
      {girl,
       {ga->strHappy, ga->strRideAHorse, ga->strIdle, ga->strRun, ga->strWin, ga->strFear, ga->strDeadNormal,
        ga->strDeadFire, ga->strDeadToxic, ga->strDeadShockWave, ga->strStoryLevel13, ga->strFalling,
        ga->strIdleFear, GirlAnimation::kRunFear, GirlAnimation::kHungry, GirlAnimation::kEatApple}},
      {horse, {ha->strIdle, ha->strFalling, ha->strRun}},
      {box, {la->strIdle, la->strStory1, la->strStory2, la->strStory3}},
  };
  for (const Case& c : cases) {
    const engine::SkeletonData& data = c.o->GetComponent<engine::SkeletonAnimation>()->skeleton()->Data();
    for (const std::string& a : c.animations) {
      // Checked apart from the lookup because playing an empty name does nothing, so a name left
      // blank in a template would otherwise go unnoticed in play.
      EXPECT_FALSE(a.empty()) << c.o->name;
      EXPECT_TRUE(data.FindAnimation(a)) << c.o->name << ": " << a;
    }
  }
  const engine::SkeletonData& gd = girl->GetComponent<engine::SkeletonAnimation>()->skeleton()->Data();
  // Both skins have to exist, since the mask is put on and taken off by switching between them.
  EXPECT_TRUE(gd.FindSkin(ga->strNormalSkin));
  EXPECT_TRUE(gd.FindSkin(ga->strFaceMaskNormalSkin));
  // the girl's template finds its own animation and effector
  Girl* g = girl->GetComponent<Girl>();
  // The link must lead to the component on the same object, not just to some animation.
  EXPECT_EQ(g->myAnimation.Get(), ga);
  EXPECT_TRUE(g->platformEffector.Get());
  EXPECT_EQ(box->GetComponent<LincolItem>()->myAnimation.Get(), la);
}

TEST_F(GirlTemplates, EachGirlOperationPlaysItsAnimationWithItsLoopFlag) {
  engine::SceneObject* o = Spawn("Girl");
  ASSERT_TRUE(o);
  auto* a = o->GetComponent<GirlAnimation>();
  struct Case {
    const char* op;
    std::function<void()> play;
    const char* animation;
    bool loop;
  } cases[] = {
      {"PlayHappy", [&] { a->PlayHappy(); }, "happy", false},
      {"PlayRideAHorse", [&] { a->PlayRideAHorse(); }, "ride_horse", true},
      {"PlayIdleFear", [&] { a->PlayIdleFear(); }, "idle_fear", true},
      {"PlayRun", [&] { a->PlayRun(); }, "run", true},
      {"PlayRunFear", [&] { a->PlayRunFear(); }, "chay2", true},
      {"PlayWin", [&] { a->PlayWin(); }, "win", true},
      {"PlayFear", [&] { a->PlayFear(); }, "fear", true},
      {"PlayFalling", [&] { a->PlayFalling(); }, "falling", true},
      {"PlayDeadNormal", [&] { a->PlayDeadNormal(); }, "dead_normal", false},
      {"PlayDeadFire", [&] { a->PlayDeadFire(); }, "dead_fire", false},
      {"PlayDeadShockWave", [&] { a->PlayDeadShockWave(); }, "dead_shockwave", false},
      {"PlayDeadToxic", [&] { a->PlayDeadToxic(); }, "dead_toxic", false},
      {"PlayHungry", [&] { a->PlayHungry(); }, "idle_bi_doi", false},
      {"PlayStoryLevel13", [&] { a->PlayStoryLevel13(); }, "story_level13", false},
      {"PlayEatApple", [&] { a->PlayEatApple(); }, "an_tao", true},
      {"PlayIdle", [&] { a->PlayIdle(); }, "idle", true},
  };
  for (const Case& c : cases) {
    c.play();
    // Read without running a frame, so an operation must put its animation on the track during the
    // call itself.
    const engine::TrackEntry* e = Current(o);
    ASSERT_TRUE(e) << c.op;
    EXPECT_EQ(e->Name(), c.animation) << c.op;
    EXPECT_EQ(e->loop, c.loop) << c.op;
  }
  // an empty name plays nothing
  a->strWin.clear();
  a->PlayWin();
  EXPECT_EQ(Current(o)->Name(), "idle");
}

TEST_F(GirlTemplates, TheFaceMaskSwitchesTheGirlsSkinOnlyWithBothSkinNamesSet) {
  engine::SceneObject* o = Spawn("Girl");
  ASSERT_TRUE(o);
  Girl* g = o->GetComponent<Girl>();
  EXPECT_EQ(SkinOf(o), "normal");
  EXPECT_EQ(SlotAttachment(o, "mask"), "");
  g->OnFaceMask();
  EXPECT_EQ(SkinOf(o), "mask");
  // The attachment in the slot comes with the skin: it appears with "mask" and goes again with
  // "normal".
  EXPECT_EQ(SlotAttachment(o, "mask"), "mask");
  g->OffFaceMask();
  EXPECT_EQ(SkinOf(o), "normal");
  EXPECT_EQ(SlotAttachment(o, "mask"), "");

  struct Case {
    const char* normal;
    const char* mask;
  } oneName[] = {{"normal", ""}, {"", "mask"}};
  auto* a = o->GetComponent<GirlAnimation>();
  // She wears "normal" at this point, so staying there means nothing was switched. The row with
  // only "mask" set matters most: its target skin exists, yet SetNormalSkin(true) must refuse it
  // because there would be no name to switch back to.
  for (const Case& c : oneName) {
    a->strNormalSkin = c.normal;
    a->strFaceMaskNormalSkin = c.mask;
    a->SetNormalSkin(true);
    EXPECT_EQ(SkinOf(o), "normal") << c.normal << "|" << c.mask;
    a->SetNormalSkin(false);
    EXPECT_EQ(SkinOf(o), "normal") << c.normal << "|" << c.mask;
  }
}

TEST_F(GirlTemplates, AGirlPlacedWithTheMaskOnWearsItFromHerFirstFrame) {
  // Spawn is not used because it runs a frame, and the flag has to be set before her first update
  // reads it.
  engine::SceneObject* o = rt.Instantiate("Girl", engine::Vec3{0, 0, 0});
  ASSERT_TRUE(o);
  o->GetComponent<Girl>()->isFaceMask = true;
  rt.RunFrames(1);
  EXPECT_EQ(SkinOf(o), "mask");
  EXPECT_TRUE(o->GetComponent<Girl>()->IsFaceMask());
}

TEST_F(GirlTemplates, TheHorsePlaysItsAnimationsAndHangsEachGoldSackOnlyWhenBothNamesAreSet) {
  engine::SceneObject* o = Spawn("Horse");
  ASSERT_TRUE(o);
  auto* h = o->GetComponent<HorseAnimation>();
  EXPECT_EQ(SlotAttachment(o, "gold1"), "");
  EXPECT_EQ(SlotAttachment(o, "gold2"), "");
  // With this name gone, the second call must leave its slot empty while the first sack, whose
  // names are both set, is still hung.
  h->strAttachmentGold2.clear();
  h->SetAttachmentGold1();
  h->SetAttachmentGold2();
  EXPECT_EQ(SlotAttachment(o, "gold1"), "gold_sack");
  EXPECT_EQ(SlotAttachment(o, "gold2"), "");
  h->strAttachmentGold2 = "gold_sack";
  h->SetAttachmentGold2();
  EXPECT_EQ(SlotAttachment(o, "gold2"), "gold_sack");
  // the sacks stay on whatever the horse plays
  struct Case {
    std::function<void()> play;
    const char* animation;
  } cases[] = {{[&] { h->PlayRun(); }, "run"}, {[&] { h->PlayFalling(); }, "falling"}, {[&] { h->PlayIdle(); }, "idle"}};
  for (const Case& c : cases) {
    c.play();
    // Letting frames pass matters here: the sacks have to survive the animation being applied to
    // the skeleton, not just the call that starts it.
    rt.RunFor(0.3);
    EXPECT_EQ(Current(o)->Name(), c.animation);
    EXPECT_TRUE(Current(o)->loop);
    EXPECT_EQ(SlotAttachment(o, "gold1"), "gold_sack") << c.animation;
    EXPECT_EQ(SlotAttachment(o, "gold2"), "gold_sack") << c.animation;
  }
}

TEST_F(GirlTemplates, TheTalkingBoxPlaysAStoryAnimationOnceOnlyWhenItHasOne) {
  engine::SceneObject* o = Spawn("Lincol");
  ASSERT_TRUE(o);
  auto* item = o->GetComponent<LincolItem>();
  auto* a = o->GetComponent<LincolAnimation>();
  struct Case {
    std::function<void()> play;
    const char* animation;
  } cases[] = {{[&] { item->PlayStory1Animation(); }, "story1"},
               {[&] { item->PlayStory2Animation(); }, "story2"},
               {[&] { item->PlayStory3Animation(); }, "story3"}};
  for (const Case& c : cases) {
    c.play();
    EXPECT_EQ(Current(o)->Name(), c.animation);
    // A story plays through once, unlike the idle further down, which loops.
    EXPECT_FALSE(Current(o)->loop);
  }
  a->strStory1.clear();
  item->PlayStory1Animation();
  // The last row left "story3" on the track, so finding it still there shows that the call with
  // the cleared name replaced nothing.
  EXPECT_EQ(Current(o)->Name(), "story3");
  a->PlayIdle();
  EXPECT_TRUE(Current(o)->loop);
  // without an animation component the calls do nothing
  engine::SceneObject* bare = rt.CreateObject("bare");
  auto* lone = bare->AddComponent<LincolItem>();
  lone->PlayStory1Animation();
  // There was no component to find, so the link stays empty and the call above had to cope with
  // that.
  EXPECT_FALSE(lone->myAnimation.Get());
}

TEST_F(GirlTemplates, TheGoldBoxIdlesInALoopAndOpensOnce) {
  engine::SceneObject* o = rt.Instantiate("GoldBox", engine::Vec3{0, 0, 0});
  ASSERT_TRUE(o);
  rt.RunFrames(1);
  // This template carries a SkeletonGraphic, so the fixture's helpers, which look for a
  // SkeletonAnimation, cannot be used on it.
  auto* graphic = o->GetComponent<engine::SkeletonGraphic>();
  ASSERT_TRUE(graphic && graphic->valid());
  const engine::SkeletonData& data = graphic->skeleton()->Data();
  auto* box = o->GetComponent<GoldBoxAnimation>();
  EXPECT_TRUE(data.FindAnimation(box->strIdle));
  EXPECT_TRUE(data.FindAnimation(box->strOpen));
  box->PlayOpenAnimation();
  const engine::TrackEntry* e = graphic->state()->GetCurrent(0);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->Name(), "open");
  EXPECT_FALSE(e->loop);
  rt.RunFor(2);
  // Two seconds outlast the opening. A finished entry that does not loop stays current, so the
  // track can still be read here, and it holds until PlayIdleAnimation replaces it.
  EXPECT_TRUE(graphic->state()->GetCurrent(0)->IsComplete());
  box->PlayIdleAnimation();
  EXPECT_EQ(graphic->state()->GetCurrent(0)->Name(), "idle");
  EXPECT_TRUE(graphic->state()->GetCurrent(0)->loop);
}

TEST_F(GirlTemplates, TheDemoSceneLoadsAndItsStoneKillsTheGirlAndCuesTheCompanions) {
  ASSERT_TRUE(rt.LoadScene("GirlDemo"));
  // The objects are found by the names they have in the scene, so renaming one there breaks this
  // test.
  engine::SceneObject* girl = rt.Find("girl");
  engine::SceneObject* horse = rt.Find("Horse");
  engine::SceneObject* box = rt.Find("TalkingBox");
  ASSERT_TRUE(girl && horse && box);
  // Nothing is triggered by hand: within these two seconds the scene's own stone has to fall and
  // its own scripts have to hang both sacks and start the story.
  rt.RunFor(2);
  EXPECT_TRUE(girl->GetComponent<Girl>()->IsDead());
  EXPECT_EQ(SlotAttachment(horse, "gold1"), "gold_sack");
  EXPECT_EQ(SlotAttachment(horse, "gold2"), "gold_sack");
  EXPECT_EQ(Current(box)->Name(), "story1");
}
