#pragma once
// The win screen: pays the level's gold and offers the multiplied claim.
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/routine/routine.h"
#include "engine/scene/handle.h"
#include "engine/ui/label.h"
#include "game/ui/ui_base.h"

namespace engine {
class TweenAnimation;
}

namespace game {

// The claim button: the bonus for a rewarded advertisement, paid by flying coins.
class ButtonClaimWinGame : public UIBase {
  PINFOLD_TYPE(ButtonClaimWinGame)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    UIBase::Describe(f);
    f.Field("txtGoldAdd", &ButtonClaimWinGame::txtGoldAdd);
    f.Field("txtTimes", &ButtonClaimWinGame::txtTimes);
    f.Field("goldNumberSpawn", &ButtonClaimWinGame::goldNumberSpawn);
    f.Field("goldAddItem", &ButtonClaimWinGame::goldAddItem);
    f.Field("goldTransform", &ButtonClaimWinGame::goldTransform);
    f.Field("coinLayer", &ButtonClaimWinGame::coinLayer);
    f.Field("spreadX", &ButtonClaimWinGame::spreadX);
    f.Field("spreadY", &ButtonClaimWinGame::spreadY);
  }

  // scene data
  engine::Ref<engine::ui::Label> txtGoldAdd;
  engine::Ref<engine::ui::Label> txtTimes;
  int goldNumberSpawn = 10;
  std::string goldAddItem = "GoldAdd";  // the coin template
  engine::ObjRef goldTransform;         // where coins fly to
  engine::ObjRef coinLayer;             // the coins' parent; the button's parent when unset
  // Coins appear this far around the button (canvas units: 100 per world unit).
  float spreadX = 60;
  float spreadY = 50;

  // run-time state
  engine::Ref<engine::TweenAnimation> anim;
  int goldAdd = 0;
  int times = 0;
  bool claimed = false;
  int coinsSpawned = 0;

  void Awake() override;
  virtual void Init(int gold, int _times);
  // Pays once, however often the advertisement reports success.
  virtual void ClaimSuccessfull();

 private:
  engine::Routine IESpawnCoins();
};

class UIWinLevel : public UIBase {
  PINFOLD_TYPE(UIWinLevel)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    UIBase::Describe(f);
    f.Field("uiGoldBar", &UIWinLevel::uiGoldBar);
    f.Field("objButtonHome", &UIWinLevel::objButtonHome);
    f.Field("barTitle", &UIWinLevel::barTitle);
    f.Field("objLight", &UIWinLevel::objLight);
    f.Field("txtDescription", &UIWinLevel::txtDescription);
    f.Field("objGoldLevel", &UIWinLevel::objGoldLevel);
    f.Field("txtGoldLevel", &UIWinLevel::txtGoldLevel);
    f.Field("uiSkinGift", &UIWinLevel::uiSkinGift);
    f.Field("btnClaim", &UIWinLevel::btnClaim);
    f.Field("objButtonRestart", &UIWinLevel::objButtonRestart);
    f.Field("objButtonNext", &UIWinLevel::objButtonNext);
    f.Field("lstWinClip", &UIWinLevel::lstWinClip);
    f.Method("_HomeClick", &UIWinLevel::_HomeClick);
    f.Method("_ClaimClick", &UIWinLevel::_ClaimClick);
    f.Method("_ReplayClick", &UIWinLevel::_ReplayClick);
    f.Method("_NextClick", &UIWinLevel::_NextClick);
    f.Method("InitFromLevel", &UIWinLevel::InitFromLevel);
  }

  // scene data
  engine::ObjRef uiGoldBar;
  engine::ObjRef objButtonHome;
  engine::ObjRef barTitle;
  engine::ObjRef objLight;
  engine::Ref<engine::ui::Label> txtDescription;
  engine::ObjRef objGoldLevel;
  engine::Ref<engine::ui::Label> txtGoldLevel;  // the "+50" inside objGoldLevel
  engine::ObjRef uiSkinGift;
  engine::Ref<ButtonClaimWinGame> btnClaim;
  engine::ObjRef objButtonRestart;
  engine::ObjRef objButtonNext;
  std::vector<engine::AudioClip> lstWinClip;

  // run-time state
  int gold = 0;
  int claim = 0;
  int progressSkin = 0;
  int initCount = 0;  // times the screen opened
  bool skinGiftShown = false;

  virtual void Init(int _gold, int _claim, int _progressSkin);
  virtual void WatchAdsSuccessful();
  virtual void _HomeClick();
  virtual void _ClaimClick();
  virtual void _ReplayClick();
  virtual void _NextClick();

  // Opens with the reward record of the level being played (debug win, preview scenes).
  void InitFromLevel();

  // The share-of-players line for a level index, or "" without a manager or text.
  static std::string DescriptionText(int levelIndex);
  // Whether the skin gift bar shows for this skin progress.
  static bool ShouldShowSkinGift(int progressUpSkin);

 private:
  engine::Routine IEReveal();
  void ShowDescription();
  bool Online();
};

// `text` upper-cased in the current language with every capital X replaced by `value` at two decimals.
std::string FormatShareLine(const std::string& text, double value);

}  // namespace game
