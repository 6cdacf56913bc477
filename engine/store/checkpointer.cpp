/*
 * Moves log copying off the committing connection onto a thread started on first need. The commit
 * hook compares the page count with two thresholds, then returns, wakes Run through wanted_, or
 * checkpoints in place. mutex_ guards the flags and the counter; working_ brackets Run's SQLite
 * calls so a fork can wait for them.
 */
#include "engine/store/checkpointer.h"

#include <pthread.h>
#include <unistd.h>

#include <set>

#include "engine/base/log.h"

namespace engine {
namespace {

// Never destroyed: a store held in a static (the game's) closes after them.
std::mutex& LiveMutex() {
  static auto* m = new std::mutex;
  return *m;
}
std::set<Checkpointer*>& Live() {
  static auto* live = new std::set<Checkpointer*>;
  return *live;
}

}  // namespace

void Checkpointer::BeforeFork() {
  LiveMutex().lock();
  // LiveMutex stays held until AfterFork, so both loops walk the same set.
  for (Checkpointer* c : Live()) c->working_.lock();
}

void Checkpointer::AfterFork() {
  for (Checkpointer* c : Live()) c->working_.unlock();
  LiveMutex().unlock();
}

Checkpointer::Checkpointer(sqlite3* db, std::filesystem::path file)
    : db_(db), file_(std::move(file)), pid_(::getpid()) {
  static std::once_flag registered;
  // Registered once per process: a second BeforeFork would lock LiveMutex again and deadlock.
  std::call_once(registered, [] { ::pthread_atfork(&BeforeFork, &AfterFork, &AfterFork); });
  {
    std::lock_guard<std::mutex> g(LiveMutex());
    Live().insert(this);
  }
  sqlite3_wal_hook(db_, &Checkpointer::OnCommit, this);
}

Checkpointer::~Checkpointer() {
  sqlite3_wal_hook(db_, nullptr, nullptr);
  {
    std::lock_guard<std::mutex> g(LiveMutex());
    Live().erase(this);
  }
  if (!thread_) return;
  // Destroying a joinable std::thread calls std::terminate, so the child gives up the handle
  // instead.
  if (!Owned()) {
    // the thread stayed in the parent: nothing to stop here
    (void)thread_.release();
    return;
  }
  {
    // Set under mutex_, or the wake could fall between Run's test and its sleep and be lost.
    std::lock_guard<std::mutex> g(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_->join();
}

bool Checkpointer::Owned() const { return ::getpid() == pid_; }

int Checkpointer::Done() const {
  std::lock_guard<std::mutex> g(mutex_);
  return done_;
}

int Checkpointer::OnCommit(void* self, sqlite3* db, const char* name, int pages) {
  auto* c = static_cast<Checkpointer*>(self);
  // At 1500 pages the owner wakes its thread but a forked child checkpoints here; at 4096 both do.
  if (pages >= kMostPages || (pages >= kPages && !c->Owned())) {
    // the thread is behind, or not in this process: the log stays bounded
    sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    return SQLITE_OK;
  }
  if (pages < kPages) return SQLITE_OK;
  {
    std::lock_guard<std::mutex> g(c->mutex_);
    c->wanted_ = true;
    if (!c->thread_) c->thread_ = std::make_unique<std::thread>([c] { c->Run(); });
  }
  c->wake_.notify_one();
  return SQLITE_OK;
}

void Checkpointer::Run() {
  sqlite3* own = nullptr;
  {
    std::lock_guard<std::mutex> busy(working_);
    if (sqlite3_open_v2(file_.c_str(), &own, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr) != SQLITE_OK) {
      Log::Warn("preference store {}: the log is checkpointed by the game's own writes ({})", file_.string(),
                own ? sqlite3_errmsg(own) : "out of memory");
      sqlite3_close_v2(own);
      // thread_ stays set, so later commits start no replacement and the destructor can still
      // join.
      return;
    }
  }
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return wanted_ || stopping_; });
    if (stopping_) break;
    // Cleared before copying, so a commit during the checkpoint asks for another pass.
    wanted_ = false;
    lock.unlock();
    {
      std::lock_guard<std::mutex> busy(working_);
      sqlite3_wal_checkpoint_v2(own, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }
    lock.lock();
    ++done_;
  }
  lock.unlock();
  std::lock_guard<std::mutex> busy(working_);
  sqlite3_close_v2(own);
}

}  // namespace engine
