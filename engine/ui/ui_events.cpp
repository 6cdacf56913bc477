/*
 * Turns raw pointer samples into widget callbacks. PointerDown hit-tests the canvases, looks up
 * the press and drag handlers above the graphic it hit, and stores them under the pointer's id.
 * PointerMove and PointerUp work from that record, so a gesture stays with the widgets it began
 * on. The focused widget sits in the same static state, next to the runtime it belongs to.
 * PointerRouter passes in the input layer's samples once InstallInto has registered it.
 */
#include "engine/ui/ui_events.h"

#include <map>

#include "engine/base/guard.h"
#include "engine/input/input_system.h"
#include "engine/input/pointer_event.h"
#include "engine/scene/runtime.h"
#include "engine/ui/canvas.h"

namespace engine::ui {
namespace {

// One press, from PointerDown until its release. A press that missed the UI is stored too, with
// onUi false, so its later samples are declined.
struct PointerState {
  bool pressed = false;
  bool onUi = false;       // the press began on a widget
  bool dragging = false;
  bool over = false;       // over the pressed widget
  Vec2 position, pressPosition;
  Ref<Component> press;    // the pointer handler pressed
  Ref<Component> drag;     // the drag handler above it
  SlotId pressObject;
  ObjRef hitObject;        // the object of the graphic hit, for the plain pointer callbacks
  double pressTime = 0;
  Canvas* canvas = nullptr;
  float scale = 1;
  Runtime* runtime = nullptr;
};

struct State {
  std::map<int, PointerState> pointers;
  // Kept apart from the presses, because the pointer-over-widget query also needs the position
  // after a release.
  std::map<int, Vec2> lastPosition;
  Ref<Component> selected;
  Runtime* selectedRuntime = nullptr;
};

State& S() {
  static State s;
  return s;
}

template <class H>
Component* FindUpwards(SceneObject* o) {
  // Starts at the object itself and returns the nearest match. The object holding a canvas is
  // still searched, then the walk stops there.
  for (; o; o = o->transform.Parent() ? &o->transform.Parent()->Owner() : nullptr) {
    for (auto& c : o->Components())
      if (dynamic_cast<H*>(c.get()) && !o->IsDestroying()) return c.get();
    if (o->GetComponent<Canvas>()) break;
  }
  return nullptr;
}

struct Found {
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;
};

Found Under(Vec2 screen) {
  // The first canvas that reports a hit wins, so the order of ActiveCanvases decides.
  for (Canvas* c : Canvas::ActiveCanvases()) {
    Canvas::Hit hit = c->Raycast(screen);
    if (hit.graphic) return {hit.graphic, c};
  }
  return {};
}

bool IsWithin(const Graphic* g, SlotId object) {
  // The object itself counts as well as anything below it, so a label inside a button is within
  // the button. A null graphic is within nothing.
  for (const Transform* t = g ? &g->gameObject().transform : nullptr; t; t = t->Parent())
    if (t->Owner().Id() == object) return true;
  return false;
}

UiPointerEvent MakeEvent(int id, const PointerState& p, Vec2 delta) {
  UiPointerEvent e;
  e.pointerId = id;
  // Read from the record, so callers update p.position first and pass the delta separately.
  e.position = p.position;
  e.pressPosition = p.pressPosition;
  e.delta = delta;
  e.canvas = p.canvas;
  e.canvasScale = p.scale;
  return e;
}

// The plain pointer callbacks of every component on the object the press hit.
template <class F>
void SendPlain(const PointerState& p, int id, Vec2 delta, const char* what, F&& f) {
  SceneObject* o = p.hitObject.Get();
  if (!o) return;
  PointerEventData e;
  e.pointerId = id;
  e.position = e.worldPosition = p.position;
  e.pressPosition = e.pressWorldPosition = p.pressPosition;
  // Without an input system the world positions stay equal to the screen positions.
  if (InputSystem* in = p.runtime ? p.runtime->GetSystem<InputSystem>() : nullptr) {
    e.worldPosition = in->ScreenToWorld(p.position);
    e.pressWorldPosition = in->ScreenToWorld(p.pressPosition);
  }
  e.delta = delta;
  e.pressTime = p.pressTime;
  // True as soon as the pointer is off its press point, even by one pixel; kDragThreshold plays no
  // part here.
  e.dragging = p.position != p.pressPosition;
  e.pointerPress = p.hitObject;
  ObjRef ref(o);
  // The count is fixed up front, so components added by a callback are not called for this event.
  // The object is looked up again on each pass, because a callback may destroy it or remove
  // components.
  size_t n = o->Components().size();
  for (size_t k = 0; k < n; ++k) {
    SceneObject* live = ref.Get();
    if (!live || k >= live->Components().size()) return;
    Component* c = live->Components()[k].get();
    if (c->IsActiveAndEnabled()) Guard(what, [&] { f(*c, e); });
  }
}

template <class H, class F>
void Send(const Ref<Component>& target, F&& f) {
  // A target that is gone, or was never set, is skipped silently.
  if (Component* c = target.Get())
    if (auto* h = dynamic_cast<H*>(c)) Guard("ui event", [&] { f(*h); });
}

}  // namespace

bool UiEvents::PointerDown(int pointerId, Vec2 screen) {
  State& s = S();
  s.lastPosition[pointerId] = screen;
  Found found = Under(screen);
  PointerState p;
  p.pressed = true;
  p.position = p.pressPosition = screen;
  p.runtime = Runtime::Current();
  // Any graphic hit claims the press for the UI, even with no handler above it.
  p.onUi = found.graphic != nullptr;
  Component* pressTarget = nullptr;
  if (found.graphic) {
    p.canvas = found.canvas;
    p.scale = found.canvas->scaleFactor();
    SceneObject* o = &found.graphic->gameObject();
    pressTarget = FindUpwards<UiPointerHandler>(o);
    p.press = Ref<Component>(pressTarget);
    p.drag = Ref<Component>(FindUpwards<UiDragHandler>(o));
    p.pressObject = pressTarget ? pressTarget->gameObject().Id() : SlotId{};
    p.hitObject = ObjRef(o);
    p.over = true;
  }
  if (p.runtime) p.pressTime = p.runtime->clock.time;
  // A press anywhere else takes the focus away.
  if (s.selectedRuntime != p.runtime) s.selected = {};
  if (Component* sel = s.selected.Get(); sel && sel != pressTarget) {
    // Cleared before the callback, so a text input that unfocuses there no longer finds itself
    // selected and does not call SetSelected again. Pressing the focused widget itself keeps the
    // focus.
    s.selected = {};
    if (auto* h = dynamic_cast<UiSelectHandler*>(sel)) Guard("ui deselect", [&] { h->OnUiDeselect(); });
  }
  s.pointers[pointerId] = p;
  Send<UiPointerHandler>(p.press, [&](UiPointerHandler& h) { h.OnUiPointerDown(MakeEvent(pointerId, p, {})); });
  SendPlain(p, pointerId, {}, "OnPointerDown", [](Component& c, const PointerEventData& e) { c.OnPointerDown(e); });
  return p.onUi;
}

// Handles belong to one runtime: a press made in another (an earlier test, a replaced game) is dropped.
bool SameRuntime(State& s, std::map<int, PointerState>::iterator it) {
  if (it->second.runtime == Runtime::Current()) return true;
  // This invalidates the iterator, so callers must return on false without touching it.
  s.pointers.erase(it);
  return false;
}

bool UiEvents::PointerMove(int pointerId, Vec2 screen) {
  State& s = S();
  s.lastPosition[pointerId] = screen;
  auto it = s.pointers.find(pointerId);
  if (it == s.pointers.end() || !SameRuntime(s, it)) return false;
  PointerState& p = it->second;
  // Measured before the stored position is overwritten.
  Vec2 delta = screen - p.position;
  p.position = screen;
  if (!p.onUi) return false;
  SendPlain(p, pointerId, delta, "OnDrag", [](Component& c, const PointerEventData& e) { c.OnDrag(e); });
  // Distance is taken from the press point, not the last sample: in steps of 5 pixels along a
  // line, 5 and 10 stay a press and 15 starts the drag.
  if (!p.dragging && p.drag && (screen - p.pressPosition).Length() > kDragThreshold) {
    // The scroll view takes the gesture: the pressed widget lets go without a click.
    p.dragging = true;
    Send<UiPointerHandler>(p.press, [&](UiPointerHandler& h) { h.OnUiPointerUp(MakeEvent(pointerId, p, delta)); });
    // With no press target left, neither enter and exit nor the widget click can follow.
    p.press = {};
    // The first drag event carries the whole travel, so the content catches up with the pointer:
    // 15 pixels in that example, not the last 5.
    Vec2 sinceStart = screen - p.pressPosition;
    Send<UiDragHandler>(p.drag, [&](UiDragHandler& h) { h.OnUiBeginDrag(MakeEvent(pointerId, p, {})); });
    Send<UiDragHandler>(p.drag, [&](UiDragHandler& h) { h.OnUiDrag(MakeEvent(pointerId, p, sinceStart)); });
    return true;
  }
  if (p.dragging) {
    Send<UiDragHandler>(p.drag, [&](UiDragHandler& h) { h.OnUiDrag(MakeEvent(pointerId, p, delta)); });
    return true;
  }
  if (p.press) {
    bool over = IsWithin(Under(screen).graphic, p.pressObject);
    // Only a change is reported, so each exit is followed by an enter before the next exit.
    if (over != p.over) {
      p.over = over;
      Send<UiPointerHandler>(p.press, [&](UiPointerHandler& h) {
        if (over) h.OnUiPointerEnter(MakeEvent(pointerId, p, delta));
        else h.OnUiPointerExit(MakeEvent(pointerId, p, delta));
      });
    }
  }
  return true;
}

bool UiEvents::PointerUp(int pointerId, Vec2 screen) {
  State& s = S();
  s.lastPosition[pointerId] = screen;
  auto it = s.pointers.find(pointerId);
  if (it == s.pointers.end() || !SameRuntime(s, it)) return false;
  // Copied and erased before any callback, so a handler may reset or start presses without
  // disturbing this release.
  PointerState p = it->second;
  s.pointers.erase(it);
  Vec2 delta = screen - p.position;
  p.position = screen;
  if (!p.onUi) return false;
  Graphic* under = Under(screen).graphic;
  // The plain click needs the very object that was hit, while the widget click below accepts
  // anything within the pressed widget. Pressing a button's label and releasing on its background
  // gives just the widget click.
  bool overHit = under && p.hitObject.Get() == &under->gameObject();
  SendPlain(p, pointerId, delta, "OnPointerUp", [](Component& c, const PointerEventData& e) { c.OnPointerUp(e); });
  if (overHit && !p.dragging)
    SendPlain(p, pointerId, delta, "OnPointerClick", [](Component& c, const PointerEventData& e) { c.OnPointerClick(e); });
  if (p.dragging) {
    Send<UiDragHandler>(p.drag, [&](UiDragHandler& h) { h.OnUiEndDrag(MakeEvent(pointerId, p, delta)); });
    return true;
  }
  bool over = p.press && IsWithin(under, p.pressObject);
  // Up comes before click, so the widget has left its pressed state when its click handlers run.
  Send<UiPointerHandler>(p.press, [&](UiPointerHandler& h) { h.OnUiPointerUp(MakeEvent(pointerId, p, delta)); });
  if (over) Send<UiPointerHandler>(p.press, [&](UiPointerHandler& h) { h.OnUiPointerClick(MakeEvent(pointerId, p, delta)); });
  return true;
}

bool UiEvents::IsPointerOverWidget(Vec2 screen) { return Under(screen).graphic != nullptr; }

bool UiEvents::IsPointerOverWidget(int pointerId) {
  State& s = S();
  auto it = s.lastPosition.find(pointerId);
  return it != s.lastPosition.end() && IsPointerOverWidget(it->second);
}

Graphic* UiEvents::WidgetAt(Vec2 screen) { return Under(screen).graphic; }

Component* UiEvents::Selected() {
  State& s = S();
  // A selection made under another runtime reads as none.
  return s.selectedRuntime == Runtime::Current() ? s.selected.Get() : nullptr;
}

void UiEvents::SetSelected(Component* c) {
  State& s = S();
  Component* old = Selected();
  if (old == c) return;
  // Stored before the callbacks: the old widget then sees that it is no longer selected and leaves
  // the new selection alone.
  s.selected = Ref<Component>(c);
  s.selectedRuntime = Runtime::Current();
  if (auto* h = dynamic_cast<UiSelectHandler*>(old)) Guard("ui deselect", [&] { h->OnUiDeselect(); });
  if (auto* h = dynamic_cast<UiSelectHandler*>(c)) Guard("ui select", [&] { h->OnUiSelect(); });
}

namespace {
// The input layer's view of the UI: every pointer that goes down on a widget stays with the UI.
class PointerRouter : public PointerUi {
 public:
  bool IsPointerOver(Vec2 screen) const override { return UiEvents::IsPointerOverWidget(screen); }
  void OnPointer(PointerPhase phase, const PointerEventData& e) override {
    // Phases other than Down and Move all end the press.
    if (phase == PointerPhase::Down) UiEvents::PointerDown(e.pointerId, e.position);
    else if (phase == PointerPhase::Move) UiEvents::PointerMove(e.pointerId, e.position);
    else UiEvents::PointerUp(e.pointerId, e.position);
  }
};
}  // namespace

void UiEvents::InstallInto(Runtime& runtime) {
  // Static because the input layer keeps its address; it holds no state, so one router serves
  // every runtime.
  static PointerRouter router;
  InputSystem& input = InputSystem::Of(runtime);
  if (input.GetPointerUi() != &router) input.SetPointerUi(&router);
}

void UiEvents::Reset() {
  State& s = S();
  // Presses and focus are dropped without release or deselect callbacks.
  s.pointers.clear();
  s.lastPosition.clear();
  s.selected = {};
}

}  // namespace engine::ui
