#pragma once
// The skin shop of the home screen: a cell for every skin of "Data/Skins"
// (made from a template when the shop is first shown) and a large preview of
// the hero. A skin is bought with gold or unlocked by a rewarded ad; choosing
// an owned skin equips it at once, choosing one not owned only previews it.
#include <string>
#include <vector>

#include "engine/anim/skeleton_component.h"
#include "engine/scene/handle.h"
#include "engine/scene/hook.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/ui/ui_base.h"

namespace game {

class UISkin;

// The animation a skin plays when it is won (the skeletons' victory dance).
inline constexpr const char* kSkinWonAnimation = "win_dance";

// One skin of the shop.
class ViewSkin : public UIBase {
  PINFOLD_TYPE(ViewSkin)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    UIBase::Describe(f);
    f.Field("imgAvt", &ViewSkin::imgAvt);
    f.Field("objSelected", &ViewSkin::objSelected);
    f.Field("btnWatchAds", &ViewSkin::btnWatchAds);
    f.Field("btnBuyCoin", &ViewSkin::btnBuyCoin);
    f.Field("txtPrice", &ViewSkin::txtPrice);
    f.Field("skin", &ViewSkin::skin);
    f.Method("_OnClickSelect", &ViewSkin::_OnClickSelect);
    f.Method("_OnClickBuy", &ViewSkin::_OnClickBuy);
    f.Method("_OnClickWatchAds", &ViewSkin::_OnClickWatchAds);
  }

  // Shared by every cell: a cell was chosen (its skin), a skin was just won.
  static inline engine::Hook<int> OnSelectSkin{"OnSelectSkin"};
  static inline engine::Hook<> OnUnlockSkin{"OnUnlockSkin"};

  // scene data
  engine::Ref<engine::ui::Image> imgAvt;
  engine::ObjRef objSelected;
  engine::ObjRef btnWatchAds;
  engine::ObjRef btnBuyCoin;
  engine::Ref<engine::ui::Label> txtPrice;
  int skin = 0;

  // run-time state: the shop that made this cell
  engine::Ref<UISkin> uiSkin;

  void Init(int _skin);
  void Refresh();
  void _OnClickSelect();
  void _OnClickBuy();
  void _OnClickWatchAds();

 private:
  // Owns, equips and announces the skin; false when it was owned already.
  bool Unlock();
};

class UISkin : public UIBase {
  PINFOLD_TYPE(UISkin)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    UIBase::Describe(f);
    f.Field("cellTemplate", &UISkin::cellTemplate);
    f.Field("parentTrans", &UISkin::parentTrans);
    f.Field("skeletonPreview", &UISkin::skeletonPreview);
    f.Method("Init", &UISkin::Init);
    f.Method("_CloseClick", &UISkin::_CloseClick);
  }

  // scene data
  std::string cellTemplate = "SkinCell";
  engine::ObjRef parentTrans;  // the grid the cells go in
  engine::Ref<engine::SkeletonGraphic> skeletonPreview;

  // run-time state
  std::vector<engine::Ref<ViewSkin>> lstViewSkin;
  int idSkinSelected = 0;  // the skin previewed

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Init();
  void ChangeSkin(int skin);
  void InitSkins(int skin);
  void UnlockedSkin();
  void _CloseClick();
  bool ClosesOnBack() const override { return true; }
  void Back() override { _CloseClick(); }

 private:
  void MakeCells();
  void RefreshCells();
  uint64_t onSelect_ = 0, onUnlock_ = 0;
};

}  // namespace game
