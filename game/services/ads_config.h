#pragma once
// Pacing of interstitial advertisements: built-in defaults that the remote
// configuration overrides, and the timed automatic interstitial.
#include <functional>

#include "engine/routine/routine.h"
#include "engine/scene/fields.h"
#include "game/foundation/singleton.h"

namespace game {

// The remote values the pacing reads; the remote configuration publishes them.
struct AdsRemoteValues {
  bool published = false;  // false: the fields keep their built-in or scene values
  int Ads_TimeAutoShow = 0;
  int Ads_IndexShowAds = 1;
  int Ads_LevelStartAds = 1;
};

class AdsConfig : public PersistentSingleton<AdsConfig> {
  PINFOLD_TYPE(AdsConfig)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("timeAutoShowAds", &AdsConfig::timeAutoShowAds);
    f.Field("indexShowAds", &AdsConfig::indexShowAds);
    f.Field("levelStartShowAds", &AdsConfig::levelStartShowAds);
  }

  // scene data
  int timeAutoShowAds = 0;
  int indexShowAds = 1;
  int levelStartShowAds = 1;

  // --- run-time state
  float timer = 0;
  bool isAutoShowAds = false;
  bool isShowing = false;
  bool isChangeByReward = false;

  static inline AdsRemoteValues remote;
  // Set by the game: whether a game controller (a level or story) is loaded,
  // and whether its win or lose screen is open. Unset reads as no controller.
  static inline std::function<bool()> HasGameController;
  static inline std::function<bool()> IsEndScreenOpen;

  // --- operations, in the order they run
  void Awake() override;
  void Start() override;
  // Re-reads the remote values (also when the remote settings arrive).
  void GetConfig();
  void Update() override;
  bool IsAutoShowAds() const { return isAutoShowAds; }
  // A rewarded ad paid out (true) or closed (false): suspend and resume the timed mode.
  void OnHandlerWhenRewardAds(bool isReward);

 private:
  engine::Routine ShowRoutine();
};

}  // namespace game
