/*
 * Keeps the tiger's animation names as scene data and offers one operation for each. Tiger itself
 * uses idle, normal run, eating, attack and death; the two love animations and the freed one are
 * not called from its code.
 */
#pragma once
// The tiger's skeleton animations, also driven directly by story scenes; an
// empty name makes its operation do nothing.
#include <string>

#include "engine/scene/fields.h"
#include "game/foundation/setup_animation.h"

namespace game {

class TigerAnimation : public SetupAnimation {
  PINFOLD_TYPE(TigerAnimation)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    // Adds the base's fields to the description before the tiger's own names.
    SetupAnimation::Describe(f);
    f.Field("strIdle", &TigerAnimation::strIdle);
    f.Field("idleLove", &TigerAnimation::idleLove);
    f.Field("runNormal", &TigerAnimation::runNormal);
    f.Field("runLove", &TigerAnimation::runLove);
    f.Field("eatMeat", &TigerAnimation::eatMeat);
    f.Field("attack", &TigerAnimation::attack);
    f.Field("freedUp", &TigerAnimation::freedUp);
    f.Field("die", &TigerAnimation::die);
    // All eight operations are described as methods, unlike the dog and gorilla, which describe
    // two each. A new operation needs its own entry here to be described too.
    f.Method("PlayIdle", &TigerAnimation::PlayIdle);
    f.Method("PlayIdleLove", &TigerAnimation::PlayIdleLove);
    f.Method("PlayRunNormal", &TigerAnimation::PlayRunNormal);
    f.Method("PlayRunLove", &TigerAnimation::PlayRunLove);
    f.Method("PlayEatMeat", &TigerAnimation::PlayEatMeat);
    f.Method("PlayAttack", &TigerAnimation::PlayAttack);
    f.Method("PlayFreedUp", &TigerAnimation::PlayFreedUp);
    f.Method("PlayDie", &TigerAnimation::PlayDie);
  }

  // --- scene data: animation names
  std::string strIdle, idleLove, runNormal, runLove, eatMeat, attack, freedUp, die;

  // --- operations
  void PlayIdle() { SetAnimation(strIdle, true); }
  void PlayIdleLove() { SetAnimation(idleLove, true); }
  void PlayRunNormal() { SetAnimation(runNormal, true); }
  void PlayRunLove() { SetAnimation(runLove, true); }
  void PlayEatMeat() { SetAnimation(eatMeat, true); }
  // Attack, freed and death pass false to SetAnimation; the idles, runs and eating pass true.
  void PlayAttack() { SetAnimation(attack, false); }
  void PlayFreedUp() { SetAnimation(freedUp, false); }
  void PlayDie() { SetAnimation(die, false); }
};

}  // namespace game
