#pragma once
// The gameplay camera: an instant jump to a position, a glide toward a target
// (stopping there or following it), an optional horizontal follow of the
// hero, and tweened zooms of the orthographic camera on the same object.
// The camera's z is always -10.
#include "engine/base/math.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/handle.h"
#include "engine/scene/transform.h"
#include "game/foundation/singleton.h"

namespace game {

class GameCamera : public Singleton<GameCamera> {
  PINFOLD_TYPE(GameCamera)
 public:
  static constexpr float kZ = -10;

  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    Singleton<GameCamera>::Describe(f);
    f.Field("isMovePlayer", &GameCamera::isMovePlayer);
    f.Field("speedMovePlayer", &GameCamera::speedMovePlayer);
  }

  // --- scene data
  bool isMovePlayer = false;
  float speedMovePlayer = 5;

  // --- run-time state
  bool isMoveTarget = false;
  engine::ObjRef playerTransform;  // the hero, found lazily
  engine::ObjRef targetTransform;
  float speedMoveTarget = 0;
  bool isStopAtEnd = false;
  engine::Ref<engine::Camera> cameraMain;  // the camera on this object, taken when created

  // --- lifecycle
  void Awake() override;
  void LateUpdate() override;

  // --- operations
  virtual void SetMoveTarget(engine::Transform* _target, float _speed, bool _isStopAtEnd);
  // Jumps to the target's x and y; a running glide goes on.
  virtual void SetPosition(engine::Transform* _target);
  // Tweens the orthographic size to `_value` over `_duration` s after `_timeDelay` s.
  virtual void Zoom(float _value, float _duration, float _timeDelay);
  // Rasterises the art the level shows at the opening glide's two ends (here at `startSize`,
  // then at `end` with `endSize`) before its first frame is shown; the camera is left as it was.
  void PrepareArt(float startSize, engine::Transform* end, float endSize);

 private:
  void FollowPlayer(float dt);
  void Glide(float dt);
};

// A simpler follow camera kept inside a rectangle: it follows the object
// tagged "Player" with a dead zone and a rate per axis.
class CameraController : public engine::Component {
  PINFOLD_TYPE(CameraController)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("margin", &CameraController::margin);
    f.Field("smoothing", &CameraController::smoothing);
    f.Field("bounds", &CameraController::bounds);
  }

  // --- scene data
  engine::Vec2 margin{1, 1};
  engine::Vec2 smoothing{1, 1};
  engine::ObjRef bounds;  // an object with a BoxCollider2D whose box limits the view

  // --- run-time state
  bool isFollowing = false;
  engine::Vec3 min;
  engine::Vec3 max;
  engine::ObjRef player;

  void Start() override;
  void LateUpdate() override;

  bool IsFollowing() const { return isFollowing; }
  void SetIsFollowing(bool on) { isFollowing = on; }

 private:
  engine::SceneObject* FindPlayer();
  bool hasBounds = false;
};

}  // namespace game
