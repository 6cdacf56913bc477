#include "game/core/game_camera.h"

#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"

namespace game {

void GameCamera::SetPosition(engine::Transform* _target) {
  if (!_target) return;
  engine::Vec3 p = _target->Position();
  transform().SetPosition(engine::Vec3{p.x, p.y, transform().Position().z});
}

void GameCamera::SetMoveTarget(engine::Transform* _target, float _speed, bool _isMove) {
  moveTarget = _target;
  speedMoveTarget = _speed;
  isMoveTarget = _isMove && _target;
}

void GameCamera::Zoom(float _size, float _time, float _delay) { size = _size; }

void GameCamera::LateUpdate() {
  if (!isMoveTarget || !moveTarget) return;
  engine::Vec3 p = transform().Position();
  engine::Vec3 t = moveTarget->Position();
  float step = speedMoveTarget * static_cast<float>(engine::Runtime::Current()->clock.deltaTime);
  engine::Vec2 to = engine::MoveTowards(engine::Vec2{p.x, p.y}, engine::Vec2{t.x, t.y}, step);
  transform().SetPosition(engine::Vec3{to.x, to.y, p.z});
}

PINFOLD_COMPONENT(GameCamera);

}  // namespace game
