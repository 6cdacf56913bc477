// Hooks, timed calls and routines.
#include <gtest/gtest.h>

#include "engine/scene/hook.h"
#include "engine/scene/runtime.h"
#include "test_support.h"

using namespace engine;
using enginetest::Recorder;

namespace {
// Logs each resumption, the early ones with the frame number, so a test can tell a wait that ended
// in the same frame from one that took another.
struct Waiter : Component {
  PINFOLD_TYPE(Waiter)
 public:
  std::vector<std::string> steps;
  bool flag = false;
  Routine Run() {
    steps.push_back("begin@" + std::to_string(Runtime::Current()->clock.frameCount));
    co_await WaitForSeconds{0};
    steps.push_back("zero@" + std::to_string(Runtime::Current()->clock.frameCount));
    co_await NextFrame{};
    steps.push_back("next@" + std::to_string(Runtime::Current()->clock.frameCount));
    co_await Inner();
    // The condition reads the member through this, so the test can release the routine from
    // outside by setting the flag.
    co_await WaitUntil{[this] { return flag; }};
    steps.push_back("flag");
    co_await WaitForSeconds{1.0};
    steps.push_back("second");
  }
  Routine Inner() {
    co_await WaitForFixedUpdate{};
    steps.push_back("fixed");
  }
};
}  // namespace

TEST(Routines, WaitsResumeInOrderAndAZeroWaitYields) {
  Runtime rt;
  Waiter* w = rt.CreateObject("w")->AddComponent<Waiter>();
  rt.RunFrames(1);
  w->StartRoutine(w->Run());
  ASSERT_EQ(w->steps.size(), 1u);  // runs to its first wait at once
  rt.RunFrames(1);
  EXPECT_EQ(w->steps[1], "zero@2");  // a later frame, not the same one
  rt.RunFrames(1);
  EXPECT_EQ(w->steps[2], "next@3");
  // Three frames of 1/60 s make 0.05 s, enough for a fixed step of 0.02 s. The routine then stays
  // at the flag, so "fixed" remains the last entry.
  rt.RunFrames(3);
  EXPECT_EQ(w->steps.back(), "fixed");
  w->flag = true;
  rt.RunFrames(1);
  EXPECT_EQ(w->steps.back(), "flag");
  // The one-second wait began in the frame that saw the flag: 0.9 s is too short, 0.9 + 0.2 s is
  // enough.
  rt.RunFor(0.9);
  EXPECT_EQ(w->steps.back(), "flag");
  rt.RunFor(0.2);
  EXPECT_EQ(w->steps.back(), "second");
}

TEST(Routines, EndWhenTheirOwnerIsDestroyed) {
  Runtime rt;
  SceneObject* o = rt.CreateObject("w");
  Waiter* w = o->AddComponent<Waiter>();
  w->flag = true;
  w->StartRoutine(w->Run());
  rt.RunFrames(1);
  size_t before = rt.routines.Count();
  EXPECT_GE(before, 1u);
  // From here on o and w may dangle, so the test looks only at the runtime's own count.
  rt.Destroy(o);
  rt.RunFor(3);
  EXPECT_EQ(rt.routines.Count(), 0u);
}

TEST(Routines, InvokeCallsARegisteredMethodAfterTheDelay) {
  Runtime rt;
  Recorder* r = rt.CreateObject("r")->AddComponent<Recorder>();
  // The string must match the name under which Recorder's Describe lists the method, not the C++
  // symbol.
  r->Invoke("Poke", 0.5);
  rt.RunFor(0.4);
  EXPECT_EQ(r->poked, 0);
  rt.RunFor(0.2);
  EXPECT_EQ(r->poked, 1);
}

TEST(Hooks, SnapshotSkipsRemovedAndDeadHandlers) {
  Runtime rt;
  Recorder* a = rt.CreateObject("a")->AddComponent<Recorder>();
  Recorder* b = rt.CreateObject("b")->AddComponent<Recorder>();
  Hook<int> hook("test");
  std::vector<std::string> calls;
  // Declared before Add because the handler captures it by reference; the id is assigned when Add
  // returns and is read only once the hook fires.
  uint64_t selfRemoving = 0;
  selfRemoving = hook.Add(a, [&](int v) {
    calls.push_back("a" + std::to_string(v));
    hook.Remove(selfRemoving);
  });
  // The test itself removes this handler, between the two Fire calls.
  uint64_t removedByA = hook.Add(b, [&](int v) { calls.push_back("b" + std::to_string(v)); });
  hook.Add(nullptr, [&](int v) {
    calls.push_back("free" + std::to_string(v));
    hook.Add(nullptr, [&](int) { calls.push_back("late"); });  // added while firing: next time
  });
  // The first handler removes itself while the hook is firing, and the two after it must still
  // run.
  hook.Fire(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "free1"}));
  calls.clear();
  hook.Remove(removedByA);
  // The "late" handler added by the first Fire runs now. This Fire adds another one, which must
  // not run yet, so "late" appears once.
  hook.Fire(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"free2", "late"}));

  // an owner's handlers go with it
  Hook<> other("other");
  int n = 0;
  other.Set(b, [&] { ++n; });
  // Destroying at once rather than at the end of the frame makes the owner dead before the next
  // line fires the hook.
  rt.DestroyImmediate(&b->gameObject());
  other.Fire();
  EXPECT_EQ(n, 0);
  EXPECT_TRUE(other.Empty());
}

TEST(Hooks, SetReplacesEveryHandler) {
  Hook<> hook;
  int first = 0, second = 0;
  hook.Add(nullptr, [&] { ++first; });
  hook.Add(nullptr, [&] { ++first; });
  hook.Set(nullptr, [&] { ++second; });
  hook.Fire();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}
