#pragma once
// The animation of every enemy: ten named skeleton animations, each played
// on track 0 without restarting one that already plays. An empty name makes
// its operation do nothing.
#include <string>

#include "engine/scene/fields.h"
#include "game/foundation/setup_animation.h"

namespace game {

class EnemyAnimationBase : public SetupAnimation {
  PINFOLD_TYPE(EnemyAnimationBase)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    SetupAnimation::Describe(f);
    f.Field("strIdle", &EnemyAnimationBase::strIdle);
    f.Field("strWalk", &EnemyAnimationBase::strWalk);
    f.Field("strAttack", &EnemyAnimationBase::strAttack);
    f.Field("strDeadNormal", &EnemyAnimationBase::strDeadNormal);
    f.Field("strDeadFire", &EnemyAnimationBase::strDeadFire);
    f.Field("strDeadShockWave", &EnemyAnimationBase::strDeadShockWave);
    f.Field("strDeadStone", &EnemyAnimationBase::strDeadStone);
    f.Field("strDeadPlayer", &EnemyAnimationBase::strDeadPlayer);
    f.Field("strToxicSmoke", &EnemyAnimationBase::strToxicSmoke);
    f.Field("strDeadTrap", &EnemyAnimationBase::strDeadTrap);
    f.Method("PlayIdle", &EnemyAnimationBase::PlayIdle);
    f.Method("PlayWalk", &EnemyAnimationBase::PlayWalk);
    f.Method("PlayAttack", &EnemyAnimationBase::PlayAttack);
  }

  // --- scene data: animation names
  std::string strIdle, strWalk, strAttack;
  std::string strDeadNormal, strDeadFire, strDeadShockWave, strDeadStone, strDeadPlayer;
  std::string strToxicSmoke, strDeadTrap;

  // --- operations
  virtual void PlayIdle();
  virtual void PlayWalk();
  virtual void PlayDeadNormal();
  virtual void PlayDeadFire();
  virtual void PlayDeadShockWave();
  virtual void PlayDeadStone();
  virtual void PlayDeadPlayer();
  virtual void PlayDeadToxicSmoke();
  virtual void PlayDeadTrap();
  // Kinds whose strike must restart every time override this with ResetAnimation.
  virtual void PlayAttack();
};

}  // namespace game
