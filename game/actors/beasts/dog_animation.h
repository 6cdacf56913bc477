/*
 * Keeps the dog's animation names as scene data, with one operation for each name. Dog calls these
 * from its run, contact and damage steps.
 */
#pragma once
// The dog's skeleton animations; an empty name makes its operation do nothing.
#include <string>

#include "engine/scene/fields.h"
#include "game/foundation/setup_animation.h"

namespace game {

class DogAnimation : public SetupAnimation {
  PINFOLD_TYPE(DogAnimation)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    // The base describes its own fields first; without this call they would be absent from this
    // type's description.
    SetupAnimation::Describe(f);
    f.Field("strIdle", &DogAnimation::strIdle);
    f.Field("strRun", &DogAnimation::strRun);
    f.Field("strAttackPlayer", &DogAnimation::strAttackPlayer);
    f.Field("strAttackMeat", &DogAnimation::strAttackMeat);
    f.Field("strDeadNormal", &DogAnimation::strDeadNormal);
    f.Field("strDeadFire", &DogAnimation::strDeadFire);
    // Only idle and run are described as methods; contact and death animations are started from
    // Dog's code.
    f.Method("PlayIdle", &DogAnimation::PlayIdle);
    f.Method("PlayRun", &DogAnimation::PlayRun);
  }

  // --- scene data: animation names
  std::string strIdle, strRun, strAttackPlayer, strAttackMeat, strDeadNormal, strDeadFire;

  // --- operations
  virtual void PlayIdle();
  virtual void PlayRun();
  virtual void PlayAttackPlayer();
  virtual void PlayAttackMeat();
  virtual void PlayDeadNormal();
  virtual void PlayDeadFire();
};

}  // namespace game
