/*
 * Runs a level weapon through pickup, falling hits, destruction and the pull of doors and holes.
 * Door and hole events only set the gravity scale, target and isMoveTarget; StepPull later does
 * the moving from whichever update suits the body. Pickup and damage both raise isDead, which
 * blocks further contacts, hits and door events. Start must run first, as it finds the body and
 * subscribes to both hooks.
 */
#include "game/items/weapons/weapon_item.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/contact.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "game/actors/player.h"
#include "game/items/break_hole_item.h"
#include "game/items/door_space_item.h"
#include "game/items/hero_lookup.h"
#include "game/items/item_flight.h"
#include "game/items/target_pull.h"

namespace game {

namespace Log = engine::Log;

// --- first update, every frame ---------------------------------------------------------

void WeaponItem::Start() {
  rig2D = GetComponent<engine::Rigidbody2D>();
  if (!rig2D) Log::Warn("WeaponItem '" + name() + "': no Rigidbody2D, doors and holes cannot pull it");
  doorHandler_ = DoorSpaceItem::OnChangedState.Add(
      this, [this](bool isOpen, engine::Transform* door) { OnDoorChangeState(isOpen, door); });
  holeHandler_ = BreakHoleItem::OnChangedState.Add(
      this, [this](bool isBreak, BreakHoleItem* hole) { OnBreakItemChange(isBreak, hole); });
}

void WeaponItem::Update() {
  // FixedUpdate tests the reverse, so the pull is stepped from one of the two. A velocity set on
  // the body belongs to the physics step.
  if (!TargetPull::ByBody(rig2D.Get())) StepPull();
}

void WeaponItem::FixedUpdate() {
  if (TargetPull::ByBody(rig2D.Get())) StepPull();
}

void WeaponItem::StepPull() {
  if (!isMoveTarget) return;
  engine::SceneObject* goal = target.Get();
  // the target went away: nothing pulls any more
  if (!goal) {
    isMoveTarget = false;
    TargetPull::Halt(rig2D.Get());
    return;
  }
  // At speed 2 and a step of 0.02 s the weapon covers at most 0.04 units. On arrival target is
  // kept, because OnBreakItemChange measures the distance to it when a hole closes, and a gravity
  // scale of 0 set by the opening stays in force.
  if (TargetPull::Step(transform(), rig2D.Get(), PlanePosition(goal->transform), kPullSpeed, TargetPull::DeltaTime())) {
    isMoveTarget = false;
    TargetPull::Halt(rig2D.Get());
  }
}

// --- contacts ------------------------------------------------------------------------------

void WeaponItem::OnTriggerEnter2D(engine::Collider2D* other) {
  if (isDead || isOnCollider || !other || other->gameObject().tag != playerTag) return;
  isOnCollider = true;
  isDead = true;
  // The tag alone decides the pickup; the weapon is used up whether or not a Player component is
  // found.
  if (Player* hero = other->gameObject().GetComponent<Player>()) hero->OnWeapon(type);
  engine::Runtime::Current()->Destroy(&gameObject());
}

void WeaponItem::OnCollisionEnter2D(const engine::Collision2D& collision) {
  engine::SceneObject* o = collision.gameObject;
  if (isDead || !InLayerMask(attackLayerMask, o)) return;
  if (std::find(lstNotAttackTag.begin(), lstNotAttackTag.end(), o->tag) != lstNotAttackTag.end()) return;
  if (CanTakeDamage* victim = FindCanTakeDamage(o)) victim->TakeDamage(DeadType::Weapon, &gameObject(), {});
}

// --- hits ------------------------------------------------------------------------------------

void WeaponItem::TakeDamage(DeadType _deadType, engine::SceneObject*, const engine::AudioClip&) {
  if (isDead || _deadType == DeadType::Tiger) return;
  engine::Runtime* rt = engine::Runtime::Current();
  // Raised before the hero is hurt, so a further hit arriving during that call stops at the guard
  // above.
  isDead = true;
  if (_deadType == DeadType::Fire) {
    if (!objEffectDestroyFire.empty())
      rt->Instantiate(objEffectDestroyFire, engine::Vec3{PlanePosition(transform()) + offsetDestroyFire, 0}, 0);
    if (CanTakeDamage* hero = CurrentHeroDamage()) hero->TakeDamage(DeadType::Item, &gameObject(), {});
  } else {
    Log::Info("NORMAL DEAD");
  }
  rt->Destroy(&gameObject());
}

// --- doors and holes ---------------------------------------------------------------------------

void WeaponItem::SetGravityScale(float scale) {
  // Without a body this does nothing, so the door and hole handlers need no check of their own.
  if (engine::Rigidbody2D* rb = rig2D.Get()) rb->gravityScale = scale;
}

void WeaponItem::OnDoorChangeState(bool _isOpen, engine::Transform* _targetDoor) {
  if (isDead) return;
  if (_isOpen) {
    SetGravityScale(0);
    // An open door takes over the aim even from a hole already pulling. If no door is passed,
    // target is empty and the next StepPull ends the move.
    target = _targetDoor ? &_targetDoor->Owner() : nullptr;
    isMoveTarget = true;
  } else {
    SetGravityScale(1);
    isMoveTarget = false;
    TargetPull::Halt(rig2D.Get());
  }
}

void WeaponItem::StopListeningHoles() {
  BreakHoleItem::OnChangedState.Remove(holeHandler_);
  holeHandler_ = 0;
}

void WeaponItem::OnBreakItemChange(bool _isBreak, BreakHoleItem* _item) {
  if (!_item) return;
  if (_isBreak) {
    lstBreakHole.push_back(engine::Ref<BreakHoleItem>(_item));
    SetGravityScale(0);
    // a weapon at rest takes the new hole; one already drawn keeps its aim
    if (!target || !isMoveTarget) target = _item->target;
    isMoveTarget = true;
    countBreakHole += 1;
    return;
  }
  // a hole that never pulled this weapon changes nothing
  bool known = std::any_of(lstBreakHole.begin(), lstBreakHole.end(), [_item](const auto& r) { return r.Get() == _item; });
  // _item is not null here, so entries whose hole is gone cannot match it.
  if (!known) return;
  countBreakHole -= 1;
  std::erase_if(lstBreakHole, [_item](const auto& r) { return !r.Get() || r.Get() == _item; });
  engine::SceneObject* goal = target.Get();
  // The 0.1 margin is wider than the arrival distances in TargetPull (0.001, or 0.01 under
  // gravity), so a weapon that has arrived counts as in the hole. It returns before gravity is
  // restored, and door events still reach it.
  if (goal && (PlanePosition(goal->transform) - PlanePosition(transform())).Length() < 0.1f) {
    // it has reached the hole: it stays in it
    StopListeningHoles();
    return;
  }
  // No hole is left to pull, so the weapon drops its speed and falls again.
  if (countBreakHole == 0) {
    isMoveTarget = false;
    TargetPull::Halt(rig2D.Get());
    SetGravityScale(1);
    return;
  }
  // The oldest hole still open becomes the aim. If A opens and then B, the weapon heads for A;
  // when A closes far from it, the count falls from 2 to 1, the list holds B alone, and the aim
  // moves to B.
  if (!lstBreakHole.empty())
    if (BreakHoleItem* first = lstBreakHole.front().Get()) target = first->target;
}

PINFOLD_COMPONENT(WeaponItem);

}  // namespace game
