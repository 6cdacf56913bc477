#pragma once
// GameManagers: the one game-wide manager (a Singleton kept across scene loads
// by its scene data). It holds the level being played, the reward table, the
// hint mode, the in-game music choice, the lose screen's countdown and the
// debug switches.
//   GameManagers::Instance()            the manager, or null before its scene ran
//   GameManagers::LevelCurrent          static, 0-based level being played
//   GameManagers::IsHackInGame / IsShowAdsHack   static debug switches
//   IsGameHint() / SetIsGameHint(bool)  hint mode
//   GetLevelData(level)                 const LevelSimple* or nullptr
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/base/math.h"
#include "game/foundation/singleton.h"
#include "game/progress/level_data.h"

namespace game {

class GameManagers : public Singleton<GameManagers> {
  PINFOLD_TYPE(GameManagers)

 public:
  // --- scene data
  int SkinNumber = 10;
  // The reward table's asset name (assets/Data/LevelData.json).
  std::string levelData = "Data/LevelData";
  // Candidate background tunes for levels and stories.
  std::vector<engine::AudioClip> lstInGameMusicClip;

  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    Singleton<GameManagers>::Describe(f);
    f.Field("SkinNumber", &GameManagers::SkinNumber);
    f.Field("levelData", &GameManagers::levelData);
    f.Field("lstInGameMusicClip", &GameManagers::lstInGameMusicClip);
  }

  // --- run-time state
  static inline int LevelCurrent = 0;
  static inline bool IsShowAdsHack = true;
  static inline bool IsHackInGame = false;
  // x = skin index, y = 1 when activated, else 0.
  std::vector<engine::Vec2> lstHeroSkin;
  float countDownTime = 0;
  bool isPauseCountDown = false;

  // Whether the network is reachable; the desktop asks this source (a setting
  // of the app, so tests can run offline). Reachable when none is installed.
  static void SetReachabilitySource(std::function<bool()> reachable);
  // Asks for the standing advertisement banner when the manager starts (the services layer sets it).
  static inline std::function<void()> AskBanner;

  // --- operations, in the order they run
  // Registers, loads the reward table, and points the audio service's
  // switches at the saved music and sound settings.
  void Awake() override;
  void Start() override;  // VariableSystem::Start, the banner, LoadHeroSkin
  void OnDestroy() override;

  static void GetLevelCurrent();
  virtual bool CheckInternet();
  void LoadHeroSkin();
  virtual std::vector<engine::Vec2> GetHeroSkinsLock();
  virtual std::vector<engine::Vec2> GetHeroSkinsUnLock();
  // nullptr for a missing table or a level outside it.
  virtual const LevelSimple* GetLevelData(int level);
  // The share of players this one is smarter than: 0.01 .. 100, two decimals.
  virtual double GetSmartOfUser(int level);
  // Counts down on fixed steps; `label` receives "5" .. "1"; `completed` runs at 0
  // unless the countdown was paused.
  virtual void CountDownTime(float seconds, std::function<void(const std::string&)> label,
                             std::function<void()> completed);
  void OnSetPauseCountDown() { isPauseCountDown = true; }
  virtual void PlayInGameMusic();

  bool IsGameHint() const { return isGameHint; }
  void SetIsGameHint(bool on) { isGameHint = on; }

  // The loaded reward table (loaded at Awake from `levelData`), or nullptr.
  const LevelDataAsset* LevelTable() const { return table_ ? &*table_ : nullptr; }
  // Tests: replace the loaded table.
  void SetLevelTable(std::optional<LevelDataAsset> table) { table_ = std::move(table); }

 private:
  engine::Routine IECountDown(std::function<void(const std::string&)> label, std::function<void()> completed);

  bool isGameHint = false;
  std::optional<LevelDataAsset> table_;
};

}  // namespace game
