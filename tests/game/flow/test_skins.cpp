// The skin shop and the not-enough-gold dialog of the home screen, and what the win screen's
// gift leaves in the shop, in the real scenes.
#include "tests/game/flow/flow_fixture.h"

#include "engine/anim/animation_state.h"
#include "engine/anim/skeleton_component.h"
#include "game/progress/skins.h"
#include "game/ui/ui_not_enough_gold.h"
#include "game/ui/ui_skin.h"

namespace flowtest {

namespace {
// Takes the shop through buying, trying on, unlocking by ads and the free-gold offer, and checks
// both the saved player state and what the cells, the preview and the home hero show. Cell turns a
// catalogue index into a scene path, and OpenShop has to run before a cell is pressed. FirstSkin
// picks a skin by how it is sold rather than by a fixed index. Gold, ownership, ad outcomes and
// timers that a test plants are put in place before a Restart, so the new run begins with them.
std::string Cell(int skin) { return "Canvas/Skin/Grid/Skin" + std::to_string(skin); }
}  // namespace

struct SkinShop : Flow {
  void OpenShop() {
    Press("Canvas/Left/Skin");
    rt->RunFor(0.5);
    ASSERT_TRUE(Active("Canvas/Skin"));
  }
  UISkin* Shop() { return Find("Canvas/Skin")->GetComponent<UISkin>(); }
  engine::SkeletonGraphic* Preview() { return Shop()->skeletonPreview.Get(); }
  std::string HomeHeroSkin() { return Find("Canvas/Hero")->GetComponent<engine::SkeletonGraphic>()->initialSkinName; }
  std::string PreviewAnimation() {
    // The track has no entry when nothing plays on it; the empty name then fails a comparison
    // instead of crashing the test.
    engine::TrackEntry* t = Preview()->state()->GetCurrent(0);
    return t ? t->Name() : "";
  }
  // The first skin of the catalogue sold for gold (or for an ad), after skin 0.
  static int FirstSkin(bool byAds) {
    // Skin 0 is left out because a new player already owns it. The result is -1 when the catalogue
    // has no skin of the wanted kind.
    for (int i = 1; i < Skins::Count(); ++i)
      if (Skins::IsOpenByAds(i) == byAds) return i;
    return -1;
  }
};

TEST_F(SkinShop, TheShopShowsEverySkinOfTheCatalogueWithItsWayToGetIt) {
  OpenShop();
  ASSERT_EQ(Shop()->lstViewSkin.size(), static_cast<size_t>(Skins::Count()));
  ASSERT_GE(Skins::Count(), 12);
  for (int i = 0; i < Skins::Count(); ++i) {
    SCOPED_TRACE(i);
    ViewSkin* cell = Find(Cell(i))->GetComponent<ViewSkin>();
    EXPECT_EQ(cell->imgAvt.Get()->sprite, Skins::GetAvtSkin(i));
    EXPECT_TRUE(std::filesystem::exists(engine::Paths::Assets() / "art" / (Skins::GetAvtSkin(i) + ".svg"))) << "its avatar is drawn";
    // In a new save only skin 0 is owned, so each other cell must show one way to get it, BuyCoin
    // or WatchAds, and never both.
    bool owned = i == 0;
    EXPECT_EQ(Active(Cell(i) + "/BuyCoin"), !owned && !Skins::IsOpenByAds(i));
    EXPECT_EQ(Active(Cell(i) + "/WatchAds"), !owned && Skins::IsOpenByAds(i));
    if (!Skins::IsOpenByAds(i)) { EXPECT_EQ(Text(Cell(i) + "/BuyCoin/Price"), std::to_string(Skins::GetPriceUnlock(i))); }
    EXPECT_EQ(Active(Cell(i) + "/Selected"), i == 0);
  }
  EXPECT_EQ(Preview()->initialSkinName, "0");
  Press("Canvas/Skin/Back");
  EXPECT_FALSE(Active("Canvas/Skin"));
}

TEST_F(SkinShop, BuyingWithEnoughGoldOwnsAndEquipsTheSkinAndOneGoldShortChangesNothing) {
  int skin = FirstSkin(false);
  int price = Skins::GetPriceUnlock(skin);
  struct Case {
    int gold;
    bool buys;
  };
  // The two amounts sit on either side of the limit: for a price of 100, 99 must fail and 100 must
  // do. The failing case goes first because it leaves the skin unowned, as the second case needs.
  for (Case c : {Case{price - 1, false}, Case{price, true}}) {
    SCOPED_TRACE(c.gold);
    // Emptying the purse first makes the balance exactly c.gold. With a price of 100, the failed
    // case leaves 99, which is spent here before 100 is added.
    VariableSystem::SpendGold(VariableSystem::Gold());
    VariableSystem::AddGold(c.gold);
    Restart();
    OpenShop();
    Press(Cell(skin) + "/BuyCoin");
    EXPECT_EQ(Active("Canvas/NotEnoughGold"), !c.buys);
    EXPECT_EQ(VariableSystem::IsSkinBought(skin), c.buys);
    EXPECT_EQ(VariableSystem::Gold(), c.buys ? 0 : c.gold);
    EXPECT_EQ(VariableSystem::SkinSelected(), c.buys ? skin : 0);
    EXPECT_EQ(Preview()->initialSkinName, std::to_string(skin)) << "the skin is tried on either way";
    EXPECT_EQ(HomeHeroSkin(), c.buys ? std::to_string(skin) : "0");
    if (!c.buys) {
      Press("Canvas/NotEnoughGold/Panel/Close");
      rt->RunFor(0.5);
      EXPECT_FALSE(Active("Canvas/NotEnoughGold"));
      EXPECT_TRUE(Active("Canvas/Skin")) << "back in the shop";
      continue;
    }
    EXPECT_FALSE(Active(Cell(skin) + "/BuyCoin")) << "an owned skin has no price";
    EXPECT_TRUE(Active(Cell(skin) + "/Selected"));
    EXPECT_FALSE(Active(Cell(0) + "/Selected"));
    EXPECT_EQ(PreviewAnimation(), kSkinWonAnimation);
    rt->RunFor(1.6);
    EXPECT_EQ(PreviewAnimation(), "idle") << "the win dance gives way to idle after 1.5 s";
  }
  Restart();
  EXPECT_EQ(HomeHeroSkin(), std::to_string(skin)) << "the home hero wears it after a restart";
}

TEST_F(SkinShop, ChoosingASkinNotOwnedOnlyTriesItOnAndChoosingAnOwnedOneEquipsIt) {
  int other = FirstSkin(false);
  // This makes the skin owned without equipping it: SkinSelected is still 0 below, until the cell
  // is pressed.
  VariableSystem::ActiveSkin(other);
  Restart();
  OpenShop();
  // Skin 3 stands for one that is not owned, so the test needs a catalogue whose first gold skin
  // is another one.
  Press(Cell(3));
  EXPECT_EQ(Preview()->initialSkinName, "3");
  // The mark in the shop follows the skin being tried on, while SkinSelected stays at 0. Only the
  // latter tells what is equipped.
  EXPECT_TRUE(Active(Cell(3) + "/Selected"));
  EXPECT_EQ(VariableSystem::SkinSelected(), 0);
  Press("Canvas/Skin/Back");
  EXPECT_EQ(HomeHeroSkin(), "0");

  OpenShop();
  EXPECT_EQ(Preview()->initialSkinName, "0") << "reopened on the equipped skin";
  Press(Cell(other));
  EXPECT_EQ(VariableSystem::SkinSelected(), other);
  EXPECT_EQ(HomeHeroSkin(), std::to_string(other));
}

TEST_F(SkinShop, AnAdSkinUnlocksOnlyWhenTheAdIsWatchedToTheEnd) {
  int skin = FirstSkin(true);
  VariableSystem::AddGold(10);
  struct Case {
    const char* outcome;
    bool unlocks;
  };
  // The paid case has to come last, since it leaves the skin owned and a later case would find no
  // WatchAds button to press.
  for (Case c : {Case{"skipped", false}, Case{"failed", false}, Case{"paid", true}}) {
    SCOPED_TRACE(c.outcome);
    engine::Settings::Set("ads.rewardedOutcome", c.outcome);
    Restart();
    OpenShop();
    Press(Cell(skin) + "/WatchAds");
    rt->RunFor(3);
    EXPECT_EQ(VariableSystem::IsSkinBought(skin), c.unlocks);
    EXPECT_EQ(Active(Cell(skin) + "/WatchAds"), !c.unlocks);
    EXPECT_EQ(VariableSystem::SkinSelected(), c.unlocks ? skin : 0);
  }
  EXPECT_EQ(VariableSystem::Gold(), 10) << "an ad skin costs no gold";
}

TEST_F(SkinShop, FreeGoldComesOncePerFiveMinutesAlsoAcrossARestart) {
  // The wait follows this clock and not the engine's time: after RunFor(3) the timer still reads
  // the full 00:05:00, and only AdvanceSeconds moves it. The clock is in place before Restart, so
  // the whole run uses it.
  FakeClock clock(DateTime::FromUnixSeconds(1798056000));
  Restart();
  OpenShop();
  Press(Cell(FirstSkin(false)) + "/BuyCoin");
  ASSERT_TRUE(Active("Canvas/NotEnoughGold"));
  EXPECT_FALSE(Active("Canvas/NotEnoughGold/Panel/Offer/Locked")) << "the first offer is open";
  Press("Canvas/NotEnoughGold/Panel/Offer");
  rt->RunFor(3);
  EXPECT_EQ(VariableSystem::Gold(), 50);
  EXPECT_FALSE(Active("Canvas/NotEnoughGold")) << "closed once paid";

  Press(Cell(FirstSkin(false)) + "/BuyCoin");
  // The frames let the reopened dialog refresh its lock and timer before they are read.
  rt->RunFrames(2);
  EXPECT_TRUE(Active("Canvas/NotEnoughGold/Panel/Offer/Locked"));
  EXPECT_EQ(Text("Canvas/NotEnoughGold/Panel/Offer/Locked/Timer"), "00:05:00");
  clock.AdvanceSeconds(1);
  rt->RunFrames(1);
  EXPECT_EQ(Text("Canvas/NotEnoughGold/Panel/Offer/Locked/Timer"), "00:04:59");

  Restart();
  OpenShop();
  Press(Cell(FirstSkin(false)) + "/BuyCoin");
  rt->RunFrames(2);
  EXPECT_TRUE(Active("Canvas/NotEnoughGold/Panel/Offer/Locked")) << "the wait outlasts a restart";
  // With the second already advanced, this makes 301 of the 300 seconds to wait, so the timer has
  // to stop at zero and not run below it.
  clock.AdvanceSeconds(300);
  rt->RunFrames(2);
  EXPECT_FALSE(Active("Canvas/NotEnoughGold/Panel/Offer/Locked"));
  EXPECT_EQ(Text("Canvas/NotEnoughGold/Panel/Offer/Locked/Timer"), "00:00:00");
  // A second payment of 50 on top of the first gives the 100 checked below.
  Press("Canvas/NotEnoughGold/Panel/Offer");
  rt->RunFor(3);
  EXPECT_EQ(VariableSystem::Gold(), 100) << "and then the offer pays again";
}

TEST_F(SkinShop, AnUnreadableFreeGoldWaitIsReportedAndKeptAndHoldsNothingBack) {
  // Both ends of the wait are spoiled, under keys built from kTimerKey so that they stay the ones
  // the dialog uses.
  PrefsImpl::SetString(std::string(UINotEnoughGold::kTimerKey) + "_start_time", "not a date");
  PrefsImpl::SetString(std::string(UINotEnoughGold::kTimerKey) + "_finish_time", "not a date");
  Restart();
  OpenShop();
  Press(Cell(FirstSkin(false)) + "/BuyCoin");
  rt->RunFrames(2);
  ASSERT_TRUE(Active("Canvas/NotEnoughGold"));
  EXPECT_FALSE(Active("Canvas/NotEnoughGold/Panel/Offer/Locked"));
  // Read after the dialog has been shown, to prove that opening it does not overwrite the stored
  // text.
  EXPECT_EQ(PrefsImpl::GetString(std::string(UINotEnoughGold::kTimerKey) + "_finish_time", ""), "not a date");
}

TEST_F(SkinShop, TheShopShowsWhatTheWinScreensGiftGaveOrOffered) {
  // a gift taken (by a watched ad) is owned and equipped; a gold skin offered and declined is
  // unlocked by an ad from then on
  Press("Canvas/Bottom");
  ASSERT_TRUE(UntilPlaying("Level00"));
  UIGiftNewSkin* gift = GameController::Instance()->uiGiftNewSkin.Get();
  gift->Open();
  // Noted right after Open, because the next Open puts another skin in idSkinCurrent.
  int taken = gift->idSkinCurrent;
  Press("Canvas/GiftNewSkin/Panel/Offer/WatchAds");
  rt->RunFor(4.5);
  ASSERT_TRUE(VariableSystem::IsSkinBought(taken));
  gift->Open();
  int declined = gift->idSkinCurrent;
  ASSERT_NE(declined, taken);
  // Closing without watching the ad is what counts as declining the offer.
  gift->Close();

  Restart();
  OpenShop();
  EXPECT_TRUE(Active(Cell(taken) + "/Selected"));
  EXPECT_FALSE(Active(Cell(taken) + "/WatchAds"));
  EXPECT_FALSE(Active(Cell(taken) + "/BuyCoin"));
  EXPECT_EQ(HomeHeroSkin(), std::to_string(taken));
  // A skin that IsOpenByAds reports as an ad skin would show WatchAds anyway, so only a gold skin
  // can prove that the declined offer changed its cell.
  if (!Skins::IsOpenByAds(declined)) {
    EXPECT_TRUE(Active(Cell(declined) + "/WatchAds"));
    EXPECT_FALSE(Active(Cell(declined) + "/BuyCoin"));
  }
}

}  // namespace flowtest
