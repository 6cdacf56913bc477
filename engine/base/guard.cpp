#include "engine/base/guard.h"

#include <atomic>
#include <mutex>
#include <string>
#include <unordered_set>

namespace engine {
namespace {

std::atomic<uint64_t> reported{0};
std::mutex seenMutex;
std::unordered_set<std::string> seen;

// A callback that fails on every frame would fill the log with one line: it
// is written the first time, and counted after that.
bool FirstTime(const std::string& line) {
  constexpr size_t kRemembered = 1024;
  std::lock_guard<std::mutex> lock(seenMutex);
  if (seen.size() >= kRemembered) seen.clear();
  return seen.insert(line).second;
}

}  // namespace

void ForgetReportedLines() {
  std::lock_guard<std::mutex> lock(seenMutex);
  seen.clear();
}

void ReportException(std::string_view where, const std::exception* e) {
  ++reported;
  std::string line = "error in ";
  line += where;
  line += ": ";
  line += e ? e->what() : "unknown exception";
  if (FirstTime(line)) Log::Error(line);
}

uint64_t ReportedExceptions() { return reported.load(); }

}  // namespace engine
