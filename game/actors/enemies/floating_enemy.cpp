/*
 * Both contact routes lead to one timed sequence: stop, play the attack, wait half a second,
 * strike, wait one second more and return to idle. Init makes the body Kinematic and SetDead makes
 * it Dynamic, each after the base has done its own part.
 */
#include "game/actors/enemies/floating_enemy.h"

#include "engine/physics/contact.h"
#include "engine/physics/rigidbody2d.h"
#include "game/actors/enemies/strike.h"
#include "game/actors/enemy_animation_base.h"

namespace game {

void FloatingEnemy::Awake() {
  EnemyBase::Awake();
  rb2D = GetComponent<engine::Rigidbody2D>();
}

void FloatingEnemy::Init() {
  EnemyBase::Init();
  if (engine::Rigidbody2D* rb = rb2D.Get()) rb->bodyType = engine::RigidbodyType2D::Kinematic;
}

void FloatingEnemy::OnTriggerCanTakeDamage(engine::Collider2D* _collider, CanTakeDamage*) { Swoop(_collider); }

void FloatingEnemy::OnCollisionCanTakeDamage(const engine::Collision2D& _collision, CanTakeDamage*) {
  Swoop(_collision.collider);
}

void FloatingEnemy::Swoop(engine::Collider2D* _victim) {
  StopMove();
  if (EnemyAnimationBase* a = Anim()) a->PlayAttack();
  // The collider travels as a Ref because it may be destroyed before the blow lands.
  StartRoutine(IEHit(engine::Ref<engine::Collider2D>(_victim)));
}

engine::Routine FloatingEnemy::IEHit(engine::Ref<engine::Collider2D> _victim) {
  co_await engine::WaitForSeconds{0.5};
  // the swoop is committed: it lands even if the flier died during it
  Strike(*this, _victim, DeadType::Enemy);
  StartRoutine(IEBackToIdle());
}

engine::Routine FloatingEnemy::IEBackToIdle() {
  co_await engine::WaitForSeconds{1};
  // A flier that died by now keeps its death animation, which idle would replace.
  if (!isDead)
    if (EnemyAnimationBase* a = Anim()) a->PlayIdle();
}

void FloatingEnemy::SetDead() {
  EnemyBase::SetDead();
  if (engine::Rigidbody2D* rb = rb2D.Get()) rb->bodyType = engine::RigidbodyType2D::Dynamic;
}

}  // namespace game
