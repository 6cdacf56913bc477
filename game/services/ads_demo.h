#pragma once
// A showcase of the house ads: shows the banner, then an interstitial, then a
// rewarded video, at the given real times, through the services facade.
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace game {

class AdsDemo : public engine::Component {
  PINFOLD_TYPE(AdsDemo)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("bannerAt", &AdsDemo::bannerAt);
    f.Field("interstitialAt", &AdsDemo::interstitialAt);
    f.Field("rewardedAt", &AdsDemo::rewardedAt);
  }

  // scene data: real seconds after start; below 0 skips that ad
  float bannerAt = 0.2f;
  float interstitialAt = 0.5f;
  float rewardedAt = 5.0f;

  // --- run-time state
  int paid = 0, unpaid = 0;

  void Start() override;

 private:
  engine::Routine Run();
};

}  // namespace game
