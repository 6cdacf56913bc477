/*
 * Steers a stone toward doors and break holes and deals its crushing hits. Hole events, and door
 * events when isHearDoorSpace is set, go through a HolePull built from the stone's pull fields,
 * and one of the two update methods then steps it. Collisions take a separate path that finds a
 * damage component and, for the hero, tests the height first. Awake fills in the body and collider
 * that these paths use.
 */
#include "game/items/stone_item.h"

#include "engine/base/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/contact.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "game/items/break_hole_item.h"
#include "game/items/can_take_damage.h"
#include "game/items/door_space_item.h"
#include "game/items/hole_pull.h"
#include "game/items/target_pull.h"

namespace game {

HolePull StoneItem::Pull() { return HolePull{isMoveTarget, target, lstBreakHole, countBreakHole, myRig2D.Get()}; }

void StoneItem::Awake() {
  myRig2D = GetComponent<engine::Rigidbody2D>();
  if (!stoneCollider) stoneCollider = GetComponent<engine::Collider2D>();
}

void StoneItem::Start() {
  holeHandler_ = BreakHoleItem::OnChangedState.Add(
      this, [this](bool isBreak, BreakHoleItem* hole) { OnHoleChanged(isBreak, hole); });
  if (isHearDoorSpace)
    DoorSpaceItem::OnChangedState.Add(this, [this](bool isOpen, engine::Transform* door) { OnDoorChanged(isOpen, door); });
}

void StoneItem::Update() {
  HolePull p = Pull();
  // FixedUpdate tests the reverse, so a pull follows either the frame or the physics step.
  if (!p.ByBody()) p.Step(transform(), TargetPull::DeltaTime());
}

void StoneItem::FixedUpdate() {
  HolePull p = Pull();
  if (p.ByBody()) p.Step(transform(), TargetPull::DeltaTime());
}

void StoneItem::OnDoorChanged(bool isOpen, engine::Transform* door) { Pull().DoorChanged(isOpen, door); }

void StoneItem::OnHoleChanged(bool isBreak, BreakHoleItem* hole) {
  if (!hole) return;
  HolePull p = Pull();
  if (isBreak) {
    p.HoleOpened(hole);
    return;
  }
  // A true result ends the stone's interest in holes: later openings no longer reach it.
  if (p.HoleClosed(hole, isBecomeBreaker, stoneCollider.Get())) {
    BreakHoleItem::OnChangedState.Remove(holeHandler_);
    holeHandler_ = 0;
  }
}

void StoneItem::OnCollisionEnter2D(const engine::Collision2D& collision) {
  engine::SceneObject* o = collision.gameObject;
  if (!o || !InLayerMask(canTakeDamageLayerMask, o)) return;
  CanTakeDamage* victim = FindCanTakeDamage(o);
  if (!victim) return;
  if (o->tag == "Player") {
    float y = transform().Position().y;
    float heroY = o->transform.Position().y;
    // The head line wins when both flags are set; with neither, any touch hits. With offsetHead
    // 0.5 and the hero at y 1, a stone at 1.5 does nothing and one at 1.6 hits.
    if (isAttackHead) {
      if (!(y > heroY + offsetHead)) return;
    } else if (isAttackBody) {
      if (!(y > heroY + offsetBody)) return;
    }
  } else {
    engine::Log::Info("HIT ENEMY");
  }
  victim->TakeDamage(DeadType::Stone, &gameObject(), takeDamageClip);
}

void StoneItem::OnBecomeBreaker() { isBecomeBreaker = true; }

void StoneItem::DoorSpaceDead() {
  if (isDead) return;
  isDead = true;
  OnStoneDead.Fire();
  if (!isHearDoorSpace) return;
  // The tween may outlast the stone, so the callback holds a Ref and does nothing once the stone
  // is gone.
  engine::Ref<StoneItem> self(this);
  engine::Tweens::Scale(transform(), 0.f, 0.25f)->SetEase(engine::Ease::Linear)->OnComplete([self] {
    if (StoneItem* s = self.Get())
      if (engine::Collider2D* c = s->stoneCollider.Get()) c->SetEnabled(false);
  });
}

PINFOLD_COMPONENT(StoneItem);

}  // namespace game
