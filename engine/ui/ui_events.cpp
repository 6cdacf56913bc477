#include "engine/ui/ui_events.h"

#include <map>

#include "engine/base/guard.h"
#include "engine/scene/runtime.h"
#include "engine/ui/canvas.h"

namespace engine::ui {
namespace {

struct PointerState {
  bool pressed = false;
  bool onUi = false;       // the press began on a widget
  bool dragging = false;
  bool over = false;       // over the pressed widget
  Vec2 position, pressPosition;
  Ref<Component> press;    // the pointer handler pressed
  Ref<Component> drag;     // the drag handler above it
  SlotId pressObject;
  Canvas* canvas = nullptr;
  float scale = 1;
  Runtime* runtime = nullptr;
};

struct State {
  std::map<int, PointerState> pointers;
  std::map<int, Vec2> lastPosition;
  Ref<Component> selected;
};

State& S() {
  static State s;
  return s;
}

template <class H>
Component* FindUpwards(SceneObject* o) {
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
  for (Canvas* c : Canvas::ActiveCanvases()) {
    Canvas::Hit hit = c->Raycast(screen);
    if (hit.graphic) return {hit.graphic, c};
  }
  return {};
}

bool IsWithin(const Graphic* g, SlotId object) {
  for (const Transform* t = g ? &g->gameObject().transform : nullptr; t; t = t->Parent())
    if (t->Owner().Id() == object) return true;
  return false;
}

UiPointerEvent MakeEvent(int id, const PointerState& p, Vec2 delta) {
  UiPointerEvent e;
  e.pointerId = id;
  e.position = p.position;
  e.pressPosition = p.pressPosition;
  e.delta = delta;
  e.canvas = p.canvas;
  e.canvasScale = p.scale;
  return e;
}

template <class H, class F>
void Send(const Ref<Component>& target, F&& f) {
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
    p.over = true;
  }
  // A press anywhere else takes the focus away.
  if (Component* sel = s.selected.Get(); sel && sel != pressTarget) {
    s.selected = {};
    if (auto* h = dynamic_cast<UiSelectHandler*>(sel)) Guard("ui deselect", [&] { h->OnUiDeselect(); });
  }
  s.pointers[pointerId] = p;
  Send<UiPointerHandler>(p.press, [&](UiPointerHandler& h) { h.OnUiPointerDown(MakeEvent(pointerId, p, {})); });
  return p.onUi;
}

bool UiEvents::PointerMove(int pointerId, Vec2 screen) {
  State& s = S();
  s.lastPosition[pointerId] = screen;
  auto it = s.pointers.find(pointerId);
  if (it == s.pointers.end()) return false;
  PointerState& p = it->second;
  Vec2 delta = screen - p.position;
  p.position = screen;
  if (!p.onUi) return false;
  if (!p.dragging && p.drag && (screen - p.pressPosition).Length() > kDragThreshold) {
    // The scroll view takes the gesture: the pressed widget lets go without a click.
    p.dragging = true;
    Send<UiPointerHandler>(p.press, [&](UiPointerHandler& h) { h.OnUiPointerUp(MakeEvent(pointerId, p, delta)); });
    p.press = {};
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
  if (it == s.pointers.end()) return false;
  PointerState p = it->second;
  s.pointers.erase(it);
  Vec2 delta = screen - p.position;
  p.position = screen;
  if (!p.onUi) return false;
  if (p.dragging) {
    Send<UiDragHandler>(p.drag, [&](UiDragHandler& h) { h.OnUiEndDrag(MakeEvent(pointerId, p, delta)); });
    return true;
  }
  bool over = p.press && IsWithin(Under(screen).graphic, p.pressObject);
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

Component* UiEvents::Selected() { return S().selected.Get(); }

void UiEvents::SetSelected(Component* c) {
  State& s = S();
  Component* old = s.selected.Get();
  if (old == c) return;
  s.selected = Ref<Component>(c);
  if (auto* h = dynamic_cast<UiSelectHandler*>(old)) Guard("ui deselect", [&] { h->OnUiDeselect(); });
  if (auto* h = dynamic_cast<UiSelectHandler*>(c)) Guard("ui select", [&] { h->OnUiSelect(); });
}

void UiEvents::Reset() {
  State& s = S();
  s.pointers.clear();
  s.lastPosition.clear();
  s.selected = {};
}

}  // namespace engine::ui
