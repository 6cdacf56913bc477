#pragma once
// Static hooks and events: a list of handlers, each with the component that
// owns it. Firing takes a snapshot, so a handler may remove itself while it
// runs; handlers whose owner has died are skipped, and an owner's handlers
// are removed when it is destroyed.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/guard.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {

template <class... Args>
class Hook {
 public:
  using Fn = std::function<void(Args...)>;

  explicit Hook(std::string name = "hook") : state_(std::make_shared<State>()) { state_->name = std::move(name); }

  // Plain assignment: replaces every handler.
  void Set(Component* owner, Fn fn) {
    Clear();
    Add(owner, std::move(fn));
  }
  uint64_t Add(Component* owner, Fn fn) {
    uint64_t id = state_->nextId++;
    state_->handlers.push_back({owner ? owner->Id() : SlotId{}, owner != nullptr, std::move(fn), id});
    if (owner) {
      std::weak_ptr<State> weak = state_;
      owner->OnDestroyed([weak, id] {
        if (auto s = weak.lock()) std::erase_if(s->handlers, [&](const Handler& h) { return h.id == id; });
      });
    }
    return id;
  }
  void Remove(uint64_t id) {
    std::erase_if(state_->handlers, [&](const Handler& h) { return h.id == id; });
  }
  void RemoveOwner(const Component* owner) {
    if (!owner) return;
    SlotId oid = owner->Id();
    std::erase_if(state_->handlers, [&](const Handler& h) { return h.hasOwner && h.owner == oid; });
  }
  void Clear() { state_->handlers.clear(); }
  bool Empty() const { return LiveCount() == 0; }
  size_t LiveCount() const {
    size_t n = 0;
    for (auto& h : state_->handlers)
      if (!h.hasOwner || ResolveComponent(h.owner)) ++n;
    return n;
  }
  bool IsBoundTo(const Component* owner) const {
    if (!owner) return false;
    for (auto& h : state_->handlers)
      if (h.hasOwner && h.owner == owner->Id()) return true;
    return false;
  }

  void Fire(Args... args) const {
    auto snapshot = state_->handlers;
    for (auto& h : snapshot) {
      if (h.hasOwner && !ResolveComponent(h.owner)) continue;
      // a handler removed by an earlier one in this firing is not called
      bool still = false;
      for (auto& cur : state_->handlers)
        if (cur.id == h.id) still = true;
      if (!still) continue;
      Guard(state_->name, [&] { h.fn(args...); });
    }
  }
  void operator()(Args... args) const { Fire(args...); }

 private:
  struct Handler {
    SlotId owner;
    bool hasOwner = false;
    Fn fn;
    uint64_t id = 0;
  };
  struct State {
    std::string name;
    std::vector<Handler> handlers;
    uint64_t nextId = 1;
  };
  std::shared_ptr<State> state_;
};

}  // namespace engine
