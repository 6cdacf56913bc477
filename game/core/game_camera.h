#pragma once
// The gameplay camera: the level's start position and zoom, the travel to the
// level's target and the zoom-out of the intro.
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/transform.h"
#include "game/foundation/singleton.h"

namespace game {

class GameCamera : public Singleton<GameCamera> {
  PINFOLD_TYPE(GameCamera)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    Singleton<GameCamera>::Describe(f);
  }

  // run-time state
  engine::Transform* moveTarget = nullptr;
  float speedMoveTarget = 0;
  bool isMoveTarget = false;
  float size = 5;

  void SetPosition(engine::Transform* _target);
  void SetMoveTarget(engine::Transform* _target, float _speed, bool _isMove);
  void Zoom(float _size, float _time, float _delay);

  void LateUpdate() override;
};

}  // namespace game
