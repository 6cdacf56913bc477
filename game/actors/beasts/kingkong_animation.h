/*
 * Keeps the gorilla's animation names as scene data and passes them to SetAnimation on request.
 * Kingkong picks the operation from its run state or the tag it touched.
 */
#pragma once
// The gorilla's skeleton animations; an empty name makes its operation do nothing.
#include <string>

#include "engine/scene/fields.h"
#include "game/foundation/setup_animation.h"

namespace game {

class KingkongAnimation : public SetupAnimation {
  PINFOLD_TYPE(KingkongAnimation)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    // Brings in the base's described fields, which this type would otherwise lack.
    SetupAnimation::Describe(f);
    f.Field("strIdle", &KingkongAnimation::strIdle);
    f.Field("strWalk", &KingkongAnimation::strWalk);
    f.Field("strAttackPlayer", &KingkongAnimation::strAttackPlayer);
    f.Field("strEatBanana", &KingkongAnimation::strEatBanana);
    f.Field("strDead", &KingkongAnimation::strDead);
    // Idle and walk are the only operations described as methods; the others are reached from
    // code.
    f.Method("PlayIdle", &KingkongAnimation::PlayIdle);
    f.Method("PlayWalk", &KingkongAnimation::PlayWalk);
  }

  // --- scene data: animation names
  std::string strIdle, strWalk, strAttackPlayer, strEatBanana, strDead;

  // --- operations
  void PlayIdle() { SetAnimation(strIdle, true); }
  void PlayWalk() { SetAnimation(strWalk, true); }
  // Passes false, unlike eating a banana, which passes true as idle and walk do.
  void PlayAttack() { SetAnimation(strAttackPlayer, false); }
  void PlayEatBanana() { SetAnimation(strEatBanana, true); }
  void PlayDead() { SetAnimation(strDead, false); }
};

}  // namespace game
