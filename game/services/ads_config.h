#pragma once
// Pacing of interstitial advertisements: built-in defaults that the remote
// configuration overrides.
#include "engine/scene/fields.h"
#include "game/foundation/singleton.h"

namespace game {

class AdsConfig : public PersistentSingleton<AdsConfig> {
  PINFOLD_TYPE(AdsConfig)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("timeAutoShowAds", &AdsConfig::timeAutoShowAds);
    f.Field("indexShowAds", &AdsConfig::indexShowAds);
    f.Field("levelStartShowAds", &AdsConfig::levelStartShowAds);
  }

  int timeAutoShowAds = 0;
  float timer = 0;
  bool isAutoShowAds = false;
  bool isShowing = false;
  int indexShowAds = 1;
  int levelStartShowAds = 1;
  bool isChangeByReward = false;

  bool IsAutoShowAds() const { return isAutoShowAds; }
};

}  // namespace game
