#pragma once
// How objects that are not actors (stones, space boxes) follow the space
// doors and break holes: drawn toward an open door's target, toward the
// first open hole's target, drifting on into a hole they plugged.
#include <vector>

#include "engine/scene/handle.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
class Transform;
}  // namespace engine

namespace game {

class BreakHoleItem;

struct HolePull {
  static constexpr float kSpeed = 3;

  // The state the pull works on: the owner's own fields.
  bool& isMoveTarget;
  engine::ObjRef& target;
  std::vector<engine::Ref<BreakHoleItem>>& lstBreakHole;
  int& countBreakHole;
  engine::Rigidbody2D* body;

  void DoorChanged(bool isOpen, engine::Transform* door);
  // A hole opened.
  void HoleOpened(BreakHoleItem* hole);
  // A hole closed. `isDone` (a stone that plugged a hole, a spent box): the
  // object drifts on into the hole with `ownCollider` off; returns true then,
  // and the caller stops listening to the holes.
  bool HoleClosed(BreakHoleItem* hole, bool isDone, engine::Collider2D* ownCollider);
  // One step of the move; call from Update, or from FixedUpdate when the body carries it.
  void Step(engine::Transform& t, float dt);
  // Whether the fixed step (true) or the frame (false) moves the object.
  bool ByBody() const;

 private:
  void SetGravity(float scale);
  void Stop();
};

}  // namespace game
