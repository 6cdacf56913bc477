#pragma once
#include <array>
// A pin: the one thing the player touches in a level. Normal pins are pulled
// out along their own axis (a tap, or a drag released beyond `distance`) and
// slide until they are `distanceOut` away; an obstacle sends them back to
// rest. Move pins slide between their rest position and a second position on
// each tap. Every finished pull fires CheckWin, FirstPull and PullOut on the
// game controller, in that order.
#include "engine/audio/audio_clip.h"
#include "engine/base/math.h"
#include "engine/physics/layers.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/handle.h"
#include "engine/tween/tween.h"

namespace game {

enum class KeyType : int32_t { Normal = 0, Move = 1 };
PINFOLD_ENUM_NAMES(KeyType, "Normal", "Move");

class KeyBase : public engine::Component {
  PINFOLD_TYPE(KeyBase)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("type", &KeyBase::type);
    f.Field("colliderLayerMask", &KeyBase::colliderLayerMask);
    f.Field("pullClip", &KeyBase::pullClip);
    f.Field("isOnDrag", &KeyBase::isOnDrag);
    f.Field("distance", &KeyBase::distance);
    f.Field("distanceOut", &KeyBase::distanceOut);
    f.Field("speedMoveOut", &KeyBase::speedMoveOut);
    f.Field("speedMoveIn", &KeyBase::speedMoveIn);
    f.Field("collisionClip", &KeyBase::collisionClip);
    f.Field("targetTransform", &KeyBase::targetTransform);
    f.Field("durationMove", &KeyBase::durationMove);
    f.Field("isOriginDoneTrue", &KeyBase::isOriginDoneTrue);
    f.Field("isCollisionKeyMove", &KeyBase::isCollisionKeyMove);
    f.Method("AutoPull", &KeyBase::AutoPull);
  }

  // --- scene data
  KeyType type = KeyType::Normal;
  engine::LayerMask colliderLayerMask;
  engine::AudioClip pullClip;
  bool isOnDrag = false;
  float distance = 0;
  float distanceOut = 10;
  float speedMoveOut = 0;
  float speedMoveIn = 0;
  engine::AudioClip collisionClip;
  engine::ObjRef targetTransform;
  float durationMove = 1;
  bool isOriginDoneTrue = false;
  bool isCollisionKeyMove = false;

  // --- run-time state
  bool isDrag = false;
  bool isPullOut = false;
  bool isDone = false;
  bool isAuto = false;
  bool isMove = false;
  bool isMoveOut = false;
  bool isColliderEnter = false;
  bool isOrigin = false;
  engine::Vec3 screenPoint;
  engine::Vec3 offset;
  engine::Vec3 direction;
  engine::Vec3 originPosition;
  bool isMoving = false;
  engine::Vec3 currentPosition;
  bool isLevelWon = false;
  engine::Vec3 targetPosition;

  // --- lifecycle
  void Start() override;
  void Update() override;
  void OnPointerDown(const engine::PointerEventData& e) override;
  void OnDrag(const engine::PointerEventData& e) override;
  void OnPointerUp(const engine::PointerEventData& e) override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnDestroy() override;

  // --- operations
  bool IsDone() const { return isDone; }
  // Pulls the pin without a touch (hint run, tutorial): a Normal pin slides
  // out whatever its isOnDrag, a Move pin makes one move.
  virtual void AutoPull();
  bool GetIsOriginState() const { return isOrigin; }
  // Where the round handle is drawn, in the world: the end of the pin's grip
  // on the side it is pulled to (its local +x).
  engine::Vec2 HandlePoint() const;
  // The corners of the pin's drawing (bar and handle) in world space, where it is now.
  std::array<engine::Vec2, 4> DrawnCorners() const;
  // Starts a slide: out (pulled) or back to rest.
  void SetMove(bool _isOut);

 protected:
  // The end of a pull or move: the three hooks, in this order.
  void OnPullFinished();

 private:
  bool TouchAllowed(const engine::PointerEventData& touch) const;
  // Lets a touch anywhere on the pin's drawing (its round handle too) grab it.
  void AddGrip();
  void MoveOut(float dt);
  void MoveIn(float dt);
  void TapMove();
  void MoveTo(engine::Vec3 destination);
  void FinishMove();
  // The touch's world point at the pin's depth.
  engine::Vec3 TouchWorld(const engine::PointerEventData& e) const;
  float AxisYAt(float x) const;
  float AxisXAt(float y) const;
  float ClampOutX(float x) const;
  float ClampOutY(float y) const;
  void PlayClip(const engine::AudioClip& clip) const;

  engine::TweenPtr moveTween;
};

}  // namespace game
