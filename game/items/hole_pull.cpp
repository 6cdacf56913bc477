/*
 * Steers an object through state its owner lends by reference: door and hole events choose the
 * target and raise isMoveTarget, and Step then moves the object until it arrives or the target is
 * gone. Stop leaves gravity alone, so each caller decides whether the object falls afterwards.
 */
#include "game/items/hole_pull.h"

#include <algorithm>

#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/scene_object.h"
#include "game/items/break_hole_item.h"
#include "game/items/target_pull.h"

namespace game {

bool HolePull::ByBody() const { return TargetPull::ByBody(body); }

void HolePull::SetGravity(float scale) {
  if (body) body->gravityScale = scale;
}

void HolePull::Stop() {
  isMoveTarget = false;
  TargetPull::Halt(body);
}

void HolePull::DoorChanged(bool isOpen, engine::Transform* door) {
  if (isOpen) {
    SetGravity(0);
    // Without a door the target is empty, and the next Step ends the pull.
    target = door ? &door->Owner() : nullptr;
    isMoveTarget = true;
  } else {
    SetGravity(1);
    Stop();
  }
}

void HolePull::HoleOpened(BreakHoleItem* hole) {
  lstBreakHole.push_back(engine::Ref<BreakHoleItem>(hole));
  SetGravity(0);
  // an object at rest takes the new hole; one already drawn keeps its aim
  if (!target || !isMoveTarget) target = hole->target;
  isMoveTarget = true;
  countBreakHole += 1;
}

// With holes A and B opened in that order from rest, the count is 2 and the aim is A. Closing A
// leaves 1 and aims at B; closing B leaves 0 and stops the pull.
bool HolePull::HoleClosed(BreakHoleItem* hole, bool isDone, engine::Collider2D* ownCollider) {
  bool known = std::any_of(lstBreakHole.begin(), lstBreakHole.end(), [hole](const auto& r) { return r.Get() == hole; });
  if (known) countBreakHole -= 1;
  std::erase_if(lstBreakHole, [hole](const auto& r) { return !r.Get() || r.Get() == hole; });
  // Handled before the known test, so a finished object drifts on even into a hole it never
  // listed.
  if (isDone) {
    if (ownCollider) ownCollider->SetEnabled(false);
    if (!(target == hole->target)) target = hole->target;
    isMoveTarget = true;
    return true;
  }
  if (!known) return false;
  if (countBreakHole == 0) {
    // gravity stays off: the object stays where it is
    Stop();
  } else if (!lstBreakHole.empty()) {
    if (BreakHoleItem* first = lstBreakHole.front().Get()) target = first->target;
  }
  return false;
}

void HolePull::Step(engine::Transform& t, float dt) {
  if (!isMoveTarget) return;
  engine::SceneObject* goal = target.Get();
  if (!goal) {
    Stop();
    return;
  }
  engine::Vec3 g = goal->transform.Position();
  if (TargetPull::Step(t, body, engine::Vec2{g.x, g.y}, kSpeed, dt)) Stop();
}

}  // namespace game
