#pragma once
// What the two gunmen share: standing still, they shoot a bullet from their
// shooting point when told, with the attack animation played a little before
// the shot and idle again shortly after it.
#include <string>

#include "engine/scene/fields.h"
#include "engine/scene/handle.h"
#include "game/actors/directions.h"
#include "game/actors/enemy_animation_base.h"
#include "game/actors/enemy_base.h"

namespace game {

class GunmanBase : public EnemyBase {
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    EnemyBase::Describe(f);
    f.Field("attackPosition", &GunmanBase::attackPosition);
    f.Field("objBullet", &GunmanBase::objBullet);
    f.Field("timeScaleAttack", &GunmanBase::timeScaleAttack);
    f.Field("timeDelaySpawnBullet", &GunmanBase::timeDelaySpawnBullet);
    f.Field("direction", &GunmanBase::direction);
    f.Field("force", &GunmanBase::force);
    f.Field("durationStop", &GunmanBase::durationStop);
  }

  // --- scene data
  engine::ObjRef attackPosition;  // where bullets appear
  std::string objBullet;          // the bullet template
  float timeScaleAttack = 1;
  float timeDelaySpawnBullet = 0.7f;
  DIRECTION direction = DIRECTION::Left;
  float force = 0;
  float durationStop = 0;

  // Time from the end of the attack animation's shot to idle.
  static constexpr float kTimeBackToIdle = 0.3f;

  // --- operations
  using EnemyBase::Attack;
  // Shoots instead of walking; calls may overlap, each one fires its own bullet.
  void Attack(float _force, DIRECTION _direction, float _durationStop, float _delayAttack);
  // The shooting routine, in place of the walk of the base attack.
  engine::Routine IEAttack() override;
  // A gunman killed while aiming falls at the normal pace.
  void SetDead() override;

 protected:
  // The bullet a shot creates, already launched; nullptr when nothing was fired.
  engine::SceneObject* SpawnBullet(DIRECTION _direction, float _force, float _durationStop);
};

}  // namespace game
