#pragma once
// The base of every level script: binds the controller's hooks, spawns the
// hero, runs the camera intro and the first run, switches to Play, runs the
// hint sequence, checks for a win after every change, plays the win and lose
// sequences, records and pays the level, and loads the next scene.
#include <string>
#include <vector>

#include "engine/scene/fields.h"
#include "engine/scene/handle.h"
#include "engine/scene/hook.h"
#include "game/actors/directions.h"
#include "game/core/key_hint.h"
#include "game/foundation/singleton.h"
#include "game/progress/date_time.h"
#include "game/story/story.h"

namespace game {

class GameWindow;
class KeyBase;
class Player;

class LevelBase : public Singleton<LevelBase> {
  PINFOLD_TYPE(LevelBase)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    Singleton<LevelBase>::Describe(f);
    f.Field("level", &LevelBase::level);
    f.Field("timeDelayWin", &LevelBase::timeDelayWin);
    f.Field("window", &LevelBase::window);
    f.Field("isCheckLevelDone", &LevelBase::isCheckLevelDone);
    f.Field("isNextStory", &LevelBase::isNextStory);
    f.Field("sceneStory", &LevelBase::sceneStory);
    f.Field("isPlayerFaceMaskSkin", &LevelBase::isPlayerFaceMaskSkin);
    f.Field("isPlayerCheckOnGround", &LevelBase::isPlayerCheckOnGround);
    f.Field("isPlayerRunStartGame", &LevelBase::isPlayerRunStartGame);
    f.Field("timeDelayStartRun", &LevelBase::timeDelayStartRun);
    f.Field("startRunDirection", &LevelBase::startRunDirection);
    f.Field("winRunDirection", &LevelBase::winRunDirection);
    f.Field("playerRunSpeed", &LevelBase::playerRunSpeed);
    f.Field("playerStartPosition", &LevelBase::playerStartPosition);
    f.Field("lstKeyHint", &LevelBase::lstKeyHint);
    f.Field("lstKeys", &LevelBase::lstKeys);
    f.Field("cameraZoomIn", &LevelBase::cameraZoomIn);
    f.Field("cameraZoomOut", &LevelBase::cameraZoomOut);
    f.Field("cameraTimeZoomOut", &LevelBase::cameraTimeZoomOut);
    f.Field("cameraSpeedMoveTarget", &LevelBase::cameraSpeedMoveTarget);
    f.Field("cameraTransformOrigin", &LevelBase::cameraTransformOrigin);
    f.Field("cameraTransformTarget", &LevelBase::cameraTransformTarget);
    f.Method("PlayerStartRun", &LevelBase::PlayerStartRun);
    f.Method("OnInvokeEvent", &LevelBase::OnInvokeEvent);
    f.Method("CheckWin", &LevelBase::CheckWin);
    f.Method("WinLevel", &LevelBase::WinLevel);
    f.Method("_PlayerRun", &LevelBase::_PlayerRun);
    f.Method("_PlayerRunLeft", &LevelBase::_PlayerRunLeft);
    f.Method("_PlayerRunRight", &LevelBase::_PlayerRunRight);
    f.Method("_PlayerStop", &LevelBase::_PlayerStop);
  }

  // Pins listen to it; fired by OnInvokeEvent.
  static inline engine::Hook<> OnWinLevel{"OnWinLevel"};

  // --- scene data
  int level = 0;
  float timeDelayWin = 0;
  engine::Ref<GameWindow> window;
  bool isCheckLevelDone = false;
  bool isNextStory = false;
  Story sceneStory = Story::Story00;
  bool isPlayerFaceMaskSkin = false;
  bool isPlayerCheckOnGround = false;
  bool isPlayerRunStartGame = true;
  float timeDelayStartRun = 0;
  DIRECTION startRunDirection = DIRECTION::Right;
  DIRECTION winRunDirection = DIRECTION::Right;
  float playerRunSpeed = 2;
  engine::ObjRef playerStartPosition;
  std::vector<KeyHint> lstKeyHint;
  std::vector<engine::Ref<KeyBase>> lstKeys;
  float cameraZoomIn = 4;
  float cameraZoomOut = 5.5f;
  float cameraTimeZoomOut = 2;
  float cameraSpeedMoveTarget = 4;
  engine::ObjRef cameraTransformOrigin;
  engine::ObjRef cameraTransformTarget;

  // --- run-time state
  engine::Ref<Player> player;
  int levelCurrent = 0;
  int levelMax = 0;
  bool isWin = false;
  bool isFirstPull = false;
  int keyHintNumber = 0;
  bool isLevelDone = false;
  DateTime timePlayLevel;

  // --- lifecycle: the start step
  void Start() override;

  // --- overridable operations, in the order they run
  virtual void StartGame();
  virtual engine::Routine IEStartGame();
  virtual void PullOut() {}
  virtual void FirstPull();
  virtual void GameHint();
  virtual engine::Routine IEGameHint();
  virtual void CheckWin();
  virtual bool CheckWinLevel();
  virtual engine::Routine IECheckWin(float _time);
  virtual void OnEventWinLevel() {}
  virtual void WinLevel();
  virtual engine::Routine IEWinLevel();
  // The end of the win sequence: the hero runs at 3 in winRunDirection (if alive).
  virtual void StartWinRun();
  virtual void SetWin();
  virtual void Lose();
  virtual engine::Routine IELose(float _time);
  virtual void ReplayLevel(bool isReplayCheckAds);
  virtual void NextLevel();
  virtual void LoadNextLevel();
  virtual void LoadStory();
  virtual void EndPart1();
  virtual void LevelDone();
  virtual void LevelCompleted();
  virtual void TutorialClick() {}
  virtual void _PlayerRun() {}
  virtual void _PlayerRunLeft(float _speed);
  virtual void _PlayerRunRight(float _speed);
  virtual void _PlayerStop();

  void PlayerStartRun();
  void OnInvokeEvent();

  // "Level07", "Level10", "Level221".
  static std::string LevelSceneName(int index);

 protected:
  bool IsPlayerAlive() const;
  // Whole seconds since the level started, with the two duration log lines.
  int LevelDuration() const;
  // "GamePlay" replacing everything, then `scene` beside it, both handed to
  // the loading panel.
  void LoadGamePlayWith(const std::string& scene);

  // What a completed level earns: its record's gold and claim, and the skin gift's step
  // when it raised the frontier (`LevelMax`, raised here). No record pays nothing.
  struct Reward {
    int gold = 0, claim = 0, progressSkin = 0;
  };
  Reward TakeReward();
  // The hero stops and plays his win.
  void CelebrateWin();
  // The gold is paid and the win screen opened with it.
  static void PayAndShowWin(const Reward& reward);
};

}  // namespace game
