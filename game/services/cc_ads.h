#pragma once
// The ad network adapter: the only code that talks to the ad network (our
// desktop house ads), turning its events into the caller's callbacks, the
// frozen game while an interstitial is open, and the bottom banner. It draws
// the open house ad on a top canvas of its own: interstitial and banner show
// one of the maker's other games (icon, name, a download button).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "game/services/house_ads.h"

namespace engine::ui {
class Canvas;
class Image;
class Label;
}  // namespace engine::ui

namespace game {

enum class BannerPosition { Top, Bottom };

class CC_Ads : public engine::Component {
  PINFOLD_TYPE(CC_Ads)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Method("CloseAd", &CC_Ads::CloseAd);
    f.Method("OpenInterstitialGame", &CC_Ads::OpenInterstitialGame);
    f.Method("OpenBannerGame", &CC_Ads::OpenBannerGame);
  }

  static inline CC_Ads* Current = nullptr;
  static inline const std::string ironS_uniqueUserId = "Pellworth";
  // Deployment settings "ads.appKeyAndroid" / "ads.appKeyIOS" (8 and 9 hex digits).
  static std::string ironS_appKey_android();
  static std::string ironS_appKey_iOS();

  // --- run-time state
  bool isWatchedVideo = false;
  bool isRewardAdsIsReady = false;
  std::function<void()> RewardedCompleteCallback;
  std::function<void()> RewardFailedCallback;
  bool isLoadedBanner = false;
  int rewardID = 0;
  bool AdsIsLoaded = false;
  bool isInitIS = false;
  HouseAds network;
  bool bannerWanted = false;
  bool bannerRequested = false;  // the game asked for its banner (it waits for a game to advertise)
  // The overlay's texts in the player's language (set by the game's text layer): key, English fallback.
  static inline std::function<std::string(const std::string& key, const std::string& fallback)> TextSource;

  // --- operations, in the order they run
  void Awake() override;
  void Start() override;
  void InitAndConfigIronSource();
  void LoadInterstitialIron();
  void ShowInterstitialIron();
  void ShowRewardedVideoIron(std::function<void()> success, std::function<void()> failure);
  void LoadBanner(BannerPosition position);
  void ShowBanner();
  void DestroyBanner();
  // The game's standing banner: loaded once the network is up, then displayed.
  void RequestBanner() { bannerWanted = bannerRequested = true; }
  // The maker's other games arrived: the house ads advertise them from now on
  // (an interstitial is loaded, an asked-for banner comes up), icons fetched ahead.
  void SetHouseGames(std::vector<HouseGame> games);
  void OnApplicationPause(bool paused);
  void Update() override;
  // The close button of the open house ad.
  void CloseAd();
  // The download buttons: the advertised game's store page.
  void OpenInterstitialGame();
  void OpenBannerGame();
  void OnDestroy() override;

 private:
  void BuildOverlay();
  void SyncOverlay();
  void RewardedClosed();
  struct Word {
    engine::ui::Label* label;
    const char* key;
    const char* english;
  };
  void Words(engine::ui::Label* label, const char* key, const char* english);
  void RefreshWords();
  std::vector<Word> words_;
  HouseAds::Panel shownPanel_ = HouseAds::Panel::None;

  engine::SceneObject* overlay_ = nullptr;
  // Shows a game's name and (downloaded) icon.
  void ShowGame(const HouseGame* game, engine::ui::Label* name, engine::ui::Image* icon);

  engine::SceneObject* interPanel_ = nullptr;
  engine::SceneObject* interClose_ = nullptr;
  engine::ui::Label* interCountdown_ = nullptr;
  engine::ui::Label* interName_ = nullptr;
  engine::ui::Image* interIcon_ = nullptr;
  engine::ui::Label* bannerName_ = nullptr;
  engine::ui::Image* bannerIcon_ = nullptr;
  int shownBannerGame_ = -2;
  engine::SceneObject* rewardPanel_ = nullptr;
  engine::ui::Image* rewardBar_ = nullptr;
  engine::ui::Label* rewardText_ = nullptr;
  engine::SceneObject* banner_ = nullptr;
  bool paused_ = false;
  int rewardShownLeft_ = -1;
};

}  // namespace game
