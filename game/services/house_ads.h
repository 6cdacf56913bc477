#pragma once
// Our desktop ad network: house ads the game draws itself. Interstitials and
// the banner advertise the maker's other games (from the more-games list),
// never this game: without such a game they have no fill. Rewarded ads need
// none. What is ready and how a rewarded ad ends come from the settings, so
// every flow can be driven:
//   ads.offline            true: nothing loads (default false)
//   ads.interstitialReady  true | false | "random" (default true)
//   ads.rewardedReady      true | false | "random" (default true)
//   ads.rewardedOutcome    "paid" | "skipped" | "failed" (default "paid")
//   ads.bannerEnabled      true | false (default true)
//   ads.seed               seed of the "random" draws (default 1)
//   ads.interstitialCountdown, ads.rewardedSeconds   seconds (defaults 3 and 5)
// It runs on real (unscaled) time and reports through its event hooks, all
// from Tick on the main thread.
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace game {

// One of the maker's other games, as a house ad shows it.
struct HouseGame {
  std::string name;
  std::string link;
  std::string icon;  // picture address (or the name of art of our own)
};

class HouseAds {
 public:
  enum class Panel { None, Interstitial, Rewarded };
  enum class Outcome { Paid, Skipped, Failed };
  // Headless, the viewer closes an interstitial this long after its close button shows.
  static constexpr double kHeadlessCloseDelay = 1.0;

  // --- events (set by the adapter)
  std::function<void()> onInterstitialReady, onInterstitialOpened, onInterstitialClosed, onInterstitialShowSucceeded;
  std::function<void(int code, const std::string& why)> onInterstitialLoadFailed, onInterstitialShowFailed;
  std::function<void(bool)> onRewardedAvailabilityChanged;
  std::function<void()> onRewardedOpened, onRewardedStarted, onRewardedEnded, onRewarded, onRewardedClosed;
  std::function<void(int code, const std::string& why)> onRewardedShowFailed;
  std::function<void()> onBannerLoaded;
  std::function<void(int code, const std::string& why)> onBannerLoadFailed;

  // --- run-time state
  Panel panel = Panel::None;
  double elapsed = 0;         // real seconds the open panel has run
  double countdown = 3;       // interstitial: seconds before its close button shows
  double rewardedLength = 5;  // rewarded: seconds to run to the end
  bool bannerLoaded = false;
  bool bannerShown = false;
  bool initialised = false;
  std::vector<HouseGame> games;  // what interstitials and the banner advertise
  int interstitialGame = -1;     // index into games of the loaded or open interstitial
  int bannerGame = -1;           // index into games of the loaded banner

  // --- operations, in the order they run
  void Init(const std::string& userId, const std::string& appKey);
  void SetGames(std::vector<HouseGame> list) { games = std::move(list); }
  const HouseGame* InterstitialGame() const { return At(interstitialGame); }
  const HouseGame* BannerGame() const { return At(bannerGame); }
  void LoadInterstitial();
  bool IsInterstitialReady() const { return interstitialLoaded_; }
  void ShowInterstitial();
  bool IsRewardedVideoAvailable();
  void ShowRewardedVideo();
  void LoadBanner();
  void DisplayBanner();
  void HideBanner();
  // Advances the open panel; headless panels end by themselves on the same rules.
  void Tick(double realSeconds, bool headless);
  // The interstitial's close button is up.
  bool CanCloseInterstitial() const { return panel == Panel::Interstitial && elapsed >= countdown; }
  // The player's close button: the interstitial once its countdown ran, the
  // rewarded panel at any time (early: unpaid).
  void Close();
  // Rewarded progress 0..1.
  float RewardedProgress() const;

 private:
  bool Offline() const;
  const HouseGame* At(int index) const {
    return index >= 0 && static_cast<size_t>(index) < games.size() ? &games[static_cast<size_t>(index)] : nullptr;
  }
  int DrawGame();
  bool Draw(const std::string& key);  // availability setting, drawing "random" ones
  Outcome RewardOutcome() const;
  void EndRewarded(bool paid);
  void ReportAvailability();

  bool interstitialLoaded_ = false;
  bool rewardedDrawn_ = false, rewardedAvailable_ = false;
  int reportedAvailable_ = -1;
  std::mt19937 rng_{1};
};

}  // namespace game
