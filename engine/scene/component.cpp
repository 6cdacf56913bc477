/*
 * Connects a component to its scene object and to the current Runtime, which holds the routine
 * scheduler and hears of enable changes. Without a current Runtime, starting or stopping routines
 * does nothing. Delayed calls by method name are themselves routines, so they end with the
 * component's other routines.
 */
#include "engine/scene/component.h"

#include "engine/base/log.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"

namespace engine {

Component::Component() = default;

Component::~Component() = default;

// Like name and tag, needs object_ to be set already.
Transform& Component::transform() const { return object_->transform; }
const std::string& Component::name() const { return object_->name; }
const std::string& Component::tag() const { return object_->tag; }

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // Before the object is live only the flag changes, and the runtime is not told.
  if (object_ && object_->live_)
    if (Runtime* rt = Runtime::Current()) rt->OnEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && !destroyed_ && object_ && object_->live_ && object_->ActiveInHierarchy();
}

// Leaves enabled_ out on purpose of the rule: a disabled component keeps its routines, while
// deactivating its object ends them at the scheduler's next check.
bool Component::RoutinesMayRun() const {
  return !destroyed_ && object_ && object_->live_ && object_->ActiveInHierarchy();
}

RoutineId Component::StartRoutine(Routine r) {
  Runtime* rt = Runtime::Current();
  // A refused routine has not run a single line; r destroys it on return, and the empty id tests
  // false.
  if (!rt || !RoutinesMayRun()) return {};
  return rt->routines.Start(*this, std::move(r));
}

void Component::StopRoutine(RoutineId id) {
  if (Runtime* rt = Runtime::Current()) rt->routines.Stop(id);
}

void Component::StopAllRoutines() {
  if (Runtime* rt = Runtime::Current()) rt->routines.StopAll(*this);
}

namespace {
// The name is taken by value so the coroutine frame holds its own copy; a reference could dangle
// after Invoke returns.
Routine InvokeLater(Component* self, std::string method, double delay) {
  co_await WaitForSeconds{delay};
  if (!CallMethodByName(*self, method)) Log::Error(self->Describe() + ": no method named '" + method + "'");
}
}  // namespace

void Component::Invoke(const std::string& method, double delay) {
  // Checked up front, so a wrong name is logged at the call and not after the delay.
  if (!HasMethod(*this, method)) {
    Log::Error(Describe() + ": no method named '" + method + "'");
    return;
  }
  StartRoutine(InvokeLater(this, method, delay));
}

bool Component::CallMethod(const std::string& method) { return CallMethodByName(*this, method); }

std::string Component::Describe() const {
  return (object_ ? object_->Path() : std::string("?")) + "/" + TypeName();
}

}  // namespace engine
