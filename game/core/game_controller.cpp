/*
 * Runs the gameplay scene around the loaded level. State changes and button clicks come in here
 * and mostly go out again through the static hooks, so the level script bound to them does the
 * actual replaying, winning or losing. The controller itself spawns the hero, starts scene loads,
 * picks the music and counts finished games toward the next interstitial. Panels, buttons and the
 * hero are held by handles that may be empty, so they are checked before use.
 */
#include "game/core/game_controller.h"

#include <limits>
#include <random>

#include "engine/base/log.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "game/actors/player.h"
#include "game/actors/player_animation.h"
#include "game/core/key_base.h"
#include "game/core/ui_tutorial_level1.h"
#include "engine/base/random.h"
#include "engine/input/input_system.h"
#include "game/foundation/audio_manager.h"
#include "game/progress/game_managers.h"
#include "game/progress/variable_system.h"
#include "game/services/ads_config.h"
#include "game/services/cc_interface.h"
#include "game/ui/ui_fade.h"
#include "game/ui/ui_loading.h"

namespace game {

namespace Log = engine::Log;

namespace {
// Shows or hides a button; when shown, its tween starts again from the beginning.
void ShowButton(const engine::Ref<engine::TweenAnimation>& button, bool active) {
  // An unset or destroyed button is skipped, so scenes may leave it out.
  engine::TweenAnimation* tween = button.Get();
  if (!tween) return;
  tween->gameObject().SetActive(active);
  if (active) tween->Restart();
}
}  // namespace

void GameController::Start() {
  // A touch in a level is for a pin: walls, stones and actors drawn over a
  // pin are looked through, and where pins overlap the nearest handle wins.
  if (engine::InputSystem* input = engine::InputSystem::Current())
    input->pickScore = [](const engine::SceneObject& o, engine::Vec2 world) -> std::optional<float> {
      const KeyBase* k = o.GetComponent<KeyBase>();
      if (!k) return std::nullopt;
      return engine::Vec2::Distance(world, k->HandlePoint());
    };
  // The method is given by the name it is registered under in Describe; renaming one means
  // renaming the other.
  Invoke("PlayMusic", 0.2);
  if (UIFade* fade = uiFade.Get()) fade->FadeOff(0.5f);
  for (const engine::ObjRef* b : {&btnHomeHack, &btnWinHack, &btnLoseHack})
    if (engine::SceneObject* o = b->Get()) o->SetActive(GameManagers::IsHackInGame);
}

void GameController::Update() {
  engine::InputSystem* input = engine::InputSystem::Current();
  isUIOverride = input && input->IsPointerOverUI();
}

void GameController::OnDestroy() {
  // Only the current instance removes the pick rule. A controller that has been succeeded by
  // another leaves its successor's rule in place.
  if (Instance() == this)
    if (engine::InputSystem* input = engine::InputSystem::Current()) input->pickScore = nullptr;
  Singleton<GameController>::OnDestroy();
}

void GameController::SetGameState(GameState value) {
  // The state is stored before the hooks fire, so a handler that asks for it sees the new value.
  // Setup, Play and Pause are stored and fire nothing.
  gameState = value;
  if (value == GameState::Lose) {
    // Several causes may report the loss, but SetLose fires once until SetIsLose(false) clears the
    // flag. The flag is set before firing, so a handler that reports the loss again does not loop.
    if (isLose) return;
    isLose = true;
    SetLose.Fire();
  } else if (value == GameState::Win) {
    SetWin.Fire();
  }
}

void GameController::SetButtonReplayActive(bool _isActive) { ShowButton(btnReplay, _isActive); }
void GameController::SetButtonHintActive(bool _isActive) { ShowButton(btnHint, _isActive); }

void GameController::HintWatchAdsSuccessful() {
  // The hint flag goes up before the replay is asked for, so that the level finds it set when it
  // starts over.
  if (GameManagers* gm = GameManagers::Instance()) gm->SetIsGameHint(true);
  ReplayLevel.Fire(true);
}

void GameController::ReplayShowInterAds() { CheckShowInterAds(); }

void GameController::CheckShowInterAds() {
  AdsConfig* ads = AdsConfig::Instance();
  // When the ads run automatically this count is left alone.
  if (!ads || ads->IsAutoShowAds()) return;
  int played = VariableSystem::MatchPlayNumber();
  int levelMax = VariableSystem::LevelMax();
  Log::Info("===============CHECK ADS-> LEVEL MAX: {}", levelMax);
  // Below the starting level the game is not counted either, so the count begins at that level.
  if (levelMax < ads->levelStartShowAds) return;
  // a count stored from outside may sit at the top of its range: it stays there
  if (played < std::numeric_limits<int>::max()) played += 1;
  Log::Info("=================> Match played Number: {}", played);
  VariableSystem::SetMatchPlayNumber(played);
  // With indexShowAds 3 and a stored 0, the first two calls store 1 and 2 and stop here; the third
  // reaches 3, stores 0 and asks for the ad.
  if (played < ads->indexShowAds) return;
  VariableSystem::SetMatchPlayNumber(0);
  // The count is already back at 0, so a round without an ad interface is passed over and not
  // retried on the next game.
  if (CC_Interface::current) CC_Interface::current->ShowInterAds("EndGame", GameManagers::LevelCurrent);
}

Player* GameController::PlayerSpawn(engine::Vec2 _position) {
  // With no template the hero already held is returned, which may be null. A failed instantiation
  // below keeps that hero as well.
  if (heroTemplate.empty()) return player.Get();
  engine::SceneObject* o = engine::Runtime::Current()->Instantiate(heroTemplate, engine::Vec3{_position, 0}, 0);
  if (!o) return player.Get();
  // The new object replaces the held hero even when it has no Player component; the result is then
  // null.
  player = o->GetComponent<Player>();
  return player.Get();
}

void GameController::HomeLoadAsyncScene() {
  auto op = engine::Runtime::Current()->LoadSceneAsync("Home", engine::LoadSceneMode::Single);
  // The load is already under way; the panel is only handed the operation to show, so a scene
  // without one still changes.
  if (UILoading* loading = uiLoading.Get()) loading->Init({op});
}

void GameController::LoadGamePlayWith(const std::string& scene) {
  engine::Runtime* rt = engine::Runtime::Current();
  if (!engine::Runtime::SceneExists(scene)) {
    Log::Warn("=============> scenes/{}.json is not built yet: home", scene);
    // This method is static and may run with no controller alive; home is then loaded directly,
    // without a panel.
    if (GameController* gc = Instance()) {
      gc->HomeLoadAsyncScene();
    } else {
      rt->LoadSceneAsync("Home", engine::LoadSceneMode::Single);
    }
    return;
  }
  // The replacing load has to be requested before the additive one, which puts the level beside
  // it; the other way round the replacement would take the level away.
  auto gameplay = rt->LoadSceneAsync("GamePlay", engine::LoadSceneMode::Single);
  auto second = rt->LoadSceneAsync(scene, engine::LoadSceneMode::Additive);
  if (GameController* gc = Instance())
    if (UILoading* loading = gc->uiLoading.Get()) loading->Init({gameplay, second});
}

void GameController::SetSkinHero(bool _isFaceMask) {
  Player* p = player.Get();
  if (!p) return;
  // The plain skin goes on first and the mask after it, so calling this with false also takes an
  // earlier mask look back to normal.
  if (p->playerAnimation) p->playerAnimation->SetNormalSKin();
  if (_isFaceMask) p->OnFaceMask();
}

void GameController::SetHeroSkins() {
  Log::Info("===========SET SKIN HERO");
  Player* p = player.Get();
  if (p && p->playerAnimation) p->playerAnimation->SetSkinPlayer();
}

engine::Vec2 GameController::RandomOpenNewSkinWithAds() {
  GameManagers* gm = GameManagers::Instance();
  // The pair -1, -1 tells the caller that there is nothing to open: no manager, or no locked skin
  // left.
  if (!gm) return {-1, -1};
  std::vector<engine::Vec2> locked = gm->GetHeroSkinsLock();
  if (locked.empty()) return {-1, -1};
  // Passing size() as the upper end relies on Range leaving that end out; the empty list was
  // turned away above because it has no valid index.
  return locked[engine::Random::Range(0, static_cast<int>(locked.size()))];
}

void GameController::SetLevelCurrentText(bool _isActive, const std::string& _value) {
  engine::ui::Label* label = txtLevelCurrent.Get();
  if (!label) return;
  label->gameObject().SetActive(_isActive);
  // Showing the label with an empty value keeps the text it already has.
  if (_isActive && !_value.empty()) label->SetText(_value);
}

void GameController::PlayMusic() {
  AudioManager* audio = AudioManager::Instance();
  if (!audio || lstMusicInGame.empty()) return;
  const engine::AudioClip& clip = lstMusicInGame[engine::Random::Range(0, static_cast<int>(lstMusicInGame.size()))];
  Log::Info("===============> Random music in game: {}", clip.name());
  audio->PlayMusic(clip, true);
  audio->SetVolume(volume, true, 3);
}

void GameController::_ReplayClick() {
  if (gameState == GameState::Lose) return;
  // The game is counted, and its ad possibly shown, before the hook hands control to the level.
  ReplayShowInterAds();
  ReplayLevel.Fire(true);
}

void GameController::_HintClick() {
  if (gameState != GameState::Play) return;
  if (GameManagers::IsHackInGame) {
    HintWatchAdsSuccessful();
    return;
  }
  if (!CC_Interface::current) return;
  // The reward arrives later, when this controller may be gone with its scene. The handle then
  // gives null and the reward is dropped, where a captured this would dangle.
  engine::Ref<GameController> self(this);
  CC_Interface::current->ShowRewardAds(
      [self] {
        if (GameController* gc = self.Get()) gc->HintWatchAdsSuccessful();
      },
      "HintGame", GameManagers::LevelCurrent, nullptr);
}

void GameController::_HomeHackClick() { HomeLoadAsyncScene(); }
void GameController::_WinHackClick() { LevelCompleted.Fire(); }
void GameController::_LoseHackClick() {
  // The loss is reached through the hero's own death and not by setting the state here.
  if (Player* p = player.Get()) p->Dead();
}

// The hooks are static and outlive the controller and its scene, so bindings stay until cleared. A
// hook added to the header needs its line here too.
void GameController::ClearHooks() {
  EndPart1.Clear();
  LevelDone.Clear();
  LevelCompleted.Clear();
  PullOut.Clear();
  FirstPull.Clear();
  CheckWin.Clear();
  SetWin.Clear();
  SetLose.Clear();
  ReplayLevel.Clear();
  NextLevel.Clear();
}

PINFOLD_COMPONENT(GameController);

namespace {
// The timed interstitial waits, inside a level, for its win or lose screen.
const bool adsPacingWired = [] {
  // This runs during static initialisation, before any controller exists; the lambdas therefore
  // look the instance up each time they are called.
  AdsConfig::HasGameController = [] { return GameController::Instance() != nullptr; };
  AdsConfig::IsEndScreenOpen = [] {
    GameController* gc = GameController::Instance();
    if (!gc) return false;
    UIWinLevel* win = gc->uiWinLevel.Get();
    UILoseLevel* lose = gc->uiLoseLevel.Get();
    // A screen missing from the scene counts as closed.
    return (win && win->isOpened) || (lose && lose->isOpened);
  };
  return true;
}();
}  // namespace

}  // namespace game
