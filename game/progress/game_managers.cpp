/*
 * Prepares the game-wide state at start-up and then serves it to the rest of the game. Awake loads
 * the reward table and wires up the scheduler and audio switches; Start reads the saved variables,
 * and builds the skin list from them. The countdown runs as a routine that shares its remaining
 * time and pause flag with callers through public members.
 */
#include "game/progress/game_managers.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "game/foundation/audio_manager.h"
#include "engine/routine/routine.h"
#include "engine/scene/registry.h"
#include "game/progress/sheduler.h"
#include "game/progress/variable_system.h"

namespace game {

PINFOLD_COMPONENT(GameManagers);

namespace {

std::function<bool()>& Reachability() {
  static std::function<bool()> f;
  return f;
}

}  // namespace

void GameManagers::SetReachabilitySource(std::function<bool()> reachable) { Reachability() = std::move(reachable); }

void GameManagers::Awake() {
  Singleton<GameManagers>::Awake();
  // An instance that is not the registered one stops here, so it neither loads a table nor rebinds
  // the audio switches.
  if (!IsRegisteredInstance()) return;
  if (!levelData.empty()) table_ = LevelDataAsset::Load(levelData);
  // Timers count on the scheduler's frames; the manager lives the whole run, so it makes sure one exists.
  if (!Core::Sheduler::instance) Core::Sheduler::Init();
  // The lambdas look the settings up whenever they are called, so no value is frozen at Awake.
  AudioManager::SetSwitchSource([] { return VariableSystem::IsMusic(); }, [] { return VariableSystem::IsSound(); });
}

void GameManagers::Start() {
  try {
    VariableSystem::Start();
  } catch (...) {
    // Malformed saved data is reported by the frame's boundary; the skin list is built regardless.
    LoadHeroSkin();
    // Rethrowing also skips the banner request below.
    throw;
  }
  LoadHeroSkin();
  if (IsRegisteredInstance() && AskBanner) AskBanner();
}

void GameManagers::OnDestroy() { Singleton<GameManagers>::OnDestroy(); }

void GameManagers::GetLevelCurrent() {
  int levelMax = VariableSystem::LevelMax();
  // With LevelLimited at 100, a levelMax of 40 gives 40, while 100 gives 99, the highest index
  // below the limit.
  LevelCurrent = levelMax < VariableSystem::LevelLimited ? levelMax : levelMax - 1;
  engine::DebugLog("levelCurrent-----: " + std::to_string(LevelCurrent) + " | levelMax: " + std::to_string(levelMax));
}

bool GameManagers::CheckInternet() {
  auto& f = Reachability();
  return f ? f() : true;
}

void GameManagers::LoadHeroSkin() {
  // Cleared first so that a repeated call rebuilds the list instead of appending duplicates.
  lstHeroSkin.clear();
  for (int i = 0; i < SkinNumber; ++i)
    lstHeroSkin.push_back(engine::Vec2(static_cast<float>(i), VariableSystem::CheckSkinActivated(i) ? 1.0f : 0.0f));
}

// Returns copies of the entries with y above 0, which are the activated skins; the list is only as
// fresh as the last LoadHeroSkin.
std::vector<engine::Vec2> GameManagers::GetHeroSkinsLock() {
  std::vector<engine::Vec2> out;
  for (auto v : lstHeroSkin)
    if (v.y > 0) out.push_back(v);
  return out;
}

std::vector<engine::Vec2> GameManagers::GetHeroSkinsUnLock() {
  std::vector<engine::Vec2> out;
  for (auto v : lstHeroSkin)
    if (v.y <= 0) out.push_back(v);
  return out;
}

const LevelSimple* GameManagers::GetLevelData(int level) {
  if (!table_ || table_->Levels.empty()) return nullptr;
  if (level < 0 || level >= static_cast<int>(table_->Levels.size())) return nullptr;
  // Points into table_, so the pointer must not be kept across SetLevelTable.
  return &table_->Levels[static_cast<size_t>(level)];
}

double GameManagers::GetSmartOfUser(int level) {
  // Single precision on purpose: the shown figures are those of the float share.
  float p = static_cast<float>(level) / static_cast<float>(VariableSystem::LevelLimited) * 100.0f;
  engine::DebugLog(fmt::format("============> Smart user leve curent: {}/ level max= {}/ per={}", level,
                               VariableSystem::LevelLimited, p));
  // Level 0 is lifted to 0.01. Level 1 of 300 gives 0.3333, which the rounding below takes to 33 /
  // 100 = 0.33.
  if (p < 0.01f) p = 0.01f;
  // Two decimals, ties to the even neighbour (the default rounding mode).
  double result = std::nearbyint(static_cast<double>(p) * 100.0) / 100.0;
  engine::DebugLog(fmt::format("============> Smart user: {}", result));
  return result;
}

void GameManagers::CountDownTime(float seconds, std::function<void(const std::string&)> label,
                                 std::function<void()> completed) {
  countDownTime = seconds;
  // A pause left over from an earlier countdown would otherwise hold the new one at its first
  // step.
  isPauseCountDown = false;
  StartRoutine(IECountDown(std::move(label), std::move(completed)));
}

// The callbacks are taken by value so that they live in the coroutine frame across its
// suspensions.
engine::Routine GameManagers::IECountDown(std::function<void(const std::string&)> label,
                                          std::function<void()> completed) {
  while (true) {
    // Written as a negation so that NaN also ends the loop. A pause set during the last step ends
    // the routine here without calling completed.
    if (!(countDownTime > 0)) {
      if (completed && !isPauseCountDown) completed();
      co_return;
    }
    if (isPauseCountDown) {
      // Yields before testing the flag again; without it the loop would spin forever within one
      // frame.
      co_await engine::NextFrame{};
      continue;
    }
    co_await engine::WaitForFixedUpdate{};
    countDownTime -= static_cast<float>(engine::FrameClock::kFixedDeltaTime);
    // Truncating and adding 1 shows the second in progress: 4.98 gives 5 and 0.98 gives 1. A final
    // -0.01 truncates to 0 and still shows 1.
    if (label) label(std::to_string(static_cast<int>(countDownTime) + 1));
  }
}

void GameManagers::PlayInGameMusic() {
  if (lstInGameMusicClip.empty()) return;
  // The index relies on Range leaving out its upper bound, since size() is one past the last clip.
  const engine::AudioClip& clip = lstInGameMusicClip[static_cast<size_t>(
      engine::Random::Range(0, static_cast<int>(lstInGameMusicClip.size())))];
  if (!clip) return;
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayMusic(clip, true);
}

}  // namespace game
