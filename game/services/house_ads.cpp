/*
 * Simulates an ad network as a small state machine: loads decide what is ready, shows open the
 * single panel, and Tick or Close ends it. One panel can be open at a time, and a show during it
 * is refused through the failure hook. Settings are read again at each use except for the seed and
 * the two lengths, which Init fixes. Hooks run inside the call that causes them, so state is
 * updated before they fire.
 */
#include "game/services/house_ads.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/settings.h"

namespace game {

namespace S = engine::Settings;

bool HouseAds::Offline() const { return S::GetBool("ads.offline", false); }

// Settles a readiness setting: unset counts as ready, a boolean is taken as it is, and only
// "random" consumes a number from the generator. An unknown value warns and counts as ready.
bool HouseAds::Draw(const std::string& key) {
  nlohmann::json v = S::Get(key);
  if (v.is_null()) return true;
  if (v.is_boolean()) return v.get<bool>();
  if (v == "always") return true;
  if (v == "never") return false;
  if (v == "random") return std::uniform_int_distribution<int>(0, 1)(rng_) == 1;
  engine::Log::Warn("setting {}: expected true, false, \"always\", \"never\" or \"random\"; using true", key);
  return true;
}

HouseAds::Outcome HouseAds::RewardOutcome() const {
  std::string o = S::GetString("ads.rewardedOutcome", "paid");
  if (o == "paid") return Outcome::Paid;
  if (o == "skipped") return Outcome::Skipped;
  if (o == "failed") return Outcome::Failed;
  engine::Log::Warn("setting ads.rewardedOutcome: \"{}\" is not paid, skipped or failed; using paid", o);
  return Outcome::Paid;
}

void HouseAds::Init(const std::string& userId, const std::string& appKey) {
  // A fixed seed repeats the same sequence of draws for the same order of calls, game picks
  // included.
  rng_.seed(static_cast<unsigned>(S::GetInt("ads.seed", 1)));
  countdown = std::clamp(S::GetDouble("ads.interstitialCountdown", 3), 0.0, 30.0);
  rewardedLength = std::clamp(S::GetDouble("ads.rewardedSeconds", 5), 0.1, 60.0);
  initialised = true;
  engine::Log::Info("house ads: started for user {} ({} key)", userId, appKey.empty() ? "no" : "with a");
  ReportAvailability();
}

int HouseAds::DrawGame() {
  if (games.empty()) return -1;
  // Both bounds are inclusive, hence the minus one: three games give 0, 1 or 2. An empty list must
  // be turned away first, as its upper bound would be -1.
  return std::uniform_int_distribution<int>(0, static_cast<int>(games.size()) - 1)(rng_);
}

void HouseAds::LoadInterstitial() {
  if (Offline()) {
    interstitialLoaded_ = false;
    if (onInterstitialLoadFailed) onInterstitialLoadFailed(520, "offline");
    return;
  }
  if (games.empty()) {
    interstitialLoaded_ = false;
    if (onInterstitialLoadFailed) onInterstitialLoadFailed(509, "no fill: no other game to advertise");
    return;
  }
  interstitialLoaded_ = Draw("ads.interstitialReady");
  if (interstitialLoaded_) {
    interstitialGame = DrawGame();
    if (onInterstitialReady) onInterstitialReady();
  } else if (onInterstitialLoadFailed) {
    onInterstitialLoadFailed(509, "no fill");
  }
}

void HouseAds::ShowInterstitial() {
  if (!interstitialLoaded_ || panel != Panel::None) {
    if (onInterstitialShowFailed) onInterstitialShowFailed(509, panel != Panel::None ? "another ad is open" : "not loaded");
    return;
  }
  // Showing uses up the load, so another LoadInterstitial is needed before the next show.
  interstitialLoaded_ = false;
  panel = Panel::Interstitial;
  elapsed = 0;
  if (onInterstitialOpened) onInterstitialOpened();
  if (onInterstitialShowSucceeded) onInterstitialShowSucceeded();
}

bool HouseAds::IsRewardedVideoAvailable() {
  if (!initialised || Offline()) return false;
  // The draw is kept until a video is shown. Without this a "random" setting could change its
  // answer at each Tick and flood the availability hook.
  if (!rewardedDrawn_) {
    rewardedAvailable_ = Draw("ads.rewardedReady");
    rewardedDrawn_ = true;
  }
  return rewardedAvailable_;
}

void HouseAds::ShowRewardedVideo() {
  if (panel != Panel::None || !IsRewardedVideoAvailable()) {
    if (onRewardedShowFailed) onRewardedShowFailed(1023, panel != Panel::None ? "another ad is open" : "no video");
    return;
  }
  if (RewardOutcome() == Outcome::Failed) {
    if (onRewardedShowFailed) onRewardedShowFailed(1022, "playback failed");
    return;
  }
  panel = Panel::Rewarded;
  elapsed = 0;
  rewardedDrawn_ = false;  // the next video is fetched after this one
  if (onRewardedOpened) onRewardedOpened();
  if (onRewardedStarted) onRewardedStarted();
}

void HouseAds::LoadBanner() {
  if (Offline() || !S::GetBool("ads.bannerEnabled", true) || games.empty()) {
    bannerLoaded = false;
    if (onBannerLoadFailed)
      onBannerLoadFailed(606, Offline() ? "offline" : games.empty() ? "no fill: no other game to advertise" : "banners off");
    return;
  }
  bannerGame = DrawGame();
  bannerLoaded = true;
  if (onBannerLoaded) onBannerLoaded();
}

void HouseAds::DisplayBanner() {
  if (bannerLoaded) bannerShown = true;
}

// bannerLoaded stays set, so DisplayBanner can bring the same banner back without a new load.
void HouseAds::HideBanner() { bannerShown = false; }

float HouseAds::RewardedProgress() const {
  if (panel != Panel::Rewarded) return 0;
  return static_cast<float>(std::clamp(elapsed / rewardedLength, 0.0, 1.0));
}

void HouseAds::EndRewarded(bool paid) {
  // The panel is cleared before the hooks run, so a handler may open another ad at once. A paid
  // end fires ended, rewarded, closed; an unpaid one fires closed alone.
  panel = Panel::None;
  if (paid) {
    if (onRewardedEnded) onRewardedEnded();
    if (onRewarded) onRewarded();
  }
  if (onRewardedClosed) onRewardedClosed();
  ReportAvailability();
}

void HouseAds::Close() {
  if (panel == Panel::Interstitial) {
    if (!CanCloseInterstitial()) return;
    panel = Panel::None;
    if (onInterstitialClosed) onInterstitialClosed();
  } else if (panel == Panel::Rewarded) {
    // With a length of 5, closing at 2 s ends unpaid, while closing at 5 s or later still pays.
    EndRewarded(elapsed >= rewardedLength);
  }
}

void HouseAds::ReportAvailability() {
  int now = IsRewardedVideoAvailable() ? 1 : 0;
  // Reports changes only. The stored value starts at -1, which matches neither 0 nor 1, so the
  // first report always fires.
  if (now == reportedAvailable_) return;
  reportedAvailable_ = now;
  if (onRewardedAvailabilityChanged) onRewardedAvailabilityChanged(now == 1);
}

void HouseAds::Tick(double realSeconds, bool headless) {
  if (!initialised) return;
  if (panel == Panel::None) {
    ReportAvailability();  // the settings may have changed (offline, tests)
    return;
  }
  // A negative step is treated as zero, so the panel's time never runs backwards.
  elapsed += std::max(0.0, realSeconds);
  if (panel == Panel::Interstitial) {
    // With the default countdown of 3 the panel closes at 4 s. In a windowed run it waits for
    // Close.
    if (headless && elapsed >= countdown + kHeadlessCloseDelay) Close();
    return;
  }
  // A skipping viewer closes the rewarded panel halfway through.
  if (RewardOutcome() == Outcome::Skipped && elapsed >= rewardedLength * 0.5) {
    EndRewarded(false);
    return;
  }
  if (elapsed >= rewardedLength) EndRewarded(true);
}

}  // namespace game
