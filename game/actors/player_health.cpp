/*
 * Turns an accepted hit straight into one of the hero's deaths, with no health count in between,
 * and deals Player damage to what the hero collides with. TakeDamage relies on the Player found in
 * Awake; the collision path needs only the layer mask and a damageable target.
 */
#include "game/actors/player_health.h"

#include "engine/base/log.h"
#include "engine/physics/contact.h"
#include "engine/scene/registry.h"
#include "game/actors/player.h"
#include "game/core/game_controller.h"

namespace game {

void PlayerHealth::Awake() { player = GetComponent<Player>(); }

void PlayerHealth::TakeDamage(DeadType _deadType, engine::SceneObject* _Instigator, const engine::AudioClip&) {
  Player* p = player.Get();
  // With no controller the lose test is skipped and the hero can still be hurt.
  GameController* gc = GameController::Instance();
  // a hero shrinking into a space door has taken its one final hit
  if (!p || (gc && gc->IsLose()) || p->IsDead() || p->IsSwallowed()) return;
  engine::Log::Info("===================> Instigator: {}", _Instigator ? _Instigator->name : std::string());
  switch (_deadType) {
    case DeadType::Fire:
    case DeadType::MineTrap: p->FireDead(); break;
    case DeadType::Item: p->ItemDead(); break;
    case DeadType::Zombie: p->ZombileDead(); break;
    case DeadType::ToxicSmoke: p->ToxicSmokeDead(); break;
    case DeadType::WaterElectric:
    case DeadType::ShockWave: p->ShockWaveDead(); break;
    case DeadType::GirlDead: p->GirlDead(); break;
    case DeadType::DoorSpace: p->DoorSpaceDead(); break;
    // Causes without a case of their own land here, such as DeadType::Arrow from an arrow or
    // DeadType::Trap from an AnimalTrap.
    default: p->NormalDead(); break;
  }
}

void PlayerHealth::OnCollisionEnter2D(const engine::Collision2D& collision) {
  engine::SceneObject* other = collision.gameObject;
  if (!InLayerMask(attackLayerMask, other)) return;
  if (CanTakeDamage* target = FindCanTakeDamage(other)) target->TakeDamage(DeadType::Player, &gameObject(), {});
}

PINFOLD_COMPONENT(PlayerHealth);

}  // namespace game
