#pragma once
// Pointer input: presses, drags and releases, from a window, a test or an
// input file, all through the same queue. In step 1 of the frame every queued
// event is routed: to the user interface first when the pointer is over it
// (the UI toolkit installs a PointerUi), otherwise to the front collider under
// the pointer (smallest z, triggers included), which then holds the pointer
// until it is released: drags and the release go to it wherever the pointer
// is. The collider's object (or, when that object has only physics parts, its
// nearest parent with behaviour) gets OnPointerDown, OnDrag on each move,
// OnPointerUp, and OnPointerClick when the release is over the same collider.
//
// Coordinates: events carry screen positions; the render layer installs the
// camera's conversions (screenToWorld / worldToScreen). Until then screen
// and world coordinates are the same.
//
// Keys of a desktop keyboard arrive the same way, by SDL's names ("Escape",
// "Tab", "Return", "Space", "F12"; "Shift+Tab" while a shift key is held),
// and go to the keyDown listeners after the pointer events of the frame.
#include <deque>
#include <functional>
#include <map>
#include <optional>

#include "engine/input/pointer_event.h"
#include "engine/physics/layers.h"
#include "engine/scene/hook.h"
#include "engine/scene/runtime.h"

namespace engine {

class Collider2D;

// Answered by the UI toolkit. Without one the pointer is never over UI.
class PointerUi {
 public:
  virtual ~PointerUi() = default;
  virtual bool IsPointerOver(Vec2 screen) const = 0;
  // An event of a pointer that went down over the UI (all of its events until release).
  virtual void OnPointer(PointerPhase phase, const PointerEventData& e) {}
};

class InputSystem : public System {
 public:
  explicit InputSystem(Runtime& rt);
  // The runtime's input, installed on first use.
  static InputSystem& Of(Runtime& rt);
  static InputSystem* Current();

  // --- hooks set by other layers
  std::function<Vec2(Vec2 screen)> screenToWorld;
  std::function<Vec2(Vec2 world)> worldToScreen;
  void SetPointerUi(PointerUi* ui) { ui_ = ui; }
  PointerUi* GetPointerUi() const { return ui_; }
  // Layers a pointer can pick.
  LayerMask pickMask = LayerMask::Everything();
  // When set, it decides among the colliders under a pointer at `world`: no
  // score means the collider is looked through; the lowest score wins, the
  // front one on a tie.
  std::function<std::optional<float>(const SceneObject& handler, Vec2 world)> pickScore;
  // The collider a pointer at `world` would capture, or null.
  Collider2D* PickAt(Vec2 world) const;
  // The object that receives the pointer events of a picked collider: its own
  // object, or the nearest parent with behaviour when that one has none.
  static SceneObject* HandlerOf(Collider2D* c);

  Vec2 ScreenToWorld(Vec2 s) const { return screenToWorld ? screenToWorld(s) : s; }
  Vec2 WorldToScreen(Vec2 w) const { return worldToScreen ? worldToScreen(w) : w; }

  // --- feeding events (handled at the next frame's input step)
  void Push(PointerPhase phase, Vec2 screen, int pointerId = 0);
  void PushWorld(PointerPhase phase, Vec2 world, int pointerId = 0) { Push(phase, WorldToScreen(world), pointerId); }

  void PushKey(const std::string& name);
  // Listeners of key presses; each handler is removed by its owner.
  Hook<const std::string&> keyDown{"keyDown"};

  // --- queries for game code
  // Whether the pointer (the last one that moved, or `pointerId`) is over the UI.
  bool IsPointerOverUI(int pointerId = -1) const;
  bool IsPointerDown(int pointerId = 0) const { return pointers_.count(pointerId) > 0; }
  Vec2 PointerPosition(int pointerId = 0) const;

  // --- System
  void Input() override;
  // Events before the input step of the current frame: the frame's sources
  // (an input file player) fill the queue here.
  std::function<void()> beforeInput;

 private:
  struct Queued {
    PointerPhase phase;
    Vec2 screen;
    int pointerId;
  };
  struct Pointer {
    PointerEventData data;
    bool overUi = false;
    Ref<Collider2D> captured;
    ObjRef capturedObject;
  };
  void Handle(const Queued& q);
  void Send(PointerPhase phase, Pointer& p, bool click);

  Runtime& rt_;
  PointerUi* ui_ = nullptr;
  std::deque<Queued> queue_;
  std::deque<std::string> keys_;
  std::map<int, Pointer> pointers_;
  std::map<int, Vec2> lastPosition_;
  int lastPointer_ = 0;
};

}  // namespace engine
