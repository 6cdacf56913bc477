#pragma once
// What a pointer callback receives. Positions are in screen pixels and in
// world units; `press*` are where the pointer went down.
#include "engine/base/math.h"
#include "engine/scene/handle.h"

namespace engine {

class Collider2D;

enum class PointerPhase { Down, Move, Up };

struct PointerEventData {
  int pointerId = 0;
  Vec2 position;          // screen
  Vec2 worldPosition;
  Vec2 delta;             // screen, since the previous event of this pointer
  Vec2 pressPosition;     // screen
  Vec2 pressWorldPosition;
  double pressTime = 0;   // game time of the press
  bool dragging = false;  // moved since the press
  // The press landed on the user interface; decided once, where the press
  // landed, and kept by every later event of the same touch.
  bool overUi = false;
  ObjRef pointerPress;    // the object the pointer went down on (absent over UI or nothing)
  Collider2D* collider = nullptr;  // the collider that holds the pointer, or nullptr
};

}  // namespace engine
