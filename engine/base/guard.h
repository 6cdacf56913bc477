#pragma once
// The exception boundary: every engine callback into game code runs inside
// Guard, which logs what was thrown and goes on with the frame. The same
// failure again (same place, same message) is counted but not logged again.
#include <cstdint>
#include <exception>
#include <string_view>
#include <utility>

#include "engine/base/log.h"

namespace engine {

void ReportException(std::string_view where, const std::exception* e);
// Exceptions the boundary has caught since the program started, so a caller
// can tell whether a stretch of frames ran cleanly.
uint64_t ReportedExceptions();
// Logs the next occurrence of every failure again (a new log capture does this,
// so each test sees the lines its own run causes).
void ForgetReportedLines();

template <class F>
bool Guard(std::string_view where, F&& f) {
  try {
    std::forward<F>(f)();
    return true;
  } catch (const std::exception& e) {
    ReportException(where, &e);
  } catch (...) {
    ReportException(where, nullptr);
  }
  return false;
}

}  // namespace engine
