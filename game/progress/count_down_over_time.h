#pragma once
// CountDownOverTime: one repeating countdown whose end time is kept in the
// preference store ("yyyy-MM-dd HH:mm:ss", local). When it ran out while the
// game was closed it reports how many whole periods passed.
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/event_list.h"
#include "engine/scene/hook.h"
#include "game/progress/date_time.h"
#include "game/progress/text_label.h"

namespace game::DP::Tools {

enum class TimeType : int32_t {
  Year = 0, Month = 1, Week = 2, Day = 3, Hours = 4, Minutes = 5, Seconds = 6, Miniseconds = 7, None = 8
};
PINFOLD_ENUM_NAMES(TimeType, "Year", "Month", "Week", "Day", "Hours", "Minutes", "Seconds", "Miniseconds", "None");
// Seconds per unit of the countdown (a week is 604800; Miniseconds and None count as 1).
double CountDownSecondsPerUnit(TimeType unit);

class CountDownOverTime : public engine::Component {
  PINFOLD_TYPE(CountDownOverTime)

 public:
  // scene data
  std::string key;
  float timeInit = 0;
  TimeType type = TimeType::Seconds;
  bool isShowText = true;
  TextLabel txtShow;
  engine::EventList eventDoneCountDown;
  // Each call receives the number of whole periods that passed (unless it names its own argument).
  engine::EventList eventDoneCountDownTimeOut;
  bool isSetEditor = false;

  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("key", &CountDownOverTime::key);
    f.Field("timeInit", &CountDownOverTime::timeInit);
    f.Field("type", &CountDownOverTime::type);
    f.Field("isShowText", &CountDownOverTime::isShowText);
    f.Field("txtShow", &CountDownOverTime::txtShow);
    f.Field("eventDoneCountDown", &CountDownOverTime::eventDoneCountDown);
    f.Field("eventDoneCountDownTimeOut", &CountDownOverTime::eventDoneCountDownTimeOut);
    f.Field("isSetEditor", &CountDownOverTime::isSetEditor);
    f.Method("RunRemainingTime", &CountDownOverTime::RunRemainingTime);
    f.Method("ResetTime", &CountDownOverTime::ResetTime);
  }

  // run-time state
  bool isDone = false;
  bool isRun = false;
  double countDownTime = 0;
  TimeSpan stepTime;
  int day = 0, hours = 0, minutes = 0, seconds = 0;
  double remainingTime = 0;
  engine::Hook<> OnDone{"CountDownOverTime.OnDone"};
  engine::Hook<int> OnTimeOut{"CountDownOverTime.OnTimeOut"};

  // Empty key / time <= 0 / unit None keep the scene's values. Throws
  // StoredCountdownFormatError when the stored end does not parse.
  void Init(const std::string& newKey, float time, TimeType unit);
  void Update() override;
  void RunRemainingTime();
  void ResetTime(float delay);

  // "hh:mm:ss" under a day, else "Nd hhh mm\"".
  std::string DisplayText() const;

 private:
  DateTime StoredEnd() const;
  void ComputeParts();
  engine::Routine IEResetTime(float delay);
};

}  // namespace game::DP::Tools
