/*
 * Fills the skin shop with one cell per catalogue entry and carries choices and unlocks between
 * the cells and the shop. Cells announce both through the static hooks OnSelectSkin and
 * OnUnlockSkin, which the shop listens to between OnEnable and OnDisable. The shop's
 * idSkinSelected is the skin on preview and may be one the player does not own, while
 * VariableSystem holds the equipped one. Cells read idSkinSelected back through uiSkin to draw
 * their selected mark.
 */
#include "game/ui/ui_skin.h"

#include "engine/anim/animation_state.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "game/progress/game_managers.h"
#include "game/progress/prefs.h"
#include "game/progress/skins.h"
#include "game/progress/variable_system.h"
#include "game/services/cc_interface.h"
#include "game/ui/home_managers.h"
#include "game/ui/ui_not_enough_gold.h"

namespace game {

namespace {
// The catalogue is tested first, so Count is not asked without one. With 5 skins, 0 to 4 pass
// while -1 and 5 do not.
bool InCatalogue(int skin) { return Skins::Value() && skin >= 0 && skin < Skins::Count(); }
void EquipAtHome(int skin) {
  if (HomeManagers* hm = HomeManagers::Instance()) hm->SetSkinAnimHome(std::to_string(skin));
}
}  // namespace

// ---------------------------------------------------------------- one cell

void ViewSkin::Init(int _skin) {
  skin = _skin;
  Refresh();
}

void ViewSkin::Refresh() {
  if (!InCatalogue(skin)) return;
  const SkinConfig& config = Skins::GetSkinConfig(skin);
  if (engine::ui::Image* avatar = imgAvt.Get()) avatar->sprite = config.avt;
  bool byAds = config.isUnlockByAds;
  // a gold skin once offered as a gift (and declined) is unlocked by an ad from then on
  if (!byAds && PrefsImpl::GetBool("IsSkinShowedInGame_" + std::to_string(skin), false)) byAds = true;
  SetShown(btnWatchAds, byAds);
  SetShown(btnBuyCoin, !byAds);
  if (engine::ui::Label* price = txtPrice.Get()) price->SetText(std::to_string(config.Price));
  // Ownership is applied last because it overrides either button chosen above.
  if (VariableSystem::IsSkinBought(skin)) {
    SetShown(btnWatchAds, false);
    SetShown(btnBuyCoin, false);
  }
  UISkin* shop = uiSkin.Get();
  SetShown(objSelected, shop && skin == shop->idSkinSelected);
}

void ViewSkin::_OnClickSelect() {
  PlaySoundClick();
  OnSelectSkin.Fire(skin);
}

bool ViewSkin::Unlock() {
  if (VariableSystem::IsSkinBought(skin)) return false;
  // The skin is recorded as owned before the hooks fire, because Refresh and the shop's listeners
  // ask IsSkinBought.
  VariableSystem::ActiveSkin(skin);
  VariableSystem::SetSkinSelected(skin);
  Refresh();
  OnUnlockSkin.Fire();
  // If this skin is already the selected one, InitSkins returns at once and the preview is not
  // initialised again; if another cell was chosen in the meantime, this brings the selection back
  // here.
  OnSelectSkin.Fire(skin);
  return true;
}

void ViewSkin::_OnClickBuy() {
  // Selecting first makes this skin the shop's idSkinSelected, which UnlockedSkin equips.
  _OnClickSelect();
  if (!InCatalogue(skin)) return;
  int price = Skins::GetPriceUnlock(skin);
  if (VariableSystem::Gold() < price) {
    if (HomeManagers* hm = HomeManagers::Instance())
      if (UINotEnoughGold* dialog = hm->uiNotEnoughGold.Get()) dialog->Open();
    return;
  }
  // Unlock makes the same test, but only after the gold would have been spent.
  if (VariableSystem::IsSkinBought(skin)) return;
  VariableSystem::SpendGold(price);
  Unlock();
}

void ViewSkin::_OnClickWatchAds() {
  _OnClickSelect();
  if (!CC_Interface::current) return;
  // The ad finishes later, when this cell may already be destroyed, so the callback holds a Ref
  // and looks the cell up again.
  engine::Ref<ViewSkin> self(this);
  CC_Interface::current->ShowRewardAds(
      [self] {
        ViewSkin* cell = self.Get();
        if (!cell) return;
        cell->PlaySoundClick();
        cell->Unlock();
      },
      "unlock_skin", GameManagers::LevelCurrent, nullptr);
}

// ---------------------------------------------------------------- the shop

void UISkin::Start() { MakeCells(); }

// Rebuilds the grid from nothing, so a second call does not double the cells. Cell i shows skin i,
// and RefreshCells relies on that order.
void UISkin::MakeCells() {
  engine::SceneObject* grid = parentTrans.Get();
  engine::Runtime* rt = engine::Runtime::Current();
  if (!grid || !rt) return;
  for (engine::Transform* c : grid->transform.Children()) rt->DestroyImmediate(&c->Owner());
  lstViewSkin.clear();
  int count = Skins::Value() ? Skins::Count() : 0;
  for (int i = 0; i < count; ++i) {
    engine::SceneObject* o = rt->Instantiate(cellTemplate, {}, 0, &grid->transform);
    ViewSkin* cell = o ? o->GetComponent<ViewSkin>() : nullptr;
    if (!cell) {
      engine::Log::Error("skin shop: template '" + cellTemplate + "' makes no ViewSkin; the shop stays empty");
      if (o) rt->DestroyImmediate(o);
      return;
    }
    o->name = "Skin" + std::to_string(i);
    // The shop is set before Init, whose Refresh needs it to decide the selected mark.
    cell->uiSkin = engine::Ref<UISkin>(this);
    cell->Init(i);
    o->transform.localScale = {1, 1, 1};
    lstViewSkin.emplace_back(cell);
  }
}

void UISkin::OnEnable() {
  onSelect_ = ViewSkin::OnSelectSkin.Add(this, [this](int skin) { InitSkins(skin); });
  onUnlock_ = ViewSkin::OnUnlockSkin.Add(this, [this] { UnlockedSkin(); });
}

void UISkin::OnDisable() {
  ViewSkin::OnSelectSkin.Remove(onSelect_);
  ViewSkin::OnUnlockSkin.Remove(onUnlock_);
}

void UISkin::Init() {
  Open();
  idSkinSelected = VariableSystem::SkinSelected();
  ChangeSkin(idSkinSelected);
  RefreshCells();
}

void UISkin::RefreshCells() {
  for (size_t i = 0; i < lstViewSkin.size(); ++i)
    if (ViewSkin* cell = lstViewSkin[i].Get()) cell->Init(static_cast<int>(i));
}

// Previews the given skin, but the equip step looks at idSkinSelected, so callers set that field
// to the same skin first, as Init and InitSkins do.
void UISkin::ChangeSkin(int skin) {
  if (engine::SkeletonGraphic* preview = skeletonPreview.Get()) {
    preview->initialSkinName = std::to_string(skin);
    preview->Initialize(true);
  }
  // an owned skin is equipped as soon as it is chosen; another is only tried on
  if (VariableSystem::IsSkinBought(idSkinSelected)) {
    VariableSystem::SetSkinSelected(idSkinSelected);
    EquipAtHome(idSkinSelected);
  }
}

void UISkin::InitSkins(int skin) {
  if (skin == idSkinSelected) return;
  idSkinSelected = skin;
  for (auto& c : lstViewSkin)
    if (ViewSkin* cell = c.Get()) cell->Refresh();
  ChangeSkin(skin);
}

void UISkin::UnlockedSkin() {
  if (engine::SkeletonGraphic* preview = skeletonPreview.Get())
    if (engine::AnimationState* st = preview->state()) {
      // The win animation is started as a loop, so "idle" is queued behind it to take over.
      st->SetAnimation(0, kSkinWonAnimation, true);
      st->AddAnimation(0, "idle", true, 1.5f);
    }
  VariableSystem::SetSkinSelected(idSkinSelected);
  EquipAtHome(idSkinSelected);
}

void UISkin::_CloseClick() {
  PlaySoundClick();
  Close();
}

PINFOLD_COMPONENT(ViewSkin);
PINFOLD_COMPONENT(UISkin);

}  // namespace game
