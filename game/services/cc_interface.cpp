#include "game/services/cc_interface.h"

#include "engine/base/log.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "game/progress/game_managers.h"
#include "game/services/cc_ads.h"
#include "game/services/log_manager.h"

namespace game {

void CC_Interface::Awake() {
  if (current && current != this) {
    engine::Runtime::Current()->Destroy(&gameObject());
    return;
  }
  current = this;
}

void CC_Interface::OnDestroy() {
  if (current == this) current = nullptr;
}

void CC_Interface::ShowInterAds(const std::string& where, int level) {
  if (!GameManagers::IsShowAdsHack) return;
  engine::Log::Info("===========> Show inter ads!");
  if (CC_Ads::Current) CC_Ads::Current->ShowInterstitialIron();
  LogManager::LogAds(AdsType::Interstitial, where, level + 1);
}

void CC_Interface::ShowRewardAds(std::function<void()> callback, const std::string& where, int level,
                                 std::function<void()> failCallBack) {
  engine::Log::Info("===========> Show reward video!");
  if (CC_Ads::Current) CC_Ads::Current->ShowRewardedVideoIron(std::move(callback), std::move(failCallBack));
  LogManager::LogAds(AdsType::RewardedVideo, where, level + 1);
}

void CC_Interface::LoadBanner() {
  if (CC_Ads::Current) CC_Ads::Current->LoadBanner(BannerPosition::Bottom);
}

void CC_Interface::ShowBanner(const std::string&, int) {
  if (CC_Ads::Current) CC_Ads::Current->ShowBanner();
}

void CC_Interface::DestroyBanner() {
  if (CC_Ads::Current) CC_Ads::Current->DestroyBanner();
}

PINFOLD_COMPONENT(CC_Interface);

}  // namespace game
