/*
 * Reads and writes the player's saved progress through DPPrefs and decides when the rating and
 * cross-promotion prompts are due. The small typed helpers run the one-time initialisation before
 * they touch the store, so whichever member is used first triggers the load of the owned-skin
 * list. That list is the only saved value mirrored in memory; the others are read from DPPrefs at
 * each call. Prompt thresholds come from an installable source that is asked again at each check.
 */
#include "game/progress/variable_system.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "engine/base/log.h"
#include "game/progress/game_clock.h"
#include "game/progress/prefs.h"

namespace game {

using DP::Tools::DPPrefs;

// Filled by the one-time initialisation, so code that reads the list directly has to call Start or
// another member first.
std::vector<::game::SkinProgress> VariableSystem::SkinProgresses;
engine::Hook<> VariableSystem::OnCoinChanged{"OnCoinChanged"};

namespace {

constexpr const char* kSkinsProgress = "SkinsProgress";

bool& Initialised() {
  static bool done = false;
  return done;
}

// Empty until SetThresholdSource installs a function; an empty one reads as no thresholds.
std::function<std::optional<PromptThresholds>()>& Thresholds() {
  static std::function<std::optional<PromptThresholds>()> f;
  return f;
}

std::optional<PromptThresholds> CurrentThresholds() {
  auto& f = Thresholds();
  return f ? f() : std::nullopt;
}

// Pins a 64-bit result to the int range, so 2147483648 becomes 2147483647 instead of wrapping to a
// negative number.
int Saturate(int64_t v) {
  return static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void EnsureSkinZero() {
  auto& list = VariableSystem::SkinProgresses;
  if (std::none_of(list.begin(), list.end(), [](const SkinProgress& s) { return s.Type == 0; }))
    list.push_back(SkinProgress{0});
}

// Runs once, before any member is used. A malformed owned-skin list is
// reported once (the error names the key); the run goes on with skin 0 owned
// and the stored text untouched.
void Init() {
  if (Initialised()) return;
  // Set before the load, so a list that fails to parse throws only once and later calls carry on
  // with the fallback.
  Initialised() = true;
  VariableSystem::IsCheckShowUpdate = false;
  auto& list = VariableSystem::SkinProgresses;
  list.clear();
  try {
    // A key that was never stored gives an empty list, not an error.
    list = DPPrefs::GetObjectValue<std::vector<SkinProgress>>(kSkinsProgress).value_or(std::vector<SkinProgress>{});
  } catch (const StoredValueError&) {
    list.clear();
    // Skin 0 is added in memory only; rethrowing skips the write below, and so the stored text
    // survives.
    EnsureSkinZero();
    throw;
  }
  EnsureSkinZero();
  // Written back at once, so a new player's store holds skin 0 from the first use on.
  DPPrefs::SetObjectValue(kSkinsProgress, list);
  engine::DebugLog("SKIN PROGRESS  FIRST LOAD: " + std::to_string(list.size()));
}

// Since Init runs first, even an unrelated read can throw the owned-skin list's error if it is the
// first use.
int GetI(const char* key, int def = 0) {
  Init();
  return DPPrefs::GetInt(key, def);
}
void SetI(const char* key, int v) {
  Init();
  DPPrefs::SetInt(key, v);
}
bool GetB(const char* key, bool def) {
  Init();
  return DPPrefs::GetBool(key, def);
}
void SetB(const char* key, bool v) {
  Init();
  DPPrefs::SetBool(key, v);
}

}  // namespace

void VariableSystem::SetThresholdSource(std::function<std::optional<PromptThresholds>()> source) {
  Thresholds() = std::move(source);
}

void VariableSystem::Start() { Init(); }

// Only memory is cleared. The stored preferences and the threshold source stay, while handlers of
// the coin hook are dropped.
void VariableSystem::ResetForTests() {
  Initialised() = false;
  SkinProgresses.clear();
  IsCheckShowUpdate = false;
  OnCoinChanged.Clear();
}

// --- gold ------------------------------------------------------------------------

int VariableSystem::Gold() { return GetI("Gold"); }

void VariableSystem::AddGold(int value) {
  // The sign is ignored, so -50 adds 50. Widening comes before llabs because the absolute value of
  // the smallest int does not fit in an int.
  int64_t gold = static_cast<int64_t>(Gold()) + std::llabs(static_cast<int64_t>(value));
  SetI("Gold", Saturate(gold));
  OnCoinChanged.Fire();
}

void VariableSystem::SpendGold(int value) {
  int64_t gold = static_cast<int64_t>(Gold()) - std::llabs(static_cast<int64_t>(value));
  // Spending 50 with 30 in hand leaves 0 and reports nothing, so the caller has to check the
  // balance beforehand.
  SetI("Gold", Saturate(std::max<int64_t>(0, gold)));
  OnCoinChanged.Fire();
}

// --- levels ------------------------------------------------------------------------

int VariableSystem::LevelMax() { return GetI("LevelMax"); }
// A value of 300 is stored as 222, and a negative one as 0.
void VariableSystem::SetLevelMax(int value) { SetI("LevelMax", std::clamp(value, 0, LevelLimited)); }

// --- skins ---------------------------------------------------------------------------

int VariableSystem::SkinSelected() { return GetI("SkinSelected"); }
// Stored as given, without checking that the skin exists or is owned.
void VariableSystem::SetSkinSelected(int value) { SetI("SkinSelected", value); }

// Returns a copy, so changing the result does not affect the owned list.
std::optional<::game::SkinProgress> VariableSystem::GetSkinProgress(int index) {
  Init();
  for (const auto& s : SkinProgresses)
    if (s.Type == index) return s;
  return std::nullopt;
}

bool VariableSystem::IsSkinBought(int skin) { return GetSkinProgress(skin).has_value(); }

// Appends without looking for an existing record, so a second call with the same index adds a
// second one. The whole list is then rewritten to the store.
void VariableSystem::ActiveSkin(int index) {
  Init();
  SkinProgresses.push_back(::game::SkinProgress{index});
  engine::DebugLog("SKIN PROGRESS COUNT: " + std::to_string(SkinProgresses.size()));
  DPPrefs::SetObjectValue(kSkinsProgress, SkinProgresses);
}

// Looks at the separate "PlayerSkin" + index key, not at the owned list that ActiveSkin extends. A
// missing key reads as -1 and so as not activated, while skin 0 needs no key.
bool VariableSystem::CheckSkinActivated(int index) {
  if (index == 0) return true;
  return GetI(("PlayerSkin" + std::to_string(index)).c_str(), -1) > 0;
}

int VariableSystem::SkinProgress() { return GetI("SkinProgress"); }
void VariableSystem::AddSkinProgress(int value) {
  // The bar stops at both ends: 95 plus 10 gives 100, and a negative value can lower it no further
  // than 0.
  SetI("SkinProgress", Saturate(std::clamp<int64_t>(static_cast<int64_t>(SkinProgress()) + value, 0, 100)));
}
void VariableSystem::ResetSkinProgress() { SetI("SkinProgress", 0); }

// --- settings and flags ----------------------------------------------------------------

bool VariableSystem::IsSound() { return GetB("GameSound", true); }
void VariableSystem::SetIsSound(bool on) { SetB("GameSound", on); }
// Music, like sound and vibration, counts as on until the player stores a choice; the flags after
// these start as false.
bool VariableSystem::IsMusic() { return GetB("GameMusic", true); }
void VariableSystem::SetIsMusic(bool on) { SetB("GameMusic", on); }
bool VariableSystem::IsVibrate() { return GetB("GameVibrate", true); }
void VariableSystem::SetIsVibrate(bool on) { SetB("GameVibrate", on); }
bool VariableSystem::GameIntro() { return GetB("GameIntro", false); }
void VariableSystem::SetGameIntro(bool on) { SetB("GameIntro", on); }
bool VariableSystem::IsShowRated() { return GetB("IsShowRated", false); }
void VariableSystem::SetIsShowRated(bool on) { SetB("IsShowRated", on); }

// --- pacing ------------------------------------------------------------------------------

bool VariableSystem::FirstRate() { return GetB("FirstRateGame", false); }
void VariableSystem::SetFirstRate(bool on) { SetB("FirstRateGame", on); }
int VariableSystem::RateCount() { return GetI("RateCount"); }
void VariableSystem::AddRateCount(int value) {
  int count = Saturate(static_cast<int64_t>(RateCount()) + value);
  SetI("RateCount", count);
  engine::DebugLog("===========> Rate count= " + std::to_string(count));
}

// Not a plain query: a true result uses up the prompt by resetting the counter. With ShowRateFirst
// 4 and ShowRateStep 6, the first prompt comes at count 4 and the next after 6 more.
bool VariableSystem::CheckRate() {
  if (IsShowRated()) return false;
  auto config = CurrentThresholds();
  // Without a configuration there is no rating prompt at all, and the counter keeps its value.
  if (!config || !config->ShowRateLevel) return false;
  int count = RateCount();
  // Chosen before the flag is set below, so the first prompt is measured against its own
  // threshold.
  int threshold = FirstRate() ? config->ShowRateStep : config->ShowRateFirst;
  engine::DebugLog("==================> Check show rate leve: " + std::to_string(count) +
                   "/ max= " + std::to_string(threshold));
  if (count < threshold) return false;
  if (!FirstRate()) SetFirstRate(true);
  SetI("RateCount", 0);
  return true;
}

bool VariableSystem::FirstPush() { return GetB("FirstPushGame", false); }
void VariableSystem::SetFirstPush(bool on) { SetB("FirstPushGame", on); }
int VariableSystem::PushCount() { return GetI("PushCount"); }
void VariableSystem::AddPushCount(int value) {
  int count = Saturate(static_cast<int64_t>(PushCount()) + value);
  SetI("PushCount", count);
  engine::DebugLog("===========> Push count= " + std::to_string(count));
}

// Also resets its counter when it returns true. Unlike CheckRate it works without a configuration,
// falling back on the struct's defaults, under which a prompt is due at count 5.
bool VariableSystem::CheckPush() {
  PromptThresholds config = CurrentThresholds().value_or(PromptThresholds{});
  int count = PushCount();
  int threshold = FirstPush() ? config.ShowPush : config.FirstShowPush;
  if (count < threshold) return false;
  SetFirstPush(true);
  SetI("PushCount", 0);
  return true;
}

// --- stories ---------------------------------------------------------------------------------

bool VariableSystem::GetShowStory(Story story) { return GetB(engine::EnumName(story), false); }
// The enumerator's name is the key, so renaming a Story value would lose the flag saved under its
// old name.
void VariableSystem::SetShowStory(Story story, bool shown) { SetB(engine::EnumName(story), shown); }

// --- counters ----------------------------------------------------------------------------------

int VariableSystem::MatchPlayNumber() { return GetI("MatchPlayNumber"); }
// This and the other counters are stored as given, without clamping.
void VariableSystem::SetMatchPlayNumber(int value) { SetI("MatchPlayNumber", value); }
int VariableSystem::LoseNumber() { return GetI("LoseNumber"); }
void VariableSystem::SetLoseNumber(int value) { SetI("LoseNumber", value); }
int VariableSystem::WinNumber() { return GetI("WinNumber"); }
void VariableSystem::SetWinNumber(int value) { SetI("WinNumber", value); }
int VariableSystem::ReplayNumber() { return GetI("ReplayNumber"); }
void VariableSystem::SetReplayNumber(int value) { SetI("ReplayNumber", value); }
bool VariableSystem::FirstWin() { return GetB("FirstWin", false); }
void VariableSystem::SetFirstWin(bool on) { SetB("FirstWin", on); }
bool VariableSystem::FirstLose() { return GetB("FirstLose", false); }
void VariableSystem::SetFirstLose(bool on) { SetB("FirstLose", on); }

// --- time ----------------------------------------------------------------------------------------

bool VariableSystem::UseCheatTime() { return GetB("UseCheatTime", true); }
void VariableSystem::SetUseCheatTime(bool on) { SetB("UseCheatTime", on); }

DateTime VariableSystem::GetNow() {
  DateTime now = GameClock::DeviceNow();
  if (!UseCheatTime()) return now;
  // The offset is subtracted: if the clock was moved 3600 s ahead and shows 15:00, the result is
  // 14:00.
  return now.Add(TimeSpan{-GameClock::CheatOffsetSeconds() * TimeSpan::kTicksPerSecond});
}

// The day helpers build on GetNow, so they follow the same correction.
int VariableSystem::GetDay() { return GetNow().Day(); }
DayOfWeek VariableSystem::GetDayOfWeek() { return GetNow().GetDayOfWeek(); }
int VariableSystem::DayOfYear() { return GetNow().DayOfYear(); }

}  // namespace game
