#pragma once
// The controller of the gameplay scene: the play state, the in-level
// buttons and screens, the hero spawn, the in-game music, the end-of-game
// interstitial pacing, and the static hooks through which pins, actors,
// items, zones and screens reach whichever level or story script is loaded.
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/base/math.h"
#include "engine/input/pointer_event.h"
#include "engine/scene/fields.h"
#include "engine/scene/handle.h"
#include "engine/scene/hook.h"
#include "engine/tween/tween_animation.h"
#include "engine/ui/label.h"
#include "game/core/game_state.h"
#include "game/core/ui_tutorial_level1.h"
#include "game/foundation/singleton.h"
#include "game/ui/ui_dialogs.h"
#include "game/ui/ui_fade.h"
#include "game/ui/ui_loading.h"
#include "game/ui/ui_lose_level.h"
#include "game/ui/ui_win_level.h"

namespace game {

// A forward declaration is enough for the reference and pointers used here; code that touches the
// hero's members includes player.h itself.
class Player;

class GameController : public Singleton<GameController> {
  PINFOLD_TYPE(GameController)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    // The base fields are described first. The quoted names identify the data, so a renamed member
    // should keep its string.
    Singleton<GameController>::Describe(f);
    f.Field("IsTestLevelHint", &GameController::IsTestLevelHint);
    f.Field("volume", &GameController::volume);
    f.Field("cameraMain", &GameController::cameraMain);
    f.Field("heroTemplate", &GameController::heroTemplate);
    f.Field("txtLevelCurrent", &GameController::txtLevelCurrent);
    f.Field("uiLoading", &GameController::uiLoading);
    f.Field("uiLoadingFake", &GameController::uiLoadingFake);
    f.Field("uiFade", &GameController::uiFade);
    f.Field("uiWinLevel", &GameController::uiWinLevel);
    f.Field("uiLoseLevel", &GameController::uiLoseLevel);
    f.Field("btnReplay", &GameController::btnReplay);
    f.Field("btnHint", &GameController::btnHint);
    f.Field("uiInternetDisconnect", &GameController::uiInternetDisconnect);
    f.Field("uiPush", &GameController::uiPush);
    f.Field("uiRate", &GameController::uiRate);
    f.Field("uiGiftNewSkin", &GameController::uiGiftNewSkin);
    f.Field("lstMusicInGame", &GameController::lstMusicInGame);
    f.Field("btnHomeHack", &GameController::btnHomeHack);
    f.Field("btnWinHack", &GameController::btnWinHack);
    f.Field("btnLoseHack", &GameController::btnLoseHack);
    f.Field("uiTutorialLevel1", &GameController::uiTutorialLevel1);
    // Start invokes PlayMusic by this name, so the string here and the one there must stay the
    // same.
    f.Method("PlayMusic", &GameController::PlayMusic);
    f.Method("_ReplayClick", &GameController::_ReplayClick);
    f.Method("_HintClick", &GameController::_HintClick);
    f.Method("_HomeHackClick", &GameController::_HomeHackClick);
    f.Method("_WinHackClick", &GameController::_WinHackClick);
    f.Method("_LoseHackClick", &GameController::_LoseHackClick);
  }

  // --- the hub: bound by the loaded level or story script, fired by anyone
  static inline engine::Hook<> EndPart1{"EndPart1"};
  static inline engine::Hook<> LevelDone{"LevelDone"};
  // The win hack button fires this directly, without SetGameState, so gameState does not change on
  // that path.
  static inline engine::Hook<> LevelCompleted{"LevelCompleted"};
  static inline engine::Hook<> PullOut{"PullOut"};
  static inline engine::Hook<> FirstPull{"FirstPull"};
  static inline engine::Hook<> CheckWin{"CheckWin"};
  // Fired by SetGameState on each call with Win.
  static inline engine::Hook<> SetWin{"SetWin"};
  // Fired by SetGameState on Lose, but not again while isLose is set.
  static inline engine::Hook<> SetLose{"SetLose"};
  // Both the replay button and a granted hint fire this with true; in the hint's case the game's
  // hint flag has been set just before.
  static inline engine::Hook<bool> ReplayLevel{"ReplayLevel"};
  static inline engine::Hook<> NextLevel{"NextLevel"};

  // --- scene data
  bool IsTestLevelHint = false;
  // Music volume, handed to the audio manager after the track has been started.
  float volume = 0.3f;
  engine::ObjRef cameraMain;
  // While this is empty, PlayerSpawn creates nothing and returns the current player.
  std::string heroTemplate;
  engine::Ref<engine::ui::Label> txtLevelCurrent;
  engine::Ref<UILoading> uiLoading;
  engine::Ref<UILoadingFake> uiLoadingFake;
  engine::Ref<UIFade> uiFade;
  engine::Ref<UIWinLevel> uiWinLevel;
  engine::Ref<UILoseLevel> uiLoseLevel;
  // Shown through SetButtonReplayActive, which also restarts its tween; hiding leaves the tween
  // alone.
  engine::Ref<engine::TweenAnimation> btnReplay;
  engine::Ref<engine::TweenAnimation> btnHint;
  engine::Ref<UIInternetDisconnect> uiInternetDisconnect;
  engine::Ref<UIPush> uiPush;
  engine::Ref<UIRate> uiRate;
  engine::Ref<UIGiftNewSkin> uiGiftNewSkin;
  // PlayMusic picks one of these at random and does nothing when the list is empty.
  std::vector<engine::AudioClip> lstMusicInGame;
  // This button and the next two are shown only when GameManagers::IsHackInGame is set; Start
  // decides it once.
  engine::ObjRef btnHomeHack;
  engine::ObjRef btnWinHack;
  engine::ObjRef btnLoseHack;
  engine::Ref<UITutorialLevel1> uiTutorialLevel1;

  // --- run-time state
  engine::Ref<Player> player;
  // The hint button works only in Play, and the replay button is refused in Lose.
  GameState gameState = GameState::Setup;
  // Refreshed by Update, so code that runs earlier in a frame sees the previous frame's answer.
  bool isUIOverride = false;
  // Kept apart from gameState: it stays true when the state moves on from Lose, until SetIsLose
  // resets it.
  bool isLose = false;

  // --- lifecycle
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // --- operations
  GameState GetGameState() const { return gameState; }
  void SetGameState(GameState value);
  bool IsUIOverride() const { return isUIOverride; }
  // Whether this touch is on the user interface: decided where it landed, so
  // an earlier touch on the HUD (or the mouse resting over it) never hides
  // the touch that follows from a pin.
  static bool IsUIOverride(const engine::PointerEventData& touch) { return touch.overUi; }
  bool IsLose() const { return isLose; }
  void SetIsLose(bool value) { isLose = value; }

  void SetButtonReplayActive(bool _isActive);
  void SetButtonHintActive(bool _isActive);
  void HintWatchAdsSuccessful();
  void ReplayShowInterAds();
  void CheckShowInterAds();
  Player* PlayerSpawn(engine::Vec2 _position);
  void HomeLoadAsyncScene();
  // "GamePlay" replacing everything, then `scene` beside it, both handed to
  // the loading panel of the gameplay scene in place (loaded without one when absent).
  // A scene not built yet (the level after the last one made) leads home instead.
  static void LoadGamePlayWith(const std::string& scene);
  void SetSkinHero(bool _isFaceMask);
  void SetHeroSkins();
  engine::Vec2 RandomOpenNewSkinWithAds();
  void SetLevelCurrentText(bool _isActive, const std::string& _value = "");

  void PlayMusic();
  void _ReplayClick();
  void _HintClick();
  // The three hack handlers do not test IsHackInGame themselves; hiding their buttons is what
  // keeps them out of reach.
  void _HomeHackClick();
  void _WinHackClick();
  void _LoseHackClick();

  // The handlers still bound to the ten hooks (tests, the debug panel).
  static void ClearHooks();
};

}  // namespace game
