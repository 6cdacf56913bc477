/*
 * Opens a level's goal window in one of two ways chosen by `type`: a routine slides the object to
 * targetPosition frame by frame, or the closed picture is swapped for the open one and the
 * collider switched off.
 */
#include "game/core/game_window.h"

#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"

namespace game {

void GameWindow::Awake() { myCollider = GetComponent<engine::BoxCollider2D>(); }

void GameWindow::OpenWindow() {
  switch (type) {
    case WindowType::PullUp:
      isOpened = true;
      StartRoutine(IEPullUp());
      break;
    case WindowType::DragOut:
      isOpened = true;
      if (engine::BoxCollider2D* c = myCollider.Get()) c->SetEnabled(false);
      if (auto* o = objClose.Get()) o->SetActive(false);
      if (auto* o = objOpen.Get()) o->SetActive(true);
      break;
    default:
      break;
  }
}

// A linear slide in world space over `duration` seconds of game time.
engine::Routine GameWindow::IEPullUp() {
  engine::Vec3 from = transform().Position();
  float t = 0;
  while (t < duration) {
    co_await engine::NextFrame{};
    t += static_cast<float>(engine::Runtime::Current()->clock.deltaTime);
    // Capped so a long last frame cannot overshoot: t 1.1 over duration 1 gives 1.
    float k = duration > 0 ? std::min(1.0f, t / duration) : 1.0f;
    transform().SetPosition(engine::Vec3::Lerp(from, targetPosition, k));
  }
  transform().SetPosition(targetPosition);
}

PINFOLD_COMPONENT(GameWindow);

}  // namespace game
