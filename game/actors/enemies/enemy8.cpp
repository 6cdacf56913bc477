/*
 * Gives the knight a timed cut: a touch stops it and starts a routine that strikes after half a
 * second and idles half a second later. Death during the raise cancels the idle but not the
 * strike.
 */
#include "game/actors/enemies/enemy8.h"

#include "engine/base/log.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene_object.h"
#include "game/actors/enemies/strike.h"

namespace game {

void Enemy8::OnTriggerCanTakeDamage(engine::Collider2D* _collider, CanTakeDamage*) {
  // A null collider is logged with an empty name.
  engine::Log::Info("=================> Collider: " + (_collider ? _collider->gameObject().name : std::string()));
  StopMove();
  // Only the collider is kept for the wait, as a Ref; the target argument is not used.
  StartRoutine(IECut(engine::Ref<engine::Collider2D>(_collider)));
}

engine::Routine Enemy8::IECut(engine::Ref<engine::Collider2D> _victim) {
  co_await engine::WaitForSeconds{0.5};
  // the raised sword comes down whatever happened meanwhile
  Strike(*this, _victim, DeadType::Enemy);
  co_await engine::WaitForSeconds{0.5};
  if (!isDead)
    if (EnemyAnimationBase* a = Anim()) a->PlayIdle();
}

PINFOLD_COMPONENT(Enemy8Animation);
PINFOLD_COMPONENT(Enemy8);

}  // namespace game
