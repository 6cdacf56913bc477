/*
 * Drives the small pop-up dialogs: a promoted game, a lost connection, an update offer, a star
 * rating and a skin gift. An opening method fills the widgets, then the button handlers play the
 * click sound, act and close the dialog. Scene references are tested before use, so a dialog with
 * a missing label still works. Timed steps run as routines, or through Invoke for the gift. What
 * must outlast a dialog, such as gold, owned skins and the rated flag, goes to VariableSystem or
 * PrefsImpl.
 */
#include "game/ui/ui_dialogs.h"

#include <algorithm>
#include <cstdio>

#include "engine/scene/registry.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_animation.h"
#include "game/progress/game_managers.h"
#include "game/progress/prefs.h"
#include "game/progress/skins.h"
#include "game/progress/variable_system.h"
#include "game/services/cc_interface.h"
#include "game/services/cc_push.h"
#include "game/services/remote_config.h"
#include "game/core/game_controller.h"
#include "game/ui/ui_lose_level.h"
#include "engine/base/log.h"
#include "game/ui/localization_case.h"
#include "game/ui/localization_manager.h"
#include "game/ui/ui_skin.h"

namespace game {

// ---------------------------------------------------------------- cross-promotion

void UIPush::Init(bool _isWin) {
  isWin = _isWin;
  CC_Push* push = CC_Push::current;
  if (!push) return;
  // with no game to promote (in the service or in the configuration it is about to load) there is
  // nothing to show; after a loss the lose screen still comes
  if (push->adr_LinkPush.empty() && RemoteConfigManager::Config().data.adr_LinkPush.empty()) {
    engine::Log::Info("cross-promotion: no game to promote");
    if (!isWin) LeadOn();
    return;
  }
  ++initCount;
  push->LoadData(0);
  // Hidden before the dialog opens. ClosesOnBack reads this same button, so Escape is refused too
  // until IEShow reveals it.
  SetShown(objButtonNoThank, false);
  Open();
  RestartTweens(gameObject(), "Open");
  push->CreateIconPush(iconGame.Get());
  // Shows what the service holds at this moment; IEShow repeats the call once the requested data
  // has had a frame to arrive.
  TakeGame();
  StartRoutine(IEShow());
}

void UIPush::TakeGame() {
  CC_Push* push = CC_Push::current;
  if (!push) return;
  namePush = push->adr_NameGamePush;
  coinPush = push->coinAddPush;
  if (engine::ui::Label* t = txtNameGame.Get()) t->SetText(namePush);
  // A reward of 20 reads "+20"; with 0 the text is emptied and the plate hidden below.
  if (engine::ui::Label* t = txtCoinAdd.Get()) t->SetText(coinPush > 0 ? "+" + std::to_string(coinPush) : "");
  SetShown(objCoinAdd, coinPush > 0);
}

engine::Routine UIPush::IEShow() {
  // the data asked for at once arrives a frame later
  co_await engine::NextFrame{};
  TakeGame();
  co_await engine::WaitForSeconds{timeOnButtonNoThank};
  SetShown(objButtonNoThank, true);
}

// Both ways out of the dialog pass here, so after a loss the lose screen follows whichever button
// was tapped. After a win nothing follows.
void UIPush::LeadOn() {
  if (isWin) return;
  if (GameController* gc = GameController::Instance())
    if (UILoseLevel* lose = gc->uiLoseLevel.Get()) lose->Init();
}

void UIPush::_DownloadClick() {
  PlaySoundClick();
  CC_Push* push = CC_Push::current;
  // When the download does not start, the dialog stays as it is: no gold is paid and the lose
  // screen does not come yet.
  if (!push || !push->DownloadGame()) return;
  // Pays the amount TakeGame copied for the label, so the player gets the sum that was displayed.
  if (coinPush > 0) VariableSystem::AddGold(coinPush);
  LeadOn();
  Close();
}

bool UIPush::ClosesOnBack() const {
  engine::SceneObject* noThanks = objButtonNoThank.Get();
  return noThanks && noThanks->ActiveSelf();
}

void UIPush::_NoThankClick() {
  PlaySoundClick();
  LeadOn();
  Close();
}

// ---------------------------------------------------------------- no internet

void UIInternetDisconnect::OnEnable() {
  ++openCount;
  isOpened = true;
  RestartTweens(gameObject(), "Open");
}

void UIInternetDisconnect::_CloseClick() {
  PlaySoundClick();
  isOpened = false;
  // Closes at once only if no "Close" tween could be restarted; otherwise the pop-out plays first.
  if (!RestartTweens(gameObject(), "Close")) Close();
}

// ---------------------------------------------------------------- update

std::string UIUpdate::VersionText(float v) {
  char number[32];
  // %g drops trailing zeros and keeps six significant digits, which hides the float's rounding:
  // 2.3f widens to about 2.29999995 and still prints as 2.3.
  std::snprintf(number, sizeof number, "%g", static_cast<double>(v));
  return std::string("V") + number;
}

void UIUpdate::OnEnable() { RestartTweens(gameObject(), "Open"); }

void UIUpdate::_Init(float _version) {
  version = _version;
  if (engine::ui::Label* t = txtVersion.Get()) t->SetText(VersionText(_version));
  Open();
}

void UIUpdate::OnClickUpdate() {
  PlaySoundClick();
  if (CC_Interface::current) CC_Interface::current->OpenUpdate();
  Close();
}

void UIUpdate::_CloseClick() {
  PlaySoundClick();
  isOpened = false;
  if (!RestartTweens(gameObject(), "Close")) Close();
}

// ---------------------------------------------------------------- rating

void RateStar::OnStar() {
  isOn = true;
  SetShown(objOn, true);
  SetShown(objOff, false);
}

void RateStar::OffStar() {
  isOn = false;
  SetShown(objOn, false);
  SetShown(objOff, true);
}

void UIRate::Init(bool isShowRateOnLevel) {
  starNumber = 0;
  isRated = false;
  isShowInLevel = isShowRateOnLevel;
  Open();
  // The previous rating left popup hidden and popupThanks shown, so both are put back on each
  // opening.
  ShowAndRestart(popup);
  SetStar(0);
  SetShown(popupThanks, false);
  SetShown(objTut, true);
}

void UIRate::SetStar(int n) {
  n = std::clamp(n, 0, 5);
  for (size_t i = 0; i < lstStar.size(); ++i)
    if (RateStar* s = lstStar[i].Get()) {
      // Stars are lit from the front: n = 3 lights indexes 0, 1 and 2 and turns the rest off. An
      // empty slot is skipped but still takes up its index.
      if (static_cast<int>(i) < n)
        s->OnStar();
      else
        s->OffStar();
    }
}

void UIRate::_StarClick(int n) {
  // one rating per opening: a second tap while thanking would ask for a second review
  if (isRated) return;
  isRated = true;
  PlaySoundClick();
  starNumber = std::clamp(n, 0, 5);
  SetStar(starNumber);
  SetShown(objTut, false);
  // Saved for any choice, low ones included; only 4 or 5 stars go on to the review request below.
  VariableSystem::SetIsShowRated(true);
  if (starNumber > 3 && CC_Interface::current) CC_Interface::current->RateInApp();
  ShowAndRestart(popupThanks);
  SetShown(popup, false);
  StartRoutine(IEThanks());
}

engine::Routine UIRate::IEThanks() {
  co_await engine::WaitForSeconds{timeThank};
  // A prompt shown inside a level has no follow-up scene, so the hook fires only for the other
  // kind. _CloseClick keeps the same rule.
  if (!isShowInLevel) RateAfter.Fire();
  Close();
}

void UIRate::_CloseClick() {
  PlaySoundClick();
  if (!isShowInLevel) RateAfter.Fire();
  Close();
}

// ---------------------------------------------------------------- new-skin gift

int UIGiftNewSkin::NextGift() {
  // Without the skin table the count is 0, so the loop does not run and the saved position is
  // returned unchanged.
  int count = Skins::Value() ? Skins::Count() : 0;
  int id = PrefsImpl::GetInt("idSkinsGiftInGame", 2);
  // With 5 skins, a saved position of 2, skin 2 already offered and skin 3 bought, this stops at
  // 4. If none is left, the result equals count.
  while (id < count && (PrefsImpl::GetBool("IsSkinShowedInGame_" + std::to_string(id), false) || VariableSystem::IsSkinBought(id))) {
    ++id;
    // Saving each step lets the next search start here instead of testing the passed skins again.
    PrefsImpl::SetInt("idSkinsGiftInGame", id);
  }
  return id;
}

void UIGiftNewSkin::SetTitle(Key key) {
  engine::ui::Label* t = txtTitle.Get();
  LocalizationManager* lm = LocalizationManager::instance;
  if (!t || !lm) return;
  // If the key has no translation, the label keeps the text it already has.
  if (lm->GetLocalizedValue(key) != lm->missingTextString) t->SetText(lm->GetLocalizedUpper(key));
}

void UIGiftNewSkin::Open() {
  UIBase::Open();
  RestartTweens(gameObject(), "Open");
  SetShown(objHideWhenUnlock, true);
  SetTitle(Key::NewSkin);
  // Must run before the skin is marked as offered at the end, or NextGift would skip the very skin
  // being shown.
  idSkinCurrent = NextGift();
  if (engine::SkeletonGraphic* preview = animation.Get()) {
    // The skeleton's skins are named by their id. The name is set first because Initialize
    // rebuilds the preview from it.
    preview->initialSkinName = std::to_string(idSkinCurrent);
    preview->Initialize(true);
  }
  // offered now, whether or not the player takes it
  PrefsImpl::SetBool("IsSkinShowedInGame_" + std::to_string(idSkinCurrent), true);
}

void UIGiftNewSkin::_OnClickWatchAds() {
  PlaySoundClick();
  if (!CC_Interface::current) return;
  // The reward arrives later, when the dialog may be gone, so the callback holds a handle and
  // checks it instead of keeping a raw pointer.
  engine::Ref<UIGiftNewSkin> self(this);
  CC_Interface::current->ShowRewardAds(
      [self] {
        UIGiftNewSkin* g = self.Get();
        if (!g || VariableSystem::IsSkinBought(g->idSkinCurrent)) return;
        SetShown(g->objHideWhenUnlock, false);
        VariableSystem::ActiveSkin(g->idSkinCurrent);
        VariableSystem::SetSkinSelected(g->idSkinCurrent);
        g->SetTitle(Key::Congratulations);
        if (engine::SkeletonGraphic* preview = g->animation.Get())
          if (engine::AnimationState* st = preview->state()) st->SetAnimation(0, kSkinWonAnimation, true);
        // Leaves the congratulations up for three seconds. The method is found by name, so the
        // string must match the one listed in Describe.
        g->Invoke("Close", 3);
      },
      "GiftSkinsEndGame", GameManagers::LevelCurrent, nullptr);
}

void UIGiftNewSkin::Close() { UIBase::Close(); }

PINFOLD_COMPONENT(UIPush);
PINFOLD_COMPONENT(UIInternetDisconnect);
PINFOLD_COMPONENT(UIUpdate);
PINFOLD_COMPONENT(RateStar);
PINFOLD_COMPONENT(UIRate);
PINFOLD_COMPONENT(UIGiftNewSkin);

}  // namespace game
