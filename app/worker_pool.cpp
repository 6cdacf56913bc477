/*
 * Runs numbered tasks in forked worker processes, so that a crash in one task costs that task and
 * its worker, not the whole run. Each worker has two pipes: the parent writes a task number into
 * one and reads the number, a length and the result text from the other. A worker holds one task
 * at a time and gets the next when it answers. Results reach the callback in task order, whatever
 * order they finish in.
 */
#include "app/worker_pool.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <thread>
#include <vector>

namespace app {

namespace {

bool WriteAll(int fd, const void* data, size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t n = ::write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// End of file counts as failure, which is how a worker notices that the parent closed its pipe and
// the parent that a worker died. A size of 0 succeeds without reading, so an empty result text is
// valid.
bool ReadAll(int fd, void* data, size_t size) {
  char* p = static_cast<char*>(data);
  while (size > 0) {
    ssize_t n = ::read(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// A worker's side: take task numbers until -1, answer each with its result.
[[noreturn]] void WorkerLoop(const WorkerPool& pool, int tasks, int results) {
  if (pool.setUp) pool.setUp();
  int32_t task = -1;
  while (ReadAll(tasks, &task, sizeof task) && task >= 0) {
    std::string text = pool.run(task);
    uint32_t size = static_cast<uint32_t>(text.size());
    if (!WriteAll(results, &task, sizeof task) || !WriteAll(results, &size, sizeof size) ||
        !WriteAll(results, text.data(), text.size()))
      break;
  }
  if (pool.tearDown) pool.tearDown();
  // no exit handlers: they belong to the parent's process
  ::_exit(0);
}

// Waits for the process to end and reaps it, so it may be called only once per pid; Run sets the
// pid to -1 afterwards.
std::string HowItDied(pid_t pid) {
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return "it vanished";
  if (WIFSIGNALED(status)) return std::string("killed by signal ") + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) + ")";
  if (WIFEXITED(status)) return "it exited with status " + std::to_string(WEXITSTATUS(status));
  return "it stopped";
}

struct Worker {
  pid_t pid = -1;
  int tasks = -1;    // we write task numbers here
  int results = -1;  // and read results here
  int current = -1;  // the task it is playing
};

}  // namespace

int DefaultJobs() {
  // hardware_concurrency may return 0 when the number is unknown.
  unsigned n = std::thread::hardware_concurrency();
  return n > 0 ? static_cast<int>(n) : 1;
}

// Returns false only when no worker could be started, and then no task has run. With one job or
// fewer everything runs in this process, where a crashing task is not contained.
bool WorkerPool::Run(int count) {
  if (count <= 0) return true;
  if (jobs <= 1) {
    if (setUp) setUp();
    for (int i = 0; i < count; ++i) done(i, run(i));
    if (tearDown) tearDown();
    return true;
  }
  std::vector<Worker> workers;
  // No more workers than tasks: 8 jobs for 3 tasks start 3. If a pipe or fork fails later on, the
  // workers already started do all the work.
  const int n = std::min(jobs, count);
  for (int w = 0; w < n; ++w) {
    int toWorker[2], fromWorker[2];
    if (::pipe(toWorker) != 0) break;
    if (::pipe(fromWorker) != 0) {
      ::close(toWorker[0]);
      ::close(toWorker[1]);
      break;
    }
    // Flushed before the fork, or the child would inherit a copy of the pending output and could
    // print it a second time.
    std::fflush(nullptr);
    pid_t pid = ::fork();
    if (pid < 0) {
      for (int fd : {toWorker[0], toWorker[1], fromWorker[0], fromWorker[1]}) ::close(fd);
      break;
    }
    // The child must drop its copies of the parent's ends: while any process holds the write end
    // of a task pipe, its reader never sees end of file.
    if (pid == 0) {
      ::close(toWorker[1]);
      ::close(fromWorker[0]);
      // a sibling's pipes are not ours
      for (const Worker& other : workers) {
        ::close(other.tasks);
        ::close(other.results);
      }
      WorkerLoop(*this, toWorker[0], fromWorker[1]);
    }
    ::close(toWorker[0]);
    ::close(fromWorker[1]);
    workers.push_back({pid, toWorker[1], fromWorker[0], -1});
  }
  if (workers.empty()) return false;

  int next = 0;
  // Hands out the next number, or -1 once all are taken. With 3 tasks and 2 workers, 0 and 1 go
  // out first, the first to answer gets 2 and the other gets -1.
  auto hand = [&](Worker& w) {
    int32_t task = next < count ? next++ : -1;
    w.current = task;
    if (!WriteAll(w.tasks, &task, sizeof task) || task < 0) {
      ::close(w.tasks);
      w.tasks = -1;
    }
  };
  for (Worker& w : workers) hand(w);

  std::map<int, std::string> ready;
  int reported = 0;
  // Holds back results that arrive early. If 2 comes first it waits; 0 is then reported at once,
  // and when 1 arrives both 1 and 2 go out.
  auto deliver = [&](int task, std::string text) {
    ready.emplace(task, std::move(text));
    for (auto it = ready.find(reported); it != ready.end(); it = ready.find(reported)) {
      done(reported, it->second);
      ready.erase(it);
      ++reported;
    }
  };
  size_t alive = workers.size();
  while (alive > 0) {
    // Rebuilt each round, because workers whose result pipe is closed drop out; fds[i] belongs to
    // owners[i].
    std::vector<pollfd> fds;
    std::vector<Worker*> owners;
    for (Worker& w : workers)
      if (w.results >= 0) {
        fds.push_back({w.results, POLLIN, 0});
        owners.push_back(&w);
      }
    if (::poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (size_t i = 0; i < fds.size(); ++i) {
      if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      Worker& w = *owners[i];
      int32_t task = -1;
      uint32_t size = 0;
      std::string text;
      bool ok = ReadAll(w.results, &task, sizeof task) && ReadAll(w.results, &size, sizeof size);
      if (ok) {
        text.resize(size);
        ok = ReadAll(w.results, text.data(), size);
      }
      // A dismissed worker also ends up past this branch: its pipe closes, the read fails, and
      // with current at -1 nothing is reported for it.
      if (ok && task == w.current) {
        deliver(task, std::move(text));
        hand(w);
        continue;
      }
      // the worker is gone: its task is reported, the rest go to the others
      ::close(w.results);
      w.results = -1;
      if (w.tasks >= 0) ::close(w.tasks);
      w.tasks = -1;
      std::string how = HowItDied(w.pid);
      w.pid = -1;
      --alive;
      if (w.current >= 0) deliver(w.current, std::string(kWorkerDied) + how);
      w.current = -1;
    }
    // tasks nobody took because their worker died: the survivors take them
    if (alive == 0 && next < count) {
      // With the last worker gone, each number not yet handed out still gets a result, so the
      // callback hears of all the tasks.
      while (next < count) {
        int t = next++;
        deliver(t, std::string(kWorkerDied) + "no worker left to play it");
      }
    }
  }
  for (Worker& w : workers)
    if (w.pid > 0) ::waitpid(w.pid, nullptr, 0);
  return true;
}

}  // namespace app
