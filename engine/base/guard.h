#pragma once
// The exception boundary: every engine callback into game code runs inside
// Guard, which logs what was thrown and goes on with the frame.
#include <exception>
#include <string_view>
#include <utility>

#include "engine/base/log.h"

namespace engine {

void ReportException(std::string_view where, const std::exception* e);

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
