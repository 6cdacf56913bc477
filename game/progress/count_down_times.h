#pragma once
// CountDownTimes: a list of named countdowns kept in the preference store, so
// they go on while the game is closed (runOffGame) or resume where they were.
// Stored forms: keyName holds the end time as "yyyy-MM-dd HH:mm:ss" (local,
// DateTime::ToString); keyName + "On" holds the time left negated, as the
// standard span text "[-][d.]hh:mm:ss[.fffffff]" (TimeSpan::ToString).
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/event_list.h"
#include "engine/scene/hook.h"
#include "game/progress/date_time.h"
#include "game/progress/text_label.h"

namespace game {

enum class Times : int32_t { None = 0, Year = 1, Month = 2, Day = 3, Hours = 4, Minutes = 5, Seconds = 6 };
PINFOLD_ENUM_NAMES(Times, "None", "Year", "Month", "Day", "Hours", "Minutes", "Seconds");
double SecondsPerUnit(Times unit);

struct CountDown {
  // scene data
  std::string keyName;
  Times type = Times::Seconds;
  bool runOffGame = false;
  float initTime = 0;
  TextLabel txtCountDownTime;
  bool showMore = false;
  engine::EventList DoneCountDown;

  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("keyName", &CountDown::keyName);
    f.Field("type", &CountDown::type);
    f.Field("runOffGame", &CountDown::runOffGame);
    f.Field("initTime", &CountDown::initTime);
    f.Field("txtCountDownTime", &CountDown::txtCountDownTime);
    f.Field("showMore", &CountDown::showMore);
    f.Field("DoneCountDown", &CountDown::DoneCountDown);
  }

  // run-time state
  bool isRun = false;
  bool isDone = false;
  double countDownTime = 0;  // seconds left
  int day = 0, hours = 0, minutes = 0, seconds = 0;
  TimeSpan stepTime;
};

class CountDownTimes : public engine::Component {
  PINFOLD_TYPE(CountDownTimes)

 public:
  // scene data
  std::vector<CountDown> countDowns;

  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("countDowns", &CountDownTimes::countDowns);
    f.Method("Init", &CountDownTimes::Init);
    f.Method("ResetAllTime", &CountDownTimes::ResetAllTime);
    f.Method("ResetTime", &CountDownTimes::ResetTime);
    f.Method("SetDone", &CountDownTimes::SetDone);
  }

  // Raised with the index when a countdown finishes, after its DoneCountDown.
  engine::Hook<int> OnDoneCountDown{"CountDownTimes.OnDoneCountDown"};

  void Update() override { CountDowUpdate(); }
  virtual void CountDowUpdate();
  virtual void Init(bool runOffGame);
  virtual void ResetAllTime(float delay);
  virtual void ResetTime(int index);
  virtual void SetInitTime(int index, float value, Times unit);
  virtual void SetKeyName(int index, const std::string& key);
  // Throws StoredCountdownFormatError when the stored time does not parse.
  virtual bool GetDoneWithIndex(int index);
  virtual int GetCurrentTotalSeconds(int index);
  virtual void SetDone(int index);

  // The stored end time and time left; throw StoredCountdownFormatError naming the key.
  DateTime StoredEnd(const CountDown& c) const;
  TimeSpan StoredOn(const CountDown& c) const;

 private:
  bool Valid(int index) const { return index >= 0 && index < static_cast<int>(countDowns.size()); }
  void Show(CountDown& c);
  void Finish(int index);
  engine::Routine IEInit(bool runOffGame);
  engine::Routine IEResetAll(float delay);
};

}  // namespace game
