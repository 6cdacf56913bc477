#pragma once
// The home scene: its manager (start-up, tap to start, scene loading, the
// update check, the debug-panel gesture and key) and the four home panels.
//   Settings: "app.version" (this build's version, a number: "2.3"),
//   "debug.panelKey" (a key name, "F12"), "debug.panelTaps" (5).
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/skeleton_component.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/handle.h"
#include "engine/scene/runtime.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/foundation/singleton.h"
#include "game/story/story.h"
#include "game/ui/ui_base.h"
#include "game/ui/ui_dialogs.h"
#include "game/ui/localization_text.h"
#include "game/ui/ui_loading.h"
#include "game/ui/ui_not_enough_gold.h"

namespace game {

class UIHomeLeft;
class UIHomeRight;
class UIBarGold;

class HomeManagers : public Singleton<HomeManagers> {
  PINFOLD_TYPE(HomeManagers)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    Singleton<HomeManagers>::Describe(f);
    f.Field("homeClip", &HomeManagers::homeClip);
    f.Field("volumeMusic", &HomeManagers::volumeMusic);
    f.Field("objReporter", &HomeManagers::objReporter);
    f.Field("playerAnimation", &HomeManagers::playerAnimation);
    f.Field("uiLeft", &HomeManagers::uiLeft);
    f.Field("uiRight", &HomeManagers::uiRight);
    f.Field("uiLoading", &HomeManagers::uiLoading);
    f.Field("uiSetting", &HomeManagers::uiSetting);
    f.Field("uiSkin", &HomeManagers::uiSkin);
    f.Field("uiLoadingFake", &HomeManagers::uiLoadingFake);
    f.Field("uiChooseLevel", &HomeManagers::uiChooseLevel);
    f.Field("uiBarGold", &HomeManagers::uiBarGold);
    f.Field("uiHack", &HomeManagers::uiHack);
    f.Field("uiInternetDisconnect", &HomeManagers::uiInternetDisconnect);
    f.Field("uiUpdate", &HomeManagers::uiUpdate);
    f.Field("uiNotEnoughGold", &HomeManagers::uiNotEnoughGold);
    f.Method("TapToStart", &HomeManagers::TapToStart);
    f.Method("LoadLevel", &HomeManagers::LoadLevel);
    f.Method("MoreGame", &HomeManagers::MoreGame);
    f.Method("MusicInit", &HomeManagers::MusicInit);
    f.Method("OnReporter", &HomeManagers::OnReporter);
    f.Method("OffReporter", &HomeManagers::OffReporter);
    f.Method("_ButtonHack1Click", &HomeManagers::_ButtonHack1Click);
    f.Method("_ButtonHack2Click", &HomeManagers::_ButtonHack2Click);
    f.Method("CheckUpdateVersion", &HomeManagers::CheckUpdateVersion);
    f.Method("GamePlayLoadAsyncScene", &HomeManagers::GamePlayLoadAsyncScene);
  }

  // scene data
  engine::AudioClip homeClip;
  float volumeMusic = 0.65f;
  engine::ObjRef objReporter;
  engine::Ref<engine::SkeletonGraphic> playerAnimation;
  engine::Ref<UIHomeLeft> uiLeft;
  engine::Ref<UIHomeRight> uiRight;
  engine::Ref<UILoading> uiLoading;
  engine::ObjRef uiSetting;
  engine::ObjRef uiSkin;
  engine::Ref<UILoadingFake> uiLoadingFake;
  engine::ObjRef uiChooseLevel;
  engine::Ref<UIBarGold> uiBarGold;
  engine::ObjRef uiHack;
  engine::Ref<UIInternetDisconnect> uiInternetDisconnect;
  engine::Ref<UIUpdate> uiUpdate;
  engine::Ref<UINotEnoughGold> uiNotEnoughGold;

  // run-time state
  int numberHack = 0;
  std::vector<std::shared_ptr<engine::AsyncOperation>> loads;  // the last scene change asked for

  // --- operations, in the order they run
  void Start() override;
  void StartGame();
  void OffLoadingFake();
  void GameIntroLoadScene();
  // The level tap to start plays: the saved maximum, within the level limit.
  static int TapToStartLevel();
  // Tap to start and a chosen level keep the home screen as it is while
  // that level's scene is not built yet.
  void TapToStart();
  void LoadLevel(int idLevel);
  void LoadStory(Story storyId);
  void GamePlayLoadAsyncScene();
  void MoreGame();
  void SetSkinAnimHome(const std::string& skin);
  void MusicInit();
  void OnReporter();
  void OffReporter();
  void _ButtonHack1Click();
  void _ButtonHack2Click();
  void CheckUpdateVersion();
  // Trimmed text as a number; 0 when it does not parse.
  static float GetFloat(const std::string& text);
  // The scene of a level index: "Level" and at least two digits.
  static std::string LevelSceneName(int index);
  // Whether the game has a scene of that name (levels and stories are added over time).
  static bool SceneExists(const std::string& name);

 private:
  void LoadPair(const std::string& second);
  static bool LevelBuilt(int index);
  void OpenHack();
  bool Online();
  void OnKey(const std::string& keyName);
  uint64_t loadDoneHandler_ = 0;
};

// Settings, skins and more games.
class UIHomeLeft : public UIBase {
  PINFOLD_TYPE(UIHomeLeft)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    UIBase::Describe(f);
    f.Field("iconMoreGame", &UIHomeLeft::iconMoreGame);
    f.Field("objMoreGame", &UIHomeLeft::objMoreGame);
    f.Method("_SettingClicked", &UIHomeLeft::_SettingClicked);
    f.Method("_SkinClicked", &UIHomeLeft::_SkinClicked);
    f.Method("_MoreGameClick", &UIHomeLeft::_MoreGameClick);
  }
  engine::Ref<engine::ui::Image> iconMoreGame;
  engine::ObjRef objMoreGame;  // the more-games button: shown only when there is a game to show

  void Update() override;
  void _SettingClicked();
  void _SkinClicked();
  void _MoreGameClick();
};

// The level list.
class UIHomeRight : public UIBase {
  PINFOLD_TYPE(UIHomeRight)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    UIBase::Describe(f);
    f.Method("_LevelClick", &UIHomeRight::_LevelClick);
  }
  void _LevelClick();
};

// The level the next tap plays.
class UIHomeMiddle : public UIBase {
  PINFOLD_TYPE(UIHomeMiddle)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    UIBase::Describe(f);
    f.Field("txtLevelCurrent", &UIHomeMiddle::txtLevelCurrent);
  }
  engine::Ref<engine::ui::Label> txtLevelCurrent;
  int levelCurrent = -1;

  void Update() override;
};

// Tap to start; it reads "coming soon" while the level it would play is not built yet.
class UIHomeBottom : public UIBase {
  PINFOLD_TYPE(UIHomeBottom)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    UIBase::Describe(f);
    f.Field("txtTapToStart", &UIHomeBottom::txtTapToStart);
    f.Method("_TapToStartClick", &UIHomeBottom::_TapToStartClick);
  }
  engine::Ref<LocalizedText> txtTapToStart;
  int levelShown = -1;

  void Update() override;
  void _TapToStartClick();
};

// The home screen's gold counter: rewritten when the saved gold changes.
class UIBarGold : public UIBase {
  PINFOLD_TYPE(UIBarGold)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    UIBase::Describe(f);
    f.Field("txtGold", &UIBarGold::txtGold);
  }
  engine::Ref<engine::ui::Label> txtGold;
  int gold = -1;

  void Update() override;
};

}  // namespace game
