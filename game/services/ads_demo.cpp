/*
 * Turns the configured times into a sorted list of steps and plays them in one routine, waiting in
 * real time before each. An open interstitial sets timeScale to 0, which would stall a scaled
 * wait.
 */
#include "game/services/ads_demo.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/base/log.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "game/services/cc_interface.h"

namespace game {

void AdsDemo::Start() { StartRoutine(Run()); }

engine::Routine AdsDemo::Run() {
  std::vector<std::pair<float, int>> steps;
  if (bannerAt >= 0) steps.push_back({bannerAt, 0});
  if (interstitialAt >= 0) steps.push_back({interstitialAt, 1});
  if (rewardedAt >= 0) steps.push_back({rewardedAt, 2});
  // Pairs sort by time, then by kind, so at equal times the banner precedes the interstitial.
  std::sort(steps.begin(), steps.end());
  double start = engine::Runtime::Current()->clock.unscaledTime;
  for (auto [at, what] : steps) {
    // Measured from the common start, so delays don't add up; an overdue step runs at once.
    double wait = start + at - engine::Runtime::Current()->clock.unscaledTime;
    if (wait > 0) co_await engine::WaitForSecondsRealtime{static_cast<float>(wait)};
    CC_Interface* s = CC_Interface::current;
    if (!s) co_return;
    if (what == 0) {
      s->ShowBanner("AdsDemo", 0);  // loads the first banner
      s->ShowBanner("AdsDemo", 0);
    } else if (what == 1) {
      s->ShowInterAds("AdsDemo", 0);
    } else {
      s->ShowRewardAds([this] { ++paid; engine::Log::Info("ads demo: reward paid"); }, "AdsDemo", 0,
                       [this] { ++unpaid; engine::Log::Info("ads demo: reward not paid"); });
    }
  }
}

PINFOLD_COMPONENT(AdsDemo);

}  // namespace game
