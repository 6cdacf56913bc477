/*
 * Drives one level from its intro to the load of the next scene, mostly by reacting to the
 * controller's static hooks. Timed steps run as routines, and since the hero can die while one
 * waits, the win steps test him again after each wait. A pull or a finished zone leads to a
 * delayed check, which starts the win sequence when the pins, the lose state and the optional zone
 * condition agree. Several handlers unbind themselves once they have done their work. `level`
 * counts from zero: scene names use it as it is, while the title, the logs and the records use
 * `level + 1`.
 */
#include "game/core/level_base.h"

#include <cstdio>

#include "engine/base/log.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "game/actors/player.h"
#include "game/actors/player_animation.h"
#include "game/core/game_camera.h"
#include "game/core/game_controller.h"
#include "game/core/game_window.h"
#include "game/core/key_base.h"
#include "game/progress/game_managers.h"
#include "game/progress/variable_system.h"
#include "game/services/cc_push.h"
#include "game/services/log_manager.h"
#include "game/ui/localization_case.h"
#include "game/ui/localization_manager.h"
#include "game/ui/ui_dialogs.h"
#include "game/ui/ui_loading.h"
#include "game/ui/ui_lose_level.h"
#include "game/ui/ui_win_level.h"

namespace game {

namespace Log = engine::Log;

namespace {
const char* Bool(bool b) { return b ? "True" : "False"; }
// Gives null for an unset or vanished marker, so callers must either accept null or pass it to
// something that does.
engine::Transform* MarkerOf(const engine::ObjRef& r) {
  engine::SceneObject* o = r.Get();
  return o ? &o->transform : nullptr;
}
}  // namespace

// The index is padded to at least two digits and is the zero-based one: the level shown to the
// player as 7 has index 6 and loads "Level06".
std::string LevelBase::LevelSceneName(int index) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "Level%02d", index);
  return buf;
}

// --- start -------------------------------------------------------------------

void LevelBase::Start() {
  // Both numbers are kept as they were at the start; TakeReward compares them later to tell a
  // first completion from a replay.
  levelCurrent = GameManagers::LevelCurrent;
  levelMax = VariableSystem::LevelMax();
  timePlayLevel = VariableSystem::GetNow();

  // Plain assignment: whatever an earlier script left bound is replaced, and
  // every binding dies with this script.
  GameController::EndPart1.Set(this, [this] { EndPart1(); });
  // The bound methods are virtual, so a derived level changes a reaction by overriding it, without
  // binding again.
  GameController::LevelDone.Set(this, [this] { LevelDone(); });
  GameController::LevelCompleted.Set(this, [this] { LevelCompleted(); });
  GameController::PullOut.Set(this, [this] { PullOut(); });
  GameController::FirstPull.Set(this, [this] { FirstPull(); });
  GameController::CheckWin.Set(this, [this] { CheckWin(); });
  GameController::SetWin.Set(this, [this] { SetWin(); });
  GameController::SetLose.Set(this, [this] { Lose(); });
  GameController::ReplayLevel.Set(this, [this](bool ads) { ReplayLevel(ads); });
  GameController::NextLevel.Set(this, [this] { NextLevel(); });

  if (LocalizationManager* loc = LocalizationManager::instance) {
    std::string word = ToUpperCase(loc->GetLocalizedValue("Level"), loc->Locale());
    if (GameController* gc = GameController::Instance())
      gc->SetLevelCurrentText(true, word + " " + std::to_string(level + 1));
  }
  // Comes after the bindings, so a hook fired while the hero is being set up already finds its
  // handler.
  StartGame();
}

void LevelBase::StartGame() {
  GameManagers* gm = GameManagers::Instance();
  if (gm) gm->PlayInGameMusic();

  GameCamera* camera = GameCamera::Instance();
  if (camera) {
    // The camera is placed and zoomed in with zero duration first; the glide to the target and the
    // zoom out start further down, once the hero has been spawned.
    camera->SetPosition(MarkerOf(cameraTransformOrigin));
    camera->Zoom(cameraZoomIn, 0, 0);
  }

  GameController* gc = GameController::Instance();
  if (gc) {
    engine::Transform* start = MarkerOf(playerStartPosition);
    // Without a start marker the hero spawns at the world origin.
    engine::Vec3 p = start ? start->Position() : engine::Vec3{};
    gc->PlayerSpawn(engine::Vec2{p.x, p.y});
    gc->SetHeroSkins();
    gc->SetSkinHero(isPlayerFaceMaskSkin);
    player = gc->player;
  }
  if (Player* p = player.Get()) p->SetCheckOnGround(isPlayerCheckOnGround);

  // Called by name: the string has to match the one registered in Describe.
  Invoke("PlayerStartRun", timeDelayStartRun);

  if (camera) {
    camera->SetMoveTarget(MarkerOf(cameraTransformTarget), cameraSpeedMoveTarget, true);
    camera->Zoom(cameraZoomOut, cameraTimeZoomOut, 0);
    // The hero is in place: his art and the level's are made now, not in the frames the glide shows.
    camera->PrepareArt(cameraZoomIn, MarkerOf(cameraTransformTarget), cameraZoomOut);
  }
  StartRoutine(IEStartGame());
  // The hint flag can still be read here because GameHint clears it only after the 1.5 second wait
  // in IEStartGame. A hint run therefore starts without the hint button.
  if (gc && !(gm && gm->IsGameHint())) gc->SetButtonHintActive(true);
}

void LevelBase::PlayerStartRun() {
  Player* p = player.Get();
  if (!isPlayerRunStartGame || !p) return;
  if (p->playerAnimation) p->playerAnimation->PlayRun();
  p->StartMove(playerRunSpeed, startRunDirection);
}

engine::Routine LevelBase::IEStartGame() {
  co_await engine::WaitForSeconds{1.5};
  Log::Info("=================> Play level: {}", level + 1);
  GameController* gc = GameController::Instance();
  // A hero that died during the intro has lost the level: it stays lost.
  if (gc && gc->GetGameState() == GameState::Setup) gc->SetGameState(GameState::Play);
  // Runs after the switch to Play, since CheckWin ignores pulls made in any other state.
  GameHint();
}

// --- pulls and hints -------------------------------------------------------------

void LevelBase::FirstPull() {
  if (isFirstPull) return;
  isFirstPull = true;
  if (GameController* gc = GameController::Instance()) gc->SetButtonReplayActive(true);
}

// A hint request is used up once: the flag is cleared before the pulls begin, so the next level
// start doesn't repeat them. The controller's test flag counts only when there is no GameManagers.
void LevelBase::GameHint() {
  if (GameManagers* gm = GameManagers::Instance()) {
    if (!gm->IsGameHint()) return;
    gm->SetIsGameHint(false);
  } else {
    GameController* gc = GameController::Instance();
    if (!gc || !gc->IsTestLevelHint) return;
  }
  if (!lstKeyHint.empty()) StartRoutine(IEGameHint());
}

engine::Routine LevelBase::IEGameHint() {
  const int count = static_cast<int>(lstKeyHint.size());
  // Waits add up, as each one starts after the previous pull: times of 1, 2 and 0.5 pull at about
  // 1, 3 and 3.5 seconds. A step whose pin is gone still spends its wait.
  while (keyHintNumber < count) {
    float wait = lstKeyHint[keyHintNumber].time;
    co_await engine::WaitForSeconds{wait};
    if (KeyBase* key = lstKeyHint[keyHintNumber].key.Get()) key->AutoPull();
    keyHintNumber += 1;
  }
}

// --- win -----------------------------------------------------------------------

bool LevelBase::IsPlayerAlive() const {
  Player* p = player.Get();
  return p && !p->IsDead();
}

// Only a cheap gate before the delayed check. An empty hint list stops here, so such a level needs
// another route to WinLevel. Several pulls in quick succession can each start a check.
void LevelBase::CheckWin() {
  GameController* gc = GameController::Instance();
  if (!gc || gc->GetGameState() != GameState::Play || gc->IsLose() || isWin || lstKeyHint.empty() ||
      !IsPlayerAlive())
    return;
  StartRoutine(IECheckWin(0.2f));
}

bool LevelBase::CheckWinLevel() {
  GameController* gc = GameController::Instance();
  return !isWin && !(gc && gc->IsLose());
}

// The state may have changed during the wait, so the hero, the pins and the lose state are all
// read afresh. When several checks are pending, the first to win sets isWin and CheckWinLevel
// turns the rest down.
engine::Routine LevelBase::IECheckWin(float _time) {
  co_await engine::WaitForSeconds{_time};
  Log::Info("==============> Check win!");
  if (!IsPlayerAlive()) co_return;
  bool pinsDone = true;
  for (const KeyHint& hint : lstKeyHint) {
    KeyBase* key = hint.key.Get();
    // A step blocks the win only if its pin still exists, is flagged and isn't done. With three
    // steps where the second is unflagged, the first and third being done is enough.
    if (key && hint.isCheckWin && !key->IsDone()) {
      pinsDone = false;
      break;
    }
  }
  bool levelWin = CheckWinLevel();
  Log::Info("_ck: {} | + _ckwinLevel: {}", Bool(pinsDone), Bool(levelWin));
  if (pinsDone && levelWin && (!isCheckLevelDone || isLevelDone)) WinLevel();
}

void LevelBase::WinLevel() {
  // Set before anything else, so no other check can start a second win sequence during the delay.
  isWin = true;
  OnEventWinLevel();
  if (Player* p = player.Get()) p->WinAction();
  StartRoutine(IEWinLevel());
}

// With timeDelayWin at 1, the Win state and window come after 1 second and the run after 3. A hero
// who dies during the first delay gets neither state nor window, and StartWinRun tests him once
// more.
engine::Routine LevelBase::IEWinLevel() {
  co_await engine::WaitForSeconds{timeDelayWin};
  GameController* gc = GameController::Instance();
  if (IsPlayerAlive()) {
    if (gc) gc->SetGameState(GameState::Win);
    if (GameWindow* w = window.Get()) w->OpenWindow();
  }
  co_await engine::WaitForSeconds{2};
  StartWinRun();
}

void LevelBase::StartWinRun() {
  if (Player* p = player.Get(); p && !p->IsDead()) {
    p->StartMove(3, winRunDirection);
    if (p->playerAnimation) p->playerAnimation->PlayRun();
  }
}

// Logs the win and unbinds; it doesn't change the game state. When the level is lost or the hero
// is dead it returns early and stays bound.
void LevelBase::SetWin() {
  GameController* gc = GameController::Instance();
  if ((gc && gc->GetGameState() == GameState::Lose) || !IsPlayerAlive()) return;
  Log::Info("==============> Level {} win!", level + 1);
  GameController::SetWin.RemoveOwner(this);
}

int LevelBase::LevelDuration() const {
  DateTime now = VariableSystem::GetNow();
  TimeSpan span = now - timePlayLevel;
  int seconds = static_cast<int>(span.WholeSeconds());
  Log::Info("===========> time origin: {}/ time current: {}", timePlayLevel.ToString(), now.ToString());
  Log::Info("============> level duration: {}/ second= {}", span.ToString(), seconds);
  return seconds;
}

void LevelBase::LevelCompleted() {
  Log::Info("===================> Level {} completed!", level + 1);
  // Measured before the ad and the win screen, so neither counts as playing time.
  int duration = LevelDuration();
  LogManager::LogLevel(level + 1, LevelDifficulty::Normal, duration, PassLevelStatus::Pass, "");
  Log::Info("===========> level current= {}/ level max= {}", levelCurrent, levelMax);

  Reward reward = TakeReward();
  GameController* gc = GameController::Instance();
  if (gc) gc->CheckShowInterAds();
  CelebrateWin();
  PayAndShowWin(reward);
  GameController::LevelCompleted.RemoveOwner(this);
}

// Gold and claim are granted on replays too, but the skin step only at the frontier. Starting
// level 5 with a maximum of 5 raises it to 6 and earns the step; replaying level 3 afterwards
// leaves both alone. Without a record the early return also leaves the maximum unchanged.
LevelBase::Reward LevelBase::TakeReward() {
  GameManagers* gm = GameManagers::Instance();
  const LevelSimple* data = gm ? gm->GetLevelData(level) : nullptr;
  // A level without a reward record pays nothing but still shows its win.
  if (!data) {
    Log::Warn("no reward record for level {}: nothing paid", level + 1);
    return {};
  }
  Reward r{data->Gold, data->Claim, 0};
  if (levelCurrent == levelMax) {
    VariableSystem::SetLevelMax(VariableSystem::LevelMax() + 1);
    r.progressSkin = data->ProgressSkin;
  }
  return r;
}

void LevelBase::CelebrateWin() {
  if (Player* p = player.Get()) {
    p->StopMove();
    if (p->playerAnimation) p->playerAnimation->PlayWin();
  }
}

void LevelBase::PayAndShowWin(const Reward& reward) {
  // Only the gold is added here; the claim and skin step are just handed to the win screen.
  if (reward.gold != 0) VariableSystem::AddGold(reward.gold);
  if (GameController* gc = GameController::Instance())
    if (UIWinLevel* win = gc->uiWinLevel.Get()) win->Init(reward.gold, reward.claim, reward.progressSkin);
}

// --- lose ----------------------------------------------------------------------

void LevelBase::Lose() {
  Log::Info("==============> Level {} lose!", level + 1);
  if (Player* p = player.Get()) p->StopMove();
  StartRoutine(IELose(2));
}

// The logged duration includes this wait: a level lost after 40 seconds is recorded as about 42.
engine::Routine LevelBase::IELose(float _time) {
  co_await engine::WaitForSeconds{_time};
  int duration = LevelDuration();
  LogManager::LogLevel(level + 1, LevelDifficulty::Normal, duration, PassLevelStatus::Fail, "");
  // Counted before CheckPush is asked, so this loss is already in the stored count.
  VariableSystem::AddPushCount(1);
  GameController* gc = GameController::Instance();
  UIPush* push = gc ? gc->uiPush.Get() : nullptr;
  // The push panel replaces the lose screen only when all four conditions hold; if one fails, the
  // lose screen opens instead.
  if (VariableSystem::CheckPush() && CC_Push::current && !CC_Push::current->IsGameDownloaded() && push) {
    push->Init(false);
  } else if (gc) {
    if (UILoseLevel* lose = gc->uiLoseLevel.Get()) lose->Init();
  }
  GameController::SetLose.RemoveOwner(this);
  GameController::CheckWin.RemoveOwner(this);
}

// --- next scenes -------------------------------------------------------------------

void LevelBase::LoadGamePlayWith(const std::string& scene) { GameController::LoadGamePlayWith(scene); }

void LevelBase::ReplayLevel(bool isReplayCheckAds) {
  GameController* gc = GameController::Instance();
  // The ad call comes before the scene load is requested, and a caller passing false skips it.
  if (isReplayCheckAds && gc) gc->ReplayShowInterAds();
  LoadGamePlayWith(LevelSceneName(level));
  GameController::ReplayLevel.RemoveOwner(this);
}

void LevelBase::NextLevel() {
  // A story not yet shown takes the place of the next level; one already shown is passed over and
  // the level loads directly.
  if (isNextStory) {
    bool shown = VariableSystem::GetShowStory(sceneStory);
    Log::Info("============> Show story: {}", Bool(shown));
    if (!shown) {
      LoadStory();
      return;
    }
  }
  LoadNextLevel();
  GameController::NextLevel.RemoveOwner(this);
}

void LevelBase::LoadNextLevel() {
  // The last index is LevelLimited - 1: with a limit of 100, level 98 loads "Level99" and level 99
  // goes home, leaving LevelCurrent as it is.
  if (level >= VariableSystem::LevelLimited - 1) {
    if (GameController* gc = GameController::Instance()) gc->HomeLoadAsyncScene();
    return;
  }
  GameManagers::LevelCurrent += 1;
  LoadGamePlayWith(LevelSceneName(level + 1));
}

void LevelBase::LoadStory() {
  GameManagers::LevelCurrent += 1;
  // The enumerator's name serves as the scene name, so the two must stay identical.
  LoadGamePlayWith(engine::EnumName(sceneStory));
}

// --- zones -----------------------------------------------------------------------

void LevelBase::EndPart1() {
  Log::Info("===============> End Part 1");
  if (Player* p = player.Get()) {
    p->StopMove();
    if (p->playerAnimation) p->playerAnimation->PlayIdle();
  }
  GameController::EndPart1.RemoveOwner(this);
}

void LevelBase::LevelDone() {
  Log::Info("===============> Level Done");
  if (Player* p = player.Get()) {
    p->StopMove();
    // A dead hero is stopped but keeps his current animation.
    if (!p->IsDead() && p->playerAnimation) p->playerAnimation->PlayIdle();
  }
  // Must be set before the check that reads it. If the pins were all out earlier, no further pull
  // would come, so the zone has to ask for the check itself.
  isLevelDone = true;
  CheckWin();
  GameController::LevelDone.RemoveOwner(this);
}

void LevelBase::OnInvokeEvent() {
  if (!OnWinLevel.Empty()) OnWinLevel.Fire();
}

// --- hero moves called from scene events ---------------------------------------------

void LevelBase::_PlayerRunLeft(float _speed) {
  Player* p = player.Get();
  if (!p) return;
  if (p->playerAnimation) p->playerAnimation->PlayRun();
  // Zero or a negative speed means the default of 3; a positive one is used as given.
  p->StartMove(_speed > 0 ? _speed : 3, DIRECTION::Left);
}

void LevelBase::_PlayerRunRight(float _speed) {
  Player* p = player.Get();
  if (!p) return;
  if (p->playerAnimation) p->playerAnimation->PlayRun();
  p->StartMove(_speed > 0 ? _speed : 3, DIRECTION::Right);
}

void LevelBase::_PlayerStop() {
  Player* p = player.Get();
  // Leaves a dead hero untouched, so a scene event can't put him back to idle.
  if (!p || p->IsDead()) return;
  p->StopMove();
  if (p->playerAnimation) p->playerAnimation->PlayIdle();
}

PINFOLD_COMPONENT(LevelBase);

}  // namespace game
