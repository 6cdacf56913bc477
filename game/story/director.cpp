/*
 * Walks a figure along its own right axis: StartMove fixes speed, direction and facing, and Update
 * moves it each frame until StopMove clears isMove.
 */
#include "game/story/director.h"

#include <cmath>

#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"

namespace game {

void Director::StartMove(float _speed, bool isRight) {
  speed = _speed;
  engine::Transform& t = transform();
  // The sign is dropped first so repeated calls do not flip the figure back: a scale of -2 becomes
  // -2 going right and 2 going left.
  float sx = std::fabs(t.localScale.x);
  if (isRight) {
    direction = t.Right();
    t.localScale.x = -sx;
  } else {
    direction = t.Right() * -1.f;
    t.localScale.x = sx;
  }
  isMove = true;
}

void Director::Update() {
  if (!isMove) return;
  float dt = static_cast<float>(engine::Runtime::Current()->clock.deltaTime);
  engine::Vec2 step = direction * (speed * dt);
  transform().SetPosition(transform().Position() + engine::Vec3{step, 0});
}

PINFOLD_COMPONENT(DirectorAnimation);
PINFOLD_COMPONENT(Director);

}  // namespace game
