#pragma once
// NewDayCountDownTime: the time left until local midnight, and a once-per-day
// event: the key holds the store integer day of the year last seen.
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/event_list.h"
#include "engine/scene/hook.h"
#include "game/progress/date_time.h"
#include "game/progress/text_label.h"

namespace game {

class NewDayCountDownTime : public engine::Component {
  PINFOLD_TYPE(NewDayCountDownTime)

 public:
  // scene data
  std::string Key;
  bool isShowTime = true;
  TextLabel txtShowTime;
  engine::EventList EventNewDay;

  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("Key", &NewDayCountDownTime::Key);
    f.Field("isShowTime", &NewDayCountDownTime::isShowTime);
    f.Field("txtShowTime", &NewDayCountDownTime::txtShowTime);
    f.Field("EventNewDay", &NewDayCountDownTime::EventNewDay);
  }

  // run-time state
  int hours = 0, minutes = 0, seconds = 0;
  TimeSpan remainingTime;
  double timeTotal = 0;
  engine::Hook<> OnNewDay{"NewDayCountDownTime.OnNewDay"};

  void OnEnable() override;
  void Update() override;
  void Init();
  // True (and EventNewDay raised) the first time it runs on a new day.
  bool CheckNewDay();
  void SetKey(const std::string& key) { Key = key; }
};

}  // namespace game
