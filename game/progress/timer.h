#pragma once
// Timer: a countdown whose start and finish live in the preference store
// (key + "_start_time", key + "_finish_time", dates through CustomPrefs), so a
// timer started before a restart fires after it, at the first frame once
// Init resumes it. Counts on the scheduler's frames; times come from the
// device clock.
#include <cstdint>
#include <functional>
#include <string>

#include "game/progress/date_time.h"

namespace game::Core {

class Timer {
 public:
  static constexpr const char* STARTTIME = "_start_time";
  static constexpr const char* FINISHTIME = "_finish_time";

  explicit Timer(std::string key);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  void Start(float duration, std::function<void()> callback);
  // Resumes a timer of an earlier session; false when none is stored.
  bool Init(std::function<void()> callback);
  void Stop();

  // The getters throw StoredDateFormatError when a stored time is not a date.
  TimeSpan GetTimeLeft() const;
  DateTime GetStartTime() const;
  DateTime GetFinishTime() const;
  bool IsTimeOver() const;

  const std::string& Key() const { return key; }
  bool IsCounting() const { return subscription_ != 0; }

 private:
  void Subscribe();
  void Unsubscribe();
  void OnUpdate();

  std::string key;
  std::function<void()> timeOvercallback;
  uint64_t subscription_ = 0;
};

// A seconds clock: the device's local time as seconds since 0001-01-01.
struct SystemTime {
  static double time();
  static double timeSinceLaunch();
};

}  // namespace game::Core
