#pragma once
// The small dialogs: cross-promotion, no internet, update, rating.
#include <string>
#include <vector>

#include "engine/anim/skeleton_component.h"
#include "engine/routine/routine.h"
#include "engine/scene/handle.h"
#include "engine/scene/hook.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/ui/localization_manager.h"
#include "game/ui/ui_base.h"

namespace game {


// The cross-promotion dialog: one of the maker's games (icon, name, the gold
// for following its link), a download button, and a no-thanks button that
// shows after a while. Shown after a loss, it leads on to the lose screen.
class UIPush : public UIBase {
  PINFOLD_TYPE(UIPush)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    UIBase::Describe(f);
    f.Field("iconGame", &UIPush::iconGame);
    f.Field("txtNameGame", &UIPush::txtNameGame);
    f.Field("txtCoinAdd", &UIPush::txtCoinAdd);
    f.Field("objCoinAdd", &UIPush::objCoinAdd);
    f.Field("objButtonNoThank", &UIPush::objButtonNoThank);
    f.Field("timeOnButtonNoThank", &UIPush::timeOnButtonNoThank);
    f.Method("Init", &UIPush::Init);
    f.Method("_DownloadClick", &UIPush::_DownloadClick);
    f.Method("_NoThankClick", &UIPush::_NoThankClick);
  }

  // scene data
  engine::Ref<engine::ui::Image> iconGame;
  engine::Ref<engine::ui::Label> txtNameGame;
  engine::Ref<engine::ui::Label> txtCoinAdd;
  engine::ObjRef objCoinAdd;  // the reward's plate, shown only for a reward
  engine::ObjRef objButtonNoThank;
  float timeOnButtonNoThank = 2;

  // run-time state
  std::string namePush;
  int coinPush = 0;
  bool isWin = false;
  int initCount = 0;

  virtual void Init(bool _isWin);
  void _DownloadClick();
  void _NoThankClick();
  // Escape says no thanks, once that button shows.
  bool ClosesOnBack() const override;
  void Back() override { _NoThankClick(); }

 private:
  void TakeGame();
  void LeadOn();
  engine::Routine IEShow();
};

// "Please connect to the internet": pops in when enabled, pops out on close.
class UIInternetDisconnect : public UIBase {
  PINFOLD_TYPE(UIInternetDisconnect)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    UIBase::Describe(f);
    f.Method("_CloseClick", &UIInternetDisconnect::_CloseClick);
  }
  int openCount = 0;  // times it was shown

  void OnEnable() override;
  void _CloseClick();
  bool ClosesOnBack() const override { return true; }
  void Back() override { _CloseClick(); }
};

// Offers the newer published version.
class UIUpdate : public UIBase {
  PINFOLD_TYPE(UIUpdate)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    UIBase::Describe(f);
    f.Field("txtVersion", &UIUpdate::txtVersion);
    f.Method("OnClickUpdate", &UIUpdate::OnClickUpdate);
    f.Method("_CloseClick", &UIUpdate::_CloseClick);
  }
  // scene data
  engine::Ref<engine::ui::Label> txtVersion;

  // run-time state
  float version = 0;

  void OnEnable() override;
  virtual void _Init(float _version);
  void OnClickUpdate();
  void _CloseClick();
  bool ClosesOnBack() const override { return true; }
  void Back() override { _CloseClick(); }
  // "V" and the version as people write it: 2.3 -> "V2.3", 3 -> "V3".
  static std::string VersionText(float version);
};

class RateStar : public engine::Component {
  PINFOLD_TYPE(RateStar)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("objOn", &RateStar::objOn);
    f.Field("objOff", &RateStar::objOff);
  }
  engine::ObjRef objOn;
  engine::ObjRef objOff;
  bool isOn = false;

  void OnStar();
  void OffStar();
};

// The rating prompt with five stars; four or five open the store page.
class UIRate : public UIBase {
  PINFOLD_TYPE(UIRate)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    UIBase::Describe(f);
    f.Field("popup", &UIRate::popup);
    f.Field("timeThank", &UIRate::timeThank);
    f.Field("lstStar", &UIRate::lstStar);
    f.Field("popupThanks", &UIRate::popupThanks);
    f.Field("objTut", &UIRate::objTut);
    f.Method("_StarClick", &UIRate::_StarClick);
    f.Method("_CloseClick", &UIRate::_CloseClick);
  }

  // Bound by a story script that showed the prompt: loads its next scene.
  static inline engine::Hook<> RateAfter{"RateAfter"};

  // scene data
  engine::ObjRef popup;
  float timeThank = 3;
  std::vector<engine::Ref<RateStar>> lstStar;
  engine::ObjRef popupThanks;
  engine::ObjRef objTut;

  // run-time state
  int starNumber = 0;
  bool isShowInLevel = true;
  bool isRated = false;  // a star was chosen in this opening

  virtual void Init(bool isShowRateOnLevel);
  void SetStar(int n);
  void _StarClick(int n);
  void _CloseClick();
  bool ClosesOnBack() const override { return true; }
  void Back() override { _CloseClick(); }

 private:
  engine::Routine IEThanks();
};

// The new-skin gift of a full gift bar: the next skin in line, for a rewarded ad.
class UIGiftNewSkin : public UIBase {
  PINFOLD_TYPE(UIGiftNewSkin)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    UIBase::Describe(f);
    f.Field("animation", &UIGiftNewSkin::animation);
    f.Field("objHideWhenUnlock", &UIGiftNewSkin::objHideWhenUnlock);
    f.Field("txtTitle", &UIGiftNewSkin::txtTitle);
    f.Method("_OnClickWatchAds", &UIGiftNewSkin::_OnClickWatchAds);
    f.Method("Close", &UIGiftNewSkin::Close);
  }

  // scene data
  engine::Ref<engine::SkeletonGraphic> animation;
  engine::ObjRef objHideWhenUnlock;
  engine::Ref<engine::ui::Label> txtTitle;

  // run-time state
  int idSkinCurrent = 2;

  void Open() override;
  void _OnClickWatchAds();
  void Close() override;
  bool ClosesOnBack() const override { return true; }
  void Back() override { Close(); }
  // The skin the next gift offers, from the saved gift position on (skipping offered and owned ones).
  static int NextGift();

 private:
  void SetTitle(Key key);
};

}  // namespace game
