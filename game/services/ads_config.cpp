/*
 * Shows an interstitial through the services facade after a set stretch of play. GetConfig takes
 * over published remote values at start and at NetManager callbacks, and Update accumulates frame
 * time until ShowRoutine is due. isShowing stops Update from starting a second routine meanwhile.
 */
#include "game/services/ads_config.h"

#include "engine/scene/registry.h"
#include "game/services/cc_interface.h"
#include "game/services/log_manager.h"
#include "game/services/net_manager.h"

namespace game {

void AdsConfig::Awake() {
  PersistentSingleton<AdsConfig>::Awake();
  NetManager::OnCallback.Add(this, [this] { GetConfig(); });
}

void AdsConfig::Start() {
  isShowing = false;
  GetConfig();
}

void AdsConfig::GetConfig() {
  if (remote.published) {
    timeAutoShowAds = remote.Ads_TimeAutoShow;
    indexShowAds = remote.Ads_IndexShowAds;
    levelStartShowAds = remote.Ads_LevelStartAds;
  }
  timer = 0;
  isAutoShowAds = timeAutoShowAds > 0;
}

void AdsConfig::Update() {
  if (!isAutoShowAds || isShowing) return;
  timer += static_cast<float>(engine::Runtime::Current()->clock.DeltaTime());
  if (timer < timeAutoShowAds) return;
  isShowing = true;
  timer = 0;
  StartRoutine(ShowRoutine());
}

engine::Routine AdsConfig::ShowRoutine() {
  co_await engine::NextFrame{};
  if (HasGameController && HasGameController()) {
    // An ad that falls due during play waits until the end screen opens or the controller goes.
    co_await engine::WaitUntil{[] { return !HasGameController || !HasGameController() || (IsEndScreenOpen && IsEndScreenOpen()); }};
    if (CC_Interface::current) CC_Interface::current->ShowInterAds("", 0);
    isShowing = false;
  } else {
    isShowing = false;
    if (CC_Interface::current) CC_Interface::current->ShowInterAds("", 0);
  }
}

void AdsConfig::OnHandlerWhenRewardAds(bool isReward) {
  if (isReward) {
    // isChangeByReward records that the payout suspended the timed mode, so closing a video does
    // not switch on a mode that was already off.
    if (isAutoShowAds) {
      isChangeByReward = true;
      isAutoShowAds = false;
    }
  } else if (isChangeByReward) {
    isAutoShowAds = true;
    isChangeByReward = false;
  }
}

PINFOLD_COMPONENT(AdsConfig);

}  // namespace game
