/*
 * Turns key presses into synthetic pointer events, so a keyboard pull takes the same input path as
 * a touch. Tab moves `focused` along the sorted pins, and the pull keys start a routine that plays
 * a press over several frames. LateUpdate reads `focused` afresh each time and makes the ring
 * follow it. CanPull gates choosing a pin, pulling it and showing the ring, so a pin that stops
 * being pullable loses its ring without extra bookkeeping.
 */
#include "game/core/pin_keys.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input_system.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "game/core/game_controller.h"
#include "game/core/key_base.h"

namespace game {

void PinKeys::Awake() {
  engine::InputSystem::Of(*engine::Runtime::Current()).keyDown.Add(this, [this](const std::string& key) { OnKey(key); });
}

void PinKeys::OnKey(const std::string& key) {
  // The handler is added in Awake, not on enable, so a disabled component has to ignore keys here.
  if (!IsActiveAndEnabled()) return;
  if (key == "Tab") Focus(1);
  else if (key == "Shift+Tab") Focus(-1);
  else if (key == "Return" || key == "Space" || key == "Keypad Enter") Pull();
}

std::vector<KeyBase*> PinKeys::Pins() {
  std::vector<KeyBase*> pins = engine::Runtime::Current()->FindObjectsOfType<KeyBase>();
  // rows a quarter of a unit high, so pins side by side read left to right
  auto row = [](const KeyBase* k) { return std::lround(k->HandlePoint().y * 4); };
  // Heights 1.05 and 1.10 both round to row 4, so x decides between them; the higher row comes
  // first.
  std::stable_sort(pins.begin(), pins.end(), [&](const KeyBase* a, const KeyBase* b) {
    if (row(a) != row(b)) return row(a) > row(b);
    return a->HandlePoint().x < b->HandlePoint().x;
  });
  return pins;
}

bool PinKeys::CanPull(const KeyBase& pin) {
  // For a Move pin isDone is not consulted, so it can be pulled again once at rest, until the
  // level is won.
  if (pin.type == KeyType::Move) return !pin.isMoving && !pin.isLevelWon;
  return !pin.isDone && !pin.isMove && !pin.isAuto;
}

void PinKeys::Focus(int step) {
  std::vector<KeyBase*> pins = Pins();
  int n = static_cast<int>(pins.size());
  int at = -1;
  for (int i = 0; i < n; ++i)
    if (pins[static_cast<size_t>(i)] == focused.Get()) at = i;
  // Starting just outside the list makes the first step land on index 0 going forward, or n - 1
  // going back.
  if (at < 0) at = step > 0 ? -1 : n;
  for (int k = 1; k <= n; ++k) {
    // % keeps the sign in C++: from index 0 of 5, step -1 gives -1, and adding n wraps it to 4.
    // The last k returns to the current pin, which keeps the focus if no other can be pulled.
    int i = ((at + step * k) % n + n) % n;
    if (CanPull(*pins[static_cast<size_t>(i)])) {
      focused = engine::Ref<KeyBase>(pins[static_cast<size_t>(i)]);
      return;
    }
  }
  focused = {};
}

void PinKeys::Pull() {
  KeyBase* pin = focused.Get();
  // With no usable pin in focus, this press only picks one; the next press pulls it.
  if (!pin || !CanPull(*pin)) {
    Focus(1);
    return;
  }
  // Two overlapping pulls would mix their events on the one kPointer.
  if (pulling_) return;
  StartRoutine(IEPull(engine::Ref<KeyBase>(pin)));
}

// A finger on the handle: a tap, or for a dragged pin a slide out well past its release distance.
engine::Routine PinKeys::IEPull(engine::Ref<KeyBase> target) {
  KeyBase* pin = target.Get();
  if (!pin) co_return;
  pulling_ = true;
  engine::InputSystem& input = engine::InputSystem::Of(*engine::Runtime::Current());
  engine::Vec2 from = pin->HandlePoint();
  input.PushWorld(engine::PointerPhase::Down, from, kPointer);
  co_await engine::NextFrame{};
  engine::Vec2 to = from;
  if (pin->type == KeyType::Normal && pin->isOnDrag) {
    engine::Vec2 axis = pin->direction.xy();
    // A distance of 2 gives a reach of 2.5; 0.2 is raised to the minimum of 1.
    float reach = std::max(pin->distance + 0.5f, 1.0f);
    constexpr int kSteps = 12;
    for (int i = 1; i <= kSteps; ++i) {
      to = from + axis * (reach * static_cast<float>(i) / kSteps);
      input.PushWorld(engine::PointerPhase::Move, to, kPointer);
      co_await engine::NextFrame{};
    }
  }
  input.PushWorld(engine::PointerPhase::Up, to, kPointer);
  pulling_ = false;
}

void PinKeys::LateUpdate() {
  KeyBase* pin = focused.Get();
  GameController* gc = GameController::Instance();
  bool show = pin && CanPull(*pin) && pin->gameObject().ActiveInHierarchy() && gc &&
              gc->GetGameState() == GameState::Play;
  engine::SceneObject* mark = ring.Get();
  if (show && !mark) {
    mark = engine::Runtime::Current()->Instantiate(focusTemplate, {});
    if (!mark) {
      // Dropping the focus keeps a failed Instantiate from being retried every frame.
      focused = {};
      return;
    }
    ring = mark;
  }
  if (!mark) return;
  if (mark->ActiveSelf() != show) mark->SetActive(show);
  if (show) {
    engine::Vec2 at = pin->HandlePoint();
    mark->transform.SetPosition({at.x, at.y, pin->transform().Position().z - 0.1f});
  }
}

PINFOLD_COMPONENT(PinKeys);

}  // namespace game
