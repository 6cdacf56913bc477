#pragma once
// A space door: a portal that, while open, draws actors and objects toward
// its target and swallows whatever reaches it. The floor buttons open and
// close every door together; each door announces its state to the listeners.
#include <string>

#include "engine/physics/layers.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/handle.h"
#include "engine/scene/hook.h"

namespace engine {
class Collider2D;
class SkeletonAnimation;
class Transform;
struct Collision2D;
}  // namespace engine

namespace game {

class DoorSpaceItem : public engine::Component {
  PINFOLD_TYPE(DoorSpaceItem)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("isOpen", &DoorSpaceItem::isOpen);
    f.Field("iD", &DoorSpaceItem::iD);
    f.Field("isActiveOnStart", &DoorSpaceItem::isActiveOnStart);
    f.Field("myAnim", &DoorSpaceItem::myAnim);
    f.Field("doorCollider", &DoorSpaceItem::doorCollider);
    f.Field("effWind", &DoorSpaceItem::effWind);
    f.Field("target", &DoorSpaceItem::target);
    f.Field("collisionMask", &DoorSpaceItem::collisionMask);
    f.Field("animOpen", &DoorSpaceItem::animOpen);
    f.Field("animClose", &DoorSpaceItem::animClose);
    f.Field("isColliderPlayer", &DoorSpaceItem::isColliderPlayer);
    f.Method("OnChangeState", &DoorSpaceItem::OnChangeState);
  }

  // Raised by every door whose state is set: the new open state and the door's pull target.
  static inline engine::Hook<bool, engine::Transform*> OnChangedState{"DoorSpaceItem.OnChangedState"};

  // --- scene data
  bool isOpen = false;
  int iD = 0;
  bool isActiveOnStart = false;
  engine::Ref<engine::SkeletonAnimation> myAnim;
  // Enabled exactly while the door is open.
  engine::Ref<engine::Collider2D> doorCollider;
  engine::ObjRef effWind;
  // The point the open door draws toward.
  engine::ObjRef target;
  engine::LayerMask collisionMask;
  // Kept for the level data; the door plays the fixed names "Open" and "Close".
  std::string animOpen, animClose;
  bool isColliderPlayer = false;

  bool IsOpen() const { return isOpen; }
  int ID() const { return iD; }

  // --- lifecycle
  void Awake() override;
  void Start() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  // --- operations
  // The floor buttons' listener; also callable from scene events.
  void OnChangeState(bool _isOpen);

 private:
  engine::Routine IEOpenOnStart();
  void ShowState();
  engine::Transform* TargetTransform() const;
};

}  // namespace game
