/*
 * Runs coroutines over many frames. Start wraps a routine in an entry and resumes it up to its
 * first wait. The wait's await_suspend writes what it waits for into the running entry, found
 * through a thread-local pointer. RunFixed and RunFrame later resume the entries that are ready.
 * Stopping only marks an entry dead; Sweep, at the end of a pass, frees the coroutine frames.
 */
#include "engine/routine/routine.h"

#include <algorithm>

#include "engine/base/guard.h"

namespace engine {

enum class WaitKind { None, Seconds, Realtime, Frame, Fixed, Until };

struct RoutineEntry {
  uint64_t id = 0;
  RoutineOwner* owner = nullptr;
  Routine::Handle root;
  // The innermost coroutine of the chain. Resume continues this one, while root is what gets
  // destroyed and tested for the end.
  std::coroutine_handle<> current;
  WaitKind wait = WaitKind::None;
  double until = 0;
  // Frame count when the wait began. RunFrame wants a higher count, so a zero wait cannot end in
  // the frame it started.
  uint64_t frame = 0;
  std::function<bool()> condition;
  bool dead = false;
};

namespace {
thread_local RoutineEntry* tRunning = nullptr;
thread_local RoutineScheduler* tCurrent = nullptr;
// Absorbs rounding in summed frame times: a deadline of 0.3 is still met when the clock reads
// 0.29999999999.
constexpr double kTimeEpsilon = 1e-7;
}  // namespace

RoutineOwner::~RoutineOwner() {
  if (scheduler_) scheduler_->Forget(*this);
}

// --- Routine ---------------------------------------------------------------

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<> parent) noexcept {
  handle_.promise().continuation = parent;
  // Later resumes must enter the inner routine, not the parent. Returning its handle starts it at
  // once.
  if (RoutineEntry* e = RoutineScheduler::Running()) e->current = handle_;
  return handle_;
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  RoutineEntry* e = RoutineScheduler::Running();
  auto cont = h.promise().continuation;
  // A dead entry does not go on to its parent, so an exception or a stop inside an inner routine
  // ends the whole chain. The no-op handle returns control to Resume.
  if (!cont || (e && e->dead)) return std::noop_coroutine();
  if (e) e->current = cont;
  return cont;
}

void Routine::promise_type::unhandled_exception() {
  RoutineEntry* e = RoutineScheduler::Running();
  std::string where = "routine";
  if (e && e->owner) where += " of " + e->owner->RoutineOwnerName();
  try {
    // Rethrows the exception in flight just to learn its type. It is not passed on, so Resume
    // returns normally and finds the entry dead.
    throw;
  } catch (const std::exception& ex) {
    ReportException(where, &ex);
  } catch (...) {
    ReportException(where, nullptr);
  }
  if (e) e->dead = true;
}

// --- waits -------------------------------------------------------------------

namespace {
RoutineEntry& Waiting() {
  RoutineEntry* e = tRunning;
  if (!e) throw std::logic_error("a wait was awaited outside a started routine");
  return *e;
}
}  // namespace

void WaitForSeconds::await_suspend(std::coroutine_handle<>) const {
  RoutineEntry& e = Waiting();
  const FrameClock& c = RoutineScheduler::Current()->clock_;
  e.wait = WaitKind::Seconds;
  // At time 2.0 a wait of 0.5 ends at 2.5. The clock is scaled, so a time scale of 0 holds the
  // routine.
  e.until = c.time + seconds;
  e.frame = c.frameCount;
}

void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<>) const {
  RoutineEntry& e = Waiting();
  const FrameClock& c = RoutineScheduler::Current()->clock_;
  e.wait = WaitKind::Realtime;
  e.until = c.unscaledTime + seconds;
  e.frame = c.frameCount;
}

void NextFrame::await_suspend(std::coroutine_handle<>) const {
  RoutineEntry& e = Waiting();
  e.wait = WaitKind::Frame;
  e.frame = RoutineScheduler::Current()->clock_.frameCount;
}

void WaitForFixedUpdate::await_suspend(std::coroutine_handle<>) const {
  RoutineEntry& e = Waiting();
  // No frame is noted: RunFixed checks only the kind, so a routine can wait for several fixed
  // steps within one frame.
  e.wait = WaitKind::Fixed;
}

void WaitUntil::await_suspend(std::coroutine_handle<>) const {
  RoutineEntry& e = Waiting();
  e.wait = WaitKind::Until;
  e.condition = condition;
  e.frame = RoutineScheduler::Current()->clock_.frameCount;
}

// --- scheduler ---------------------------------------------------------------

RoutineScheduler::RoutineScheduler(const FrameClock& clock) : clock_(clock) {
  // The first scheduler on a thread is the default one; another becomes current only while it runs
  // its routines.
  if (!tCurrent) tCurrent = this;
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : entries_) {
    // Owners may outlive the scheduler, and their destructors would otherwise call Forget on it.
    if (e->owner) e->owner->scheduler_ = nullptr;
    e->dead = true;
  }
  // Destroying a frame runs the destructors of its locals, which may call back here; they then
  // find an empty list.
  auto entries = std::move(entries_);
  for (auto& e : entries)
    if (e->root) e->root.destroy();
  if (tCurrent == this) tCurrent = nullptr;
}

RoutineScheduler* RoutineScheduler::Current() { return tCurrent; }
RoutineEntry* RoutineScheduler::Running() { return tRunning; }

RoutineId RoutineScheduler::Start(RoutineOwner& owner, Routine routine) {
  if (!routine.Valid()) return {};
  owner.scheduler_ = this;
  auto entry = std::make_unique<RoutineEntry>();
  entry->id = nextId_++;
  entry->owner = &owner;
  // Release hands the frame to the entry, so the parameter's destructor leaves it alone.
  entry->root = routine.Release();
  entry->root.promise().entry = entry.get();
  entry->current = entry->root;
  entry->frame = clock_.frameCount;
  // The entry lives on the heap, so this reference holds even if the routine starts others and the
  // vector grows.
  RoutineEntry& e = *entry;
  entries_.push_back(std::move(entry));
  RoutineId id{e.id};
  RoutineScheduler* prevScheduler = tCurrent;
  tCurrent = this;
  Resume(e);
  tCurrent = prevScheduler;
  return id;
}

// Clears the old wait before resuming, because the coroutine records its next wait during the
// call. The previous running entry is restored afterwards, since one routine may start another
// from its body.
void RoutineScheduler::Resume(RoutineEntry& e) {
  if (e.dead) return;
  RoutineEntry* prev = tRunning;
  tRunning = &e;
  e.wait = WaitKind::None;
  e.condition = nullptr;
  e.current.resume();
  tRunning = prev;
  if (e.root.done()) e.dead = true;
}

// Only marks the entry, so a routine may stop itself: it runs on to its next suspension and is not
// resumed. Id 0 matches nothing, as ids start at 1.
void RoutineScheduler::Stop(RoutineId id) {
  for (auto& e : entries_)
    if (e->id == id.value) e->dead = true;
}

void RoutineScheduler::StopAll(const RoutineOwner& owner) {
  for (auto& e : entries_)
    if (e->owner == &owner) e->dead = true;
}

void RoutineScheduler::Forget(RoutineOwner& owner) {
  for (auto& e : entries_)
    if (e->owner == &owner) {
      e->dead = true;
      // The entry stays until the next Sweep, when the owner is already gone.
      e->owner = nullptr;
    }
  owner.scheduler_ = nullptr;
}

void RoutineScheduler::RunFixed() {
  RoutineScheduler* prevScheduler = tCurrent;
  tCurrent = this;
  // Routines started during the pass are appended beyond n and wait for a later pass. Indexing
  // stays valid when the vector grows.
  size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineEntry& e = *entries_[i];
    if (e.dead || e.wait != WaitKind::Fixed) continue;
    // An owner that may not run ends the routine for good; it is not paused.
    if (!e.owner || !e.owner->RoutinesMayRun()) {
      e.dead = true;
      continue;
    }
    Resume(e);
  }
  tCurrent = prevScheduler;
  Sweep();
}

void RoutineScheduler::RunFrame() {
  RoutineScheduler* prevScheduler = tCurrent;
  tCurrent = this;
  size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineEntry& e = *entries_[i];
    if (e.dead) continue;
    if (!e.owner || !e.owner->RoutinesMayRun()) {
      e.dead = true;
      continue;
    }
    // A wait begun in frame 7 is first considered in frame 8.
    bool later = clock_.frameCount > e.frame;
    bool ready = false;
    switch (e.wait) {
      case WaitKind::None: ready = later; break;
      case WaitKind::Seconds: ready = later && clock_.time + kTimeEpsilon >= e.until; break;
      case WaitKind::Realtime: ready = later && clock_.unscaledTime + kTimeEpsilon >= e.until; break;
      case WaitKind::Frame: ready = later; break;
      case WaitKind::Fixed: ready = false; break;
      case WaitKind::Until: {
        if (!later) break;
        bool ok = false;
        std::string where = "wait condition";
        if (e.owner) where += " of " + e.owner->RoutineOwnerName();
        // If Guard reports failure the routine ends, as its condition can no longer be relied on.
        if (!Guard(where, [&] { ok = e.condition && e.condition(); })) e.dead = true;
        ready = ok;
        break;
      }
    }
    if (ready) Resume(e);
  }
  tCurrent = prevScheduler;
  Sweep();
}

void RoutineScheduler::Sweep() {
  // Destructors run below may lead back here; the outer call finishes the work.
  if (sweeping_) return;
  sweeping_ = true;
  std::vector<Routine::Handle> doomed;
  auto it = std::remove_if(entries_.begin(), entries_.end(), [&](const std::unique_ptr<RoutineEntry>& e) {
    // The running entry is kept even when dead, since its frame is still executing.
    if (!e->dead || e.get() == tRunning) return false;
    // Handles are copied out now because remove_if may overwrite, and so delete, dead entries
    // while it moves live ones down. From dead A, live B, dead C the list becomes B, with the
    // frames of A and C doomed.
    doomed.push_back(e->root);
    return true;
  });
  std::vector<std::unique_ptr<RoutineEntry>> removed;
  for (auto j = it; j != entries_.end(); ++j) removed.push_back(std::move(*j));
  entries_.erase(it, entries_.end());
  // Destroying the root is enough: an awaited Routine object lives in its parent's frame and
  // destroys its own there. The list is already consistent if a destructor uses the scheduler.
  for (auto h : doomed)
    if (h) h.destroy();
  sweeping_ = false;
}

// Leaves out dead entries that still await a Sweep.
size_t RoutineScheduler::Count() const {
  size_t n = 0;
  for (auto& e : entries_)
    if (!e->dead) ++n;
  return n;
}

size_t RoutineScheduler::CountOf(const RoutineOwner& owner) const {
  size_t n = 0;
  for (auto& e : entries_)
    if (!e->dead && e->owner == &owner) ++n;
  return n;
}

}  // namespace engine
