#pragma once
// VariableSystem: the static facade over every saved value of the player's
// progress (all through DPPrefs, written at each change) and the game's clock.
//
// Properties are pairs of static functions: the reader has the property's name,
// the writer "Set" + the name:
//   VariableSystem::LevelMax() / VariableSystem::SetLevelMax(int)
//   VariableSystem::MatchPlayNumber() / VariableSystem::SetMatchPlayNumber(int)
//   VariableSystem::IsSound() / VariableSystem::SetIsSound(bool), and so on.
// Every member initialises the facade on first use (owned-skin list loaded,
// skin 0 always owned). A stored owned-skin list that is not a list of skin
// records raises StoredJsonError from that first use, once; the game then goes
// on with skin 0 owned in memory and the stored text left as it is.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/hook.h"
#include "game/progress/date_time.h"
#include "game/progress/skins.h"
#include "game/story/story.h"

namespace game {

// Thresholds of the rating and cross-promotion prompts, as the remote
// configuration gives them (the services layer installs the source).
struct PromptThresholds {
  bool ShowRateLevel = false;
  int ShowRateFirst = 4;
  int ShowRateStep = 6;
  int FirstShowPush = 5;
  int ShowPush = 5;
};

class VariableSystem {
 public:
  // --- in-memory state
  static constexpr int LevelLimited = 222;
  static inline bool IsCheckShowUpdate = false;
  // The owned hero skins, as stored under "SkinsProgress".
  static std::vector<::game::SkinProgress> SkinProgresses;
  // Raised after every change of gold through AddGold or SpendGold.
  static engine::Hook<> OnCoinChanged;

  // The remote configuration's thresholds; returns nullopt while none is
  // available (then CheckRate is false and CheckPush uses the defaults).
  static void SetThresholdSource(std::function<std::optional<PromptThresholds>()> source);

  // Makes sure the one-time initialisation has run.
  static void Start();

  // --- gold (saturating 32-bit arithmetic, computed in 64 bits)
  static int Gold();
  static void AddGold(int value);    // + |value|
  static void SpendGold(int value);  // - |value|, never below 0

  // --- levels: LevelMax is clamped to 0 .. LevelLimited when written
  static int LevelMax();
  static void SetLevelMax(int value);

  // --- skins
  static int SkinSelected();
  static void SetSkinSelected(int value);
  static std::optional<::game::SkinProgress> GetSkinProgress(int index);
  static bool IsSkinBought(int skin);
  static void ActiveSkin(int index);
  static bool CheckSkinActivated(int index);
  static int SkinProgress();  // the gift-skin bar, 0 .. 100
  static void AddSkinProgress(int value);
  static void ResetSkinProgress();

  // --- settings and flags
  static bool IsSound();
  static void SetIsSound(bool on);
  static bool IsMusic();
  static void SetIsMusic(bool on);
  static bool IsVibrate();
  static void SetIsVibrate(bool on);
  static bool GameIntro();
  static void SetGameIntro(bool on);
  static bool IsShowRated();
  static void SetIsShowRated(bool on);

  // --- rating and cross-promotion pacing
  static bool FirstRate();
  static void SetFirstRate(bool on);
  static int RateCount();
  static void AddRateCount(int value);
  static bool CheckRate();
  static bool FirstPush();
  static void SetFirstPush(bool on);
  static int PushCount();
  static void AddPushCount(int value);
  static bool CheckPush();

  // --- stories
  static bool GetShowStory(Story story);
  static void SetShowStory(Story story, bool shown);

  // --- counters
  static int MatchPlayNumber();
  static void SetMatchPlayNumber(int value);
  static int LoseNumber();
  static void SetLoseNumber(int value);
  static int WinNumber();
  static void SetWinNumber(int value);
  static int ReplayNumber();
  static void SetReplayNumber(int value);
  static bool FirstWin();
  static void SetFirstWin(bool on);
  static bool FirstLose();
  static void SetFirstLose(bool on);

  // --- time
  static bool UseCheatTime();
  static void SetUseCheatTime(bool on);
  // Local time; with UseCheatTime the device time minus the whole seconds the
  // device clock was moved (GameClock; 0 on the desktop).
  static DateTime GetNow();
  static int GetDay();
  static DayOfWeek GetDayOfWeek();
  static int DayOfYear();

  // Tests: forget the in-memory state so the next use initialises again.
  static void ResetForTests();
};

}  // namespace game
