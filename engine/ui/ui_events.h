#pragma once
// Routes the pointer stream to the UI: a press goes to the widget under it
// (topmost canvas first), a move past a small threshold turns into a drag
// of the scroll view above it, a release over the pressed widget clicks.
// The input layer asks here first; what the UI takes never reaches the
// colliders, and "is the pointer over a widget" answers from the same test.
#include <string>

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace engine {
class Runtime;
}

namespace engine::ui {

class Canvas;
class Graphic;

struct UiPointerEvent {
  int pointerId = -1;
  Vec2 position;       // screen pixels, origin bottom-left
  Vec2 pressPosition;  // where the press began
  Vec2 delta;          // screen pixels since the previous sample of this pointer
  Canvas* canvas = nullptr;  // of the widget pressed
  float canvasScale = 1;     // screen pixels per canvas unit of that canvas
};

// Widgets that react to a press on themselves or their children.
class UiPointerHandler {
 public:
  virtual ~UiPointerHandler() = default;
  virtual void OnUiPointerDown(const UiPointerEvent& e) {}
  virtual void OnUiPointerUp(const UiPointerEvent& e) {}
  virtual void OnUiPointerClick(const UiPointerEvent& e) {}
  // The pressing pointer left or came back over the widget.
  virtual void OnUiPointerExit(const UiPointerEvent& e) {}
  virtual void OnUiPointerEnter(const UiPointerEvent& e) {}
};

// Widgets that are dragged (scroll views).
class UiDragHandler {
 public:
  virtual ~UiDragHandler() = default;
  virtual void OnUiBeginDrag(const UiPointerEvent& e) {}
  virtual void OnUiDrag(const UiPointerEvent& e) {}
  virtual void OnUiEndDrag(const UiPointerEvent& e) {}
};

// Widgets that keep focus after a press (text inputs) until something else is pressed.
class UiSelectHandler {
 public:
  virtual ~UiSelectHandler() = default;
  virtual void OnUiSelect() {}
  virtual void OnUiDeselect() {}
};

class UiEvents {
 public:
  // Screen pixels a press must travel before it becomes a drag.
  static constexpr float kDragThreshold = 12;

  // Each returns whether the UI took the sample: a press on a widget, or any
  // sample of a pointer whose press began on one.
  static bool PointerDown(int pointerId, Vec2 screen);
  static bool PointerMove(int pointerId, Vec2 screen);
  static bool PointerUp(int pointerId, Vec2 screen);

  // Whether a widget that catches the pointer is under the screen point.
  static bool IsPointerOverWidget(Vec2 screen);
  // The same at the last known position of a pointer (-1 the mouse).
  static bool IsPointerOverWidget(int pointerId = -1);
  // The graphic a press at the point would reach; nullptr over the world.
  static Graphic* WidgetAt(Vec2 screen);

  // The focused widget (a text input), if any.
  static Component* Selected();
  static void SetSelected(Component* c);

  // Forgets every pointer (a scene change, a test).
  static void Reset();
  // Makes the runtime's input layer ask the UI first (done by every canvas when enabled).
  static void InstallInto(Runtime& runtime);
};

}  // namespace engine::ui
