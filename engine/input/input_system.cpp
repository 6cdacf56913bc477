/*
 * Queues pointer and key events and hands them out in Input: beforeInput may add to the queues,
 * then pointer events are handled in order, then keys fire. pointers_ holds an entry only between
 * press and release, carrying the target chosen at the press; lastPosition_ outlives it and
 * answers position queries. Handle updates this state, and Send delivers to the UI or to the
 * captured object's components.
 */
#include "engine/input/input_system.h"

#include "engine/base/guard.h"
#include "engine/physics/physics_system.h"

namespace engine {
namespace {
bool IsPhysicsPart(const Component* c) {
  return dynamic_cast<const Collider2D*>(c) || dynamic_cast<const Rigidbody2D*>(c) ||
         dynamic_cast<const Effector2D*>(c) || dynamic_cast<const Joint2D*>(c);
}
}  // namespace

InputSystem::InputSystem(Runtime& rt) : rt_(rt) {}

SceneObject* InputSystem::HandlerOf(Collider2D* c) {
  // c must not be null. With no behaviour anywhere up the chain, the collider's own object is
  // returned, so the result is never null.
  for (Transform* t = &c->transform(); t; t = t->Parent()) {
    for (auto& comp : t->Owner().Components())
      if (!IsPhysicsPart(comp.get())) return &t->Owner();
  }
  return &c->gameObject();
}

Collider2D* InputSystem::PickAt(Vec2 world) const {
  auto* phys = rt_.GetSystem<PhysicsSystem>();
  if (!phys) return nullptr;
  if (!pickScore) return phys->Pick(world, pickMask);
  Collider2D* best = nullptr;
  float bestScore = 0;
  for (Collider2D* c : phys->PickAll(world, pickMask)) {
    std::optional<float> score = pickScore(*HandlerOf(c), world);
    // Strict less-than keeps the earlier collider on a tie: scores 2, none, 1, 1 pick the third.
    if (score && (!best || *score < bestScore)) {
      best = c;
      bestScore = *score;
    }
  }
  return best;
}

InputSystem& InputSystem::Of(Runtime& rt) {
  if (auto* s = rt.GetSystem<InputSystem>()) return *s;
  return *rt.AddSystem(std::make_unique<InputSystem>(rt));
}

InputSystem* InputSystem::Current() {
  Runtime* rt = Runtime::Current();
  return rt ? &Of(*rt) : nullptr;
}

void InputSystem::Push(PointerPhase phase, Vec2 screen, int pointerId) {
  if (!std::isfinite(screen.x) || !std::isfinite(screen.y)) return;
  queue_.push_back({phase, screen, pointerId});
}

bool InputSystem::IsPointerOverUI(int pointerId) const {
  if (!ui_) return false;
  int id = pointerId < 0 ? lastPointer_ : pointerId;
  auto it = pointers_.find(id);
  // A press that began on the UI counts as over it until its release, even after being dragged
  // off.
  if (it != pointers_.end() && it->second.overUi) return true;
  auto last = lastPosition_.find(id);
  return last != lastPosition_.end() && ui_->IsPointerOver(last->second);
}

Vec2 InputSystem::PointerPosition(int pointerId) const {
  auto it = lastPosition_.find(pointerId);
  return it == lastPosition_.end() ? Vec2{} : it->second;
}

void InputSystem::Input() {
  if (beforeInput) Guard("input source", beforeInput);
  while (!queue_.empty()) {
    // Copied and popped before handling, so a handler may push; what it pushes is handled in this
    // same loop.
    Queued q = queue_.front();
    queue_.pop_front();
    Handle(q);
  }
  while (!keys_.empty()) {
    std::string key = std::move(keys_.front());
    keys_.pop_front();
    keyDown.Fire(key);
  }
}

void InputSystem::PushKey(const std::string& name) {
  // a held key repeats; a frame that stalls keeps only a bounded backlog
  if (keys_.size() < 64) keys_.push_back(name);
}

void InputSystem::Handle(const Queued& q) {
  lastPointer_ = q.pointerId;
  Vec2 world = ScreenToWorld(q.screen);
  auto it = pointers_.find(q.pointerId);
  if (q.phase == PointerPhase::Down) {
    // a press while already down (a lost release) releases first
    if (it != pointers_.end()) Handle({PointerPhase::Up, lastPosition_[q.pointerId], q.pointerId});
    lastPosition_[q.pointerId] = q.screen;
    Pointer p;
    p.data.pointerId = q.pointerId;
    p.data.position = p.data.pressPosition = q.screen;
    p.data.worldPosition = p.data.pressWorldPosition = world;
    p.data.pressTime = rt_.clock.time;
    p.overUi = p.data.overUi = ui_ && ui_->IsPointerOver(q.screen);
    if (!p.overUi) {
      if (Collider2D* c = PickAt(world)) {
        p.captured = c;
        p.capturedObject = HandlerOf(c);
        p.data.pointerPress = p.capturedObject;
        p.data.collider = c;
      }
    }
    // Stored before Send, so IsPointerDown is already true inside OnPointerDown.
    auto& stored = pointers_[q.pointerId] = std::move(p);
    Send(PointerPhase::Down, stored, false);
    return;
  }
  if (it == pointers_.end()) {
    lastPosition_[q.pointerId] = q.screen;
    return;  // a move or release of a pointer that is not down
  }
  Pointer& p = it->second;
  // Taken before position is overwritten: going from (10,10) to (13,14) gives (3,4).
  p.data.delta = q.screen - p.data.position;
  p.data.position = q.screen;
  p.data.worldPosition = world;
  lastPosition_[q.pointerId] = q.screen;
  if (q.phase == PointerPhase::Move) {
    if (p.data.delta.x == 0 && p.data.delta.y == 0) return;
    p.data.dragging = true;
    Send(PointerPhase::Move, p, false);
    return;
  }
  bool click = false;
  // The pick is repeated at the release point, so dragging away and back still counts as a click.
  if (!p.overUi && p.captured) click = PickAt(world) == p.captured.Get();
  // Moved out and erased before Send, so IsPointerDown is already false inside OnPointerUp, and
  // the data being sent does not depend on the map entry.
  Pointer done = std::move(p);
  pointers_.erase(it);
  Send(PointerPhase::Up, done, click);
}

void InputSystem::Send(PointerPhase phase, Pointer& p, bool click) {
  if (p.overUi) {
    if (ui_) Guard("pointer on the UI", [&] { ui_->OnPointer(phase, p.data); });
    return;
  }
  // The object may have been destroyed since the press; then nobody receives the event.
  SceneObject* o = p.capturedObject.Get();
  if (!o) return;
  p.data.collider = p.captured.Get();
  ObjRef ref(o);
  // Handlers may destroy the object or its components, so each round looks them up again through
  // ref. n is fixed here, so components appended meanwhile do not get this event.
  size_t n = o->Components().size();
  auto each = [&](const char* what, auto call) {
    for (size_t k = 0; k < n; ++k) {
      SceneObject* live = ref.Get();
      if (!live || k >= live->Components().size()) return;
      Component* c = live->Components()[k].get();
      if (!c->IsActiveAndEnabled()) continue;
      // An exception is reported and the next component still gets its turn.
      try {
        call(c);
      } catch (const std::exception& e) {
        ReportException(c->Describe() + "." + what, &e);
      } catch (...) {
        ReportException(c->Describe() + "." + what, nullptr);
      }
    }
  };
  switch (phase) {
    case PointerPhase::Down: each("OnPointerDown", [&](Component* c) { c->OnPointerDown(p.data); }); break;
    case PointerPhase::Move: each("OnDrag", [&](Component* c) { c->OnDrag(p.data); }); break;
    case PointerPhase::Up:
      each("OnPointerUp", [&](Component* c) { c->OnPointerUp(p.data); });
      if (click) each("OnPointerClick", [&](Component* c) { c->OnPointerClick(p.data); });
      break;
  }
}

}  // namespace engine
