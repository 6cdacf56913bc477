#include "game/actors/shooters/gunman_base.h"

#include "engine/scene/scene_object.h"
#include "game/actors/enemy_animation_base.h"
#include "game/foundation/audio_manager.h"
#include "game/foundation/object_pool.h"
#include "game/items/projectiles/bullet.h"

namespace game {

void GunmanBase::Attack(float _force, DIRECTION _direction, float _durationStop, float _delayAttack) {
  if (isDead) return;
  force = _force;
  direction = _direction;
  durationStop = _durationStop;
  delayAttack = _delayAttack;
  StartRoutine(IEAttack());
}

engine::Routine GunmanBase::IEAttack() {
  // each shot keeps the values it was told, so an overlapping call aims its own bullet
  const DIRECTION shotDirection = direction;
  const float shotForce = force;
  const float shotStop = durationStop;
  co_await engine::WaitForSeconds{delayAttack};
  if (isDead) co_return;
  // he faces his shot, so the bullet leaves from the muzzle in front of him, never through him
  if (shotDirection == DIRECTION::Left) MoveLeft();
  if (shotDirection == DIRECTION::Right) MoveRight();
  if (EnemyAnimationBase* a = Anim()) {
    a->SetTimeScale(timeScaleAttack);
    a->PlayAttack();
  }
  co_await engine::WaitForSeconds{timeDelaySpawnBullet};
  if (isDead) co_return;
  SpawnBullet(shotDirection, shotForce, shotStop);
  co_await engine::WaitForSeconds{kTimeBackToIdle};
  if (isDead) co_return;
  if (EnemyAnimationBase* a = Anim()) {
    a->SetTimeScale(1);
    a->PlayIdle();
  }
}

void GunmanBase::SetDead() {
  if (EnemyAnimationBase* a = Anim()) a->SetTimeScale(1);
  EnemyBase::SetDead();
}

engine::SceneObject* GunmanBase::SpawnBullet(DIRECTION _direction, float _force, float _durationStop) {
  engine::SceneObject* from = attackPosition.Get();
  if (objBullet.empty() || !from) return nullptr;
  // spent bullets go back to the pool and serve the next shot
  ObjectPool::CreatePool(objBullet, 0);
  Bullet* bullet = ObjectPool::Spawn<Bullet>(objBullet, from->transform.Position(), 0.0f);
  if (!bullet) return nullptr;
  bullet->Init(_direction, _force, _durationStop);
  // a gunman strikes by shooting, so his strike sound is the shot
  if (attackClip)
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(attackClip, 1);
  return &bullet->gameObject();
}

}  // namespace game
