/*
 * Reads lists of configured calls from JSON and runs them by method name. Reading checks the shape
 * of a call at once; a target found in the run-time table is checked through its validator, while
 * an object target is left to a deferred check that runs once the objects it may name exist.
 * Invoke then asks the run-time table for a component, or searches the resolved object for one
 * that has the method. Run-time targets must therefore be registered before a list that names them
 * is read.
 */
#include "engine/scene/event_list.h"

#include <map>

#include "engine/base/guard.h"
#include "engine/base/log.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

struct RuntimeTarget {
  std::function<Component*()> resolve;
  std::function<bool(const std::string&)> validate;
};

std::map<std::string, RuntimeTarget>& Targets() {
  static std::map<std::string, RuntimeTarget> t;
  return t;
}

// An empty component name matches any type, so the first component of the object that registers
// the method takes the call. The load-time check and Invoke share this search, so both agree on
// what counts as a handler.
Component* FindHandler(SceneObject& o, const std::string& component, const std::string& method) {
  for (auto& c : o.Components()) {
    if (!component.empty() && component != c->TypeName()) continue;
    if (HasMethod(*c, method)) return c.get();
  }
  return nullptr;
}

}  // namespace

void EventList::RegisterTarget(const std::string& name, std::function<Component*()> resolve,
                               std::function<bool(const std::string&)> validate) {
  Targets()[name] = {std::move(resolve), std::move(validate)};
}

void EventList::Invoke() const {
  for (const EventCall& call : calls) {
    Component* c = nullptr;
    if (call.runtimeTarget) {
      auto it = Targets().find(call.target);
      // Asked for at each invocation, so the call follows a target whose component changes between
      // two invocations.
      if (it != Targets().end()) c = it->second.resolve();
    } else if (SceneObject* o = call.object.Get()) {
      c = FindHandler(*o, call.component, call.method);
    }
    if (!c) continue;  // an absent target is skipped
    Guard("event " + call.target + "." + call.method, [&] { CallMethodByName(*c, call.method, call.arg); });
  }
}

void FieldCodec<EventList>::Read(const Json& v, EventList& out, LoadContext& ctx) {
  out.calls.clear();
  if (v.is_null()) return;
  if (!v.is_array()) ctx.Fail("expected a list of calls");
  std::string field = ctx.field;
  // Sized once before the loop, because the deferred checks below keep pointers to the elements
  // and growth of the vector would invalidate them.
  out.calls.resize(v.size());
  for (size_t i = 0; i < v.size(); ++i) {
    ctx.field = field + "[" + std::to_string(i) + "]";
    const Json& j = v[i];
    if (!j.is_object() || !j.contains("target") || !j.contains("method") || !j["target"].is_string() ||
        !j["method"].is_string())
      ctx.Fail("a call is {\"target\": name, \"method\": name, \"arg\": value}");
    for (auto it = j.begin(); it != j.end(); ++it)
      if (it.key() != "target" && it.key() != "method" && it.key() != "arg" && it.key() != "component")
        ctx.Fail("unknown member '" + it.key() + "' of a call");
    EventCall& call = out.calls[i];
    call.target = j["target"].get<std::string>();
    call.method = j["method"].get<std::string>();
    if (j.contains("component")) {
      if (!j["component"].is_string()) ctx.Fail("component must be a type name");
      call.component = j["component"].get<std::string>();
    }
    if (j.contains("arg")) call.arg = j["arg"];
    // A run-time target wins over a scene object of the same name and needs no deferred check.
    auto rt = Targets().find(call.target);
    if (rt != Targets().end()) {
      call.runtimeTarget = true;
      if (rt->second.validate && !rt->second.validate(call.method))
        ctx.Fail("target '" + call.target + "' has no method '" + call.method + "'");
      continue;
    }
    LoadContext where = ctx.Here();
    EventCall* target = &call;
    // The list must stay at its address until this has run. The place is a copy, since ctx.field
    // has moved on to other fields by then.
    ctx.deferred.push_back([target, where]() mutable {
      SceneObject* o = ResolveReference(target->target, where);
      if (!FindHandler(*o, target->component, target->method))
        where.Fail("object '" + target->target + "' has no method '" + target->method + "'");
      target->object = ObjRef(o);
    });
  }
  ctx.field = field;
}

}  // namespace engine
