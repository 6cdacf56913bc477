/*
 * Runs a timed attack when an object of attackLayerMask enters the trigger of a living, armed
 * hero. OnTriggerEnter2D filters the contact and starts IEAttack, which looks up the hero again
 * after each wait, since either side may be gone by then.
 */
#include "game/actors/player_attack.h"

#include "engine/base/log.h"
#include "engine/physics/collider2d.h"
#include "engine/scene/registry.h"
#include "game/actors/player.h"
#include "game/actors/player_animation.h"
#include "game/core/game_controller.h"
#include "game/items/can_take_damage.h"

namespace game {

void PlayerAttack::Awake() {
  player = GetComponent<Player>();
  // Lets the component sit on a child object of the hero.
  if (!player) player = gameObject().GetComponentInParent<Player>();
}

bool PlayerAttack::HeroAlive() const {
  Player* p = player.Get();
  return p && !p->IsDead();
}

void PlayerAttack::OnTriggerEnter2D(engine::Collider2D* other) {
  Player* p = player.Get();
  if (!other || !p || p->IsDead() || !p->IsOnWeapon()) return;
  if (!InLayerMask(attackLayerMask, &other->gameObject())) return;
  // Marks the start of the attack; the damage follows half a second later.
  isAttacked = true;
  StartRoutine(IEAttack(engine::ObjRef(&other->gameObject())));
}

engine::Routine PlayerAttack::IEAttack(engine::ObjRef other) {
  engine::Log::Info("VOA DYA CHUA======");
  Player* p = player.Get();
  engine::SceneObject* o = other.Get();
  // Tested before StopMove, so an object that cannot be hurt does not halt the hero.
  if (!p || !FindCanTakeDamage(o)) co_return;
  p->StopMove();
  p->StopMoveTarget();
  p->CheckFaceToEnemy(&o->transform);
  if (PlayerAnimation* anim = p->playerAnimation.Get()) {
    switch (p->GetAttackType()) {
      case AttackType::BaseballBat: anim->PlayBaseballBatAttack(); break;
      case AttackType::Sword: anim->PlaySwordAttack(); break;
      default: anim->PlayDefaultAttack(); break;
    }
  }
  co_await engine::WaitForSeconds{0.5};
  // the target may have died or gone in the meantime
  if (HeroAlive())
    if (CanTakeDamage* target = FindCanTakeDamage(other.Get())) target->TakeDamage(DeadType::Player, &gameObject(), {});
  // Idle and the win check thus come 1.5 seconds after the start (0.5 + 1), and not at all if the
  // hero dies first.
  co_await engine::WaitForSeconds{1};
  if (!HeroAlive()) co_return;
  if (PlayerAnimation* anim = player.Get()->playerAnimation.Get()) anim->PlayIdle();
  GameController::CheckWin.Fire();
}

PINFOLD_COMPONENT(PlayerAttack);

}  // namespace game
