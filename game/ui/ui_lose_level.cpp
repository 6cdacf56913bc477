/*
 * Runs the lose screen as a timed reveal and then waits for one way out: a rewarded hint, the end
 * of the countdown, declining or going home. The countdown itself runs in the game manager, which
 * reports back through callbacks. The leaving flag is shared by these exits, so that whichever
 * replay path comes first is the one that fires ReplayLevel and later ones return early. Init
 * clears the flag for a new showing.
 */
#include "game/ui/ui_lose_level.h"

#include <algorithm>

#include "engine/base/random.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_animation.h"
#include "game/core/game_controller.h"
#include "game/foundation/audio_manager.h"
#include "game/progress/game_managers.h"
#include "game/services/cc_ads.h"
#include "game/services/cc_interface.h"
#include "game/ui/localization_manager.h"
#include "game/ui/ui_dialogs.h"
#include "game/ui/ui_win_level.h"

namespace game {

using engine::WaitForSeconds;

// ---------------------------------------------------------------- countdown

void LoseCountDown::Awake() { anim = GetComponent<engine::TweenAnimation>(); }

void LoseCountDown::Init(float _timeInit) {
  timeInit = _timeInit;
  Open();
  if (engine::TweenAnimation* a = anim.Get()) a->Restart();
  if (auto* img = imgFillAmount.Get()) img->SetFillAmount(1);
  // The cast drops a fraction: 9.5 shows as "9".
  if (auto* t = txtCountDown.Get()) t->SetText(std::to_string(static_cast<int>(timeInit)));
  StartRoutine(IEStart());
}

engine::Routine LoseCountDown::IEStart() {
  // The ring and the number both start after this wait and run for timeInit, which keeps them in
  // step.
  co_await WaitForSeconds{0.8f};
  if (auto* img = imgFillAmount.Get()) {
    fillTween = engine::Tweens::FillAmount(*img, 0, timeInit);
    fillTween->SetEase(engine::Ease::Linear);
  }
  GameManagers* gm = GameManagers::Instance();
  // Without a manager the ring still drains, but the number stays and CountDownCompleted isn't
  // invoked.
  if (!gm) co_return;
  // A copy of the handle, so the text callback needs nothing from this component and checks the
  // label on each call.
  engine::Ref<engine::ui::Label> label = txtCountDown;
  gm->CountDownTime(
      timeInit,
      [label](const std::string& s) {
        if (auto* t = label.Get()) t->SetText(s);
      },
      // the manager outlives this scene: reach the countdown through a weak handle
      [self = engine::Ref<LoseCountDown>(this)] {
        if (LoseCountDown* c = self.Get()) c->CountDownCompleted.Invoke();
      });
}

// ---------------------------------------------------------------- hint button

void LoseButtonHint::Awake() { anim = GetComponent<engine::TweenAnimation>(); }

void LoseButtonHint::Open() {
  gameObject().SetActive(true);
  if (engine::TweenAnimation* a = anim.Get()) a->Restart();
  StartRoutine(IELight());
}

// Brings the light in half a second after the button, whose own tween starts in Open.
engine::Routine LoseButtonHint::IELight() {
  co_await WaitForSeconds{0.5f};
  ShowAndRestart(objLight);
}

// ---------------------------------------------------------------- lose screen

std::string UILoseLevel::DescriptionText(int levelIndex) {
  GameManagers* gm = GameManagers::Instance();
  LocalizationManager* lm = LocalizationManager::instance;
  if (!gm || !lm) return {};
  std::string text = lm->GetLocalizedValue(Key::YouAreNotAsSmarterAsXOfTherPlayers);
  // An empty result means there is nothing to show; IEReveal then leaves the label's existing text
  // in place.
  if (text.empty() || text == lm->missingTextString) return {};
  // The level index is raised by one for the lookup. The floor keeps the share above zero: a score
  // of 97.5 gives 2.5, and a score of 100 gives 0.01 instead of 0.
  double value = std::max(0.01, 100.0 - gm->GetSmartOfUser(levelIndex + 1));
  return FormatShareLine(text, value);
}

void UILoseLevel::Init() {
  // A loss reported twice, or while the win screen is up, changes nothing.
  if (gameObject().ActiveSelf()) return;
  GameController* gc = GameController::Instance();
  if (gc)
    if (UIWinLevel* win = gc->uiWinLevel.Get())
      if (win->gameObject().ActiveSelf()) return;
  ++initCount;
  leaving = false;
  Open();
  // Checked first because a random index needs at least one clip.
  if (!lstLoseClip.empty())
    if (AudioManager* audio = AudioManager::Instance())
      audio->PlaySound(lstLoseClip[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(lstLoseClip.size())))],
                       1);
  StartRoutine(IEReveal());
}

// Counted from the start, the description comes at 1.0 s, the countdown at 1.3, the hint at 1.6,
// the home button at 4.6 and the no-thanks button at 4.9. An unset widget skips its step but not
// its wait, so the rest keep their times.
engine::Routine UILoseLevel::IEReveal() {
  ShowAndRestart(objBarTitle);
  co_await WaitForSeconds{1.0f};
  if (auto* d = txtDes.Get()) {
    std::string text = DescriptionText(GameManagers::LevelCurrent);
    if (!text.empty()) d->SetText(text);
    ShowAndRestart(engine::ObjRef(&d->gameObject()));
  }
  co_await WaitForSeconds{0.3f};
  if (auto* c = countDown.Get()) c->Init(countDownTime);
  co_await WaitForSeconds{0.3f};
  if (auto* h = btnHint.Get()) h->Open();
  co_await WaitForSeconds{3.0f};
  ShowAndRestart(objButtonHome);
  co_await WaitForSeconds{0.3f};
  ShowAndRestart(objNoThank);
}

void UILoseLevel::WatchAdsSuccessful() {
  if (leaving) return;
  leaving = true;
  // Set before the hook fires, so that its listeners already find the hint switched on. The hook
  // gets false here and true on the paths without a rewarded ad.
  if (GameManagers* gm = GameManagers::Instance()) gm->SetIsGameHint(true);
  GameController::ReplayLevel.Fire(false);
}

void UILoseLevel::WatchAdsFailed() {
  // The player is still on this screen, so the countdown paused in _HintClick goes on.
  if (GameManagers* gm = GameManagers::Instance()) gm->isPauseCountDown = false;
}

void UILoseLevel::_CountDownCompleted() {
  if (leaving) return;
  leaving = true;
  GameController::ReplayLevel.Fire(true);
}

void UILoseLevel::_HintClick() {
  PlaySoundClick();
  if (leaving) return;
  GameManagers* gm = GameManagers::Instance();
  // Paused just when a rewarded ad is ready, so that time can't run out behind it; a click with no
  // ad ready doesn't stop the clock.
  if (gm && CC_Ads::Current && CC_Ads::Current->isRewardAdsIsReady) gm->isPauseCountDown = true;
  if (CC_Interface::current)
    CC_Interface::current->ShowRewardAds(
        [self = engine::Ref<UILoseLevel>(this)] {
          if (UILoseLevel* s = self.Get()) s->WatchAdsSuccessful();
        },
        "HintGameLose", GameManagers::LevelCurrent,
        [self = engine::Ref<UILoseLevel>(this)] {
          if (UILoseLevel* s = self.Get()) s->WatchAdsFailed();
        });
}

void UILoseLevel::_HomeClick() {
  PlaySoundClick();
  // Keeps a countdown or ad callback from starting a replay while the home scene loads.
  leaving = true;
  if (CC_Interface::current) CC_Interface::current->ShowInterAds("HomeLoseGame", GameManagers::LevelCurrent);
  if (GameController* gc = GameController::Instance()) gc->HomeLoadAsyncScene();
}

void UILoseLevel::_NoThankClick() {
  PlaySoundClick();
  if (leaving) return;
  GameManagers* gm = GameManagers::Instance();
  // Offline the dialog opens and leaving stays false, so the player can try again and the
  // countdown can still end the screen.
  if (gm && !gm->CheckInternet()) {
    if (GameController* gc = GameController::Instance())
      if (UIInternetDisconnect* dialog = gc->uiInternetDisconnect.Get()) dialog->Open();
    return;
  }
  // Set before the ad call, so a countdown that ends in the meantime can't fire a second replay.
  leaving = true;
  if (GameController* gc = GameController::Instance()) gc->CheckShowInterAds();
  GameController::ReplayLevel.Fire(true);
}

PINFOLD_COMPONENT(LoseCountDown);
PINFOLD_COMPONENT(LoseButtonHint);
PINFOLD_COMPONENT(UILoseLevel);

}  // namespace game
