#pragma once
// Independent headless jobs spread over worker processes. Each worker is a
// fork of the caller, so it starts with everything the caller has set up and
// shares nothing with its siblings afterwards (each game run keeps its global
// state to itself). Tasks are handed out one at a time, so a long task never
// holds up the ones behind it; results reach the caller in task order.
#include <functional>
#include <string>

namespace app {

struct WorkerPool {
  // How many workers; 1 runs every task in this process, in order.
  int jobs = 1;
  // Runs once in each worker before its first task, and after its last
  // (in this process when jobs is 1).
  std::function<void()> setUp;
  std::function<void()> tearDown;
  // Plays one task and describes its result as text.
  std::function<std::string(int task)> run;
  // Receives each result in task order as soon as all before it are in.
  // A worker that dies takes its task with it: the result then starts with
  // kWorkerDied and says how it died.
  std::function<void(int task, const std::string& result)> done;

  // Runs tasks 0..count-1; false when a worker could not be started.
  bool Run(int count);
};

inline constexpr const char* kWorkerDied = "worker died: ";

// The machine's cores, at least 1.
int DefaultJobs();

}  // namespace app
