#pragma once
// Routines: C++20 coroutines that resume over frames. A routine belongs to an
// owner (a component); it ends when its owner is destroyed or deactivated.
//
//   Routine IEStartGame() {
//     co_await WaitForSeconds{1.5f};
//     ...
//   }
//   StartRoutine(IEStartGame());
//
// A routine may co_await another Routine: the inner one runs to its end first.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/routine/frame_clock.h"

namespace engine {

class RoutineScheduler;
struct RoutineEntry;

// What the scheduler needs to know of an owner.
class RoutineOwner {
 public:
  virtual ~RoutineOwner();
  // False while the owner may not run (destroyed, or its object inactive).
  virtual bool RoutinesMayRun() const = 0;
  virtual std::string RoutineOwnerName() const = 0;

 private:
  friend class RoutineScheduler;
  RoutineScheduler* scheduler_ = nullptr;
};

class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    std::coroutine_handle<> continuation;
    RoutineEntry* entry = nullptr;
    Routine get_return_object() { return Routine{Handle::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool Valid() const { return static_cast<bool>(handle_); }
  Handle Release() { Handle h = handle_; handle_ = {}; return h; }

  // Awaiting a routine runs it inside the current one.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept;
  void await_resume() const noexcept {}

 private:
  Handle handle_;
};

// Identifies a started routine, so its owner can stop it.
struct RoutineId {
  uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  bool operator==(const RoutineId&) const = default;
};

// --- waits ---------------------------------------------------------------

// Waits seconds of scaled game time. A zero or negative wait still yields to a later frame.
struct WaitForSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<>) const;
  void await_resume() const noexcept {}
};

// Waits seconds of real (unscaled) time.
struct WaitForSecondsRealtime {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<>) const;
  void await_resume() const noexcept {}
};

// Resumes in the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<>) const;
  void await_resume() const noexcept {}
};

// Resumes at the next fixed step, before the physics step.
struct WaitForFixedUpdate {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<>) const;
  void await_resume() const noexcept {}
};

// Resumes in the first frame after this one in which the condition holds.
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<>) const;
  void await_resume() const noexcept {}
};

// --- the scheduler -------------------------------------------------------

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const FrameClock& clock);
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine at once up to its first wait.
  RoutineId Start(RoutineOwner& owner, Routine routine);
  void Stop(RoutineId id);
  void StopAll(const RoutineOwner& owner);
  // Called when the owner dies: its routines end and it is forgotten.
  void Forget(RoutineOwner& owner);

  // Frame step 2: routines waiting for a fixed step.
  void RunFixed();
  // Frame step 4: routines whose wait is over.
  void RunFrame();

  size_t Count() const;
  size_t CountOf(const RoutineOwner& owner) const;

  static RoutineScheduler* Current();

 private:
  friend struct WaitForSeconds;
  friend struct WaitForSecondsRealtime;
  friend struct NextFrame;
  friend struct WaitForFixedUpdate;
  friend struct WaitUntil;
  friend struct Routine::promise_type;
  friend struct Routine::FinalAwaiter;
  friend class Routine;

  void Resume(RoutineEntry& e);
  void Kill(RoutineEntry& e);
  void Sweep();
  static RoutineEntry* Running();

  const FrameClock& clock_;
  std::vector<std::unique_ptr<RoutineEntry>> entries_;
  uint64_t nextId_ = 1;
  bool sweeping_ = false;
};

}  // namespace engine
