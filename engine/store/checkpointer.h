#pragma once
// Keeps write-ahead-log checkpoints off the thread that commits. SQLite's own
// checkpoint runs inside the commit that fills the log, and copying the log
// into the database there makes about one set in a thousand take
// milliseconds. Here the committing connection only counts the log's pages
// after each commit; past kPages a thread of our own, on a connection of its
// own, copies them (a passive checkpoint: it never waits for the writer and
// never holds it up). Should the log still reach kMostPages (the thread
// cannot keep up, or its connection cannot be opened), the commit that finds
// it so checkpoints itself, so the log stays bounded.
//
// Fork: fork() waits until no checkpoint thread is inside SQLite (whose locks
// would stay taken in the new process). A process made by fork() has no copy
// of the thread; its checkpointer checkpoints in place and never waits for it.
#include <sqlite3.h>
#include <sys/types.h>

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

namespace engine {

class Checkpointer {
 public:
  static constexpr int kPages = 1000;
  static constexpr int kMostPages = 4096;

  // Follows `db`'s commits (installs its log hook); `file` is the database file.
  Checkpointer(sqlite3* db, std::filesystem::path file);
  // Stops the thread after the checkpoint it is doing, before `db` closes.
  ~Checkpointer();
  Checkpointer(const Checkpointer&) = delete;
  Checkpointer& operator=(const Checkpointer&) = delete;

  // Checkpoints done by the thread (tests).
  int Done() const;

 private:
  static int OnCommit(void* self, sqlite3* db, const char* name, int pages);
  void Run();
  bool Owned() const;

  sqlite3* db_;
  std::filesystem::path file_;
  pid_t pid_;
  mutable std::mutex mutex_;
  std::mutex working_;  // held by the thread while it is inside SQLite
  static void BeforeFork();
  static void AfterFork();
  std::condition_variable wake_;
  bool wanted_ = false, stopping_ = false;
  int done_ = 0;
  std::unique_ptr<std::thread> thread_;
};

}  // namespace engine
