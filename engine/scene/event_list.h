#pragma once
// Event lists configured in scene data: each call names a target object (or
// a run-time target such as "hero"), a method registered by the target's
// class, and an optional constant argument.
//   "onTriggerEvent": [{"target": "Door", "method": "Open"},
//                      {"target": "hero", "method": "_PlayerRunLeft", "arg": 2.5}]
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/fields.h"

namespace engine {

struct EventCall {
  std::string target;
  std::string component;  // optional: which component type on the target
  std::string method;
  Json arg;
  ObjRef object;  // resolved for object targets
  bool runtimeTarget = false;
};

class EventList {
 public:
  std::vector<EventCall> calls;

  void Invoke() const;
  bool Empty() const { return calls.empty(); }

  // A target resolved when the list is invoked ("hero", "level script").
  // `validate` tells at load time whether the method exists for that target.
  static void RegisterTarget(const std::string& name, std::function<Component*()> resolve,
                             std::function<bool(const std::string& method)> validate);
};

template <>
struct FieldCodec<EventList> {
  static void Read(const Json& v, EventList& out, LoadContext& ctx);
};

}  // namespace engine
