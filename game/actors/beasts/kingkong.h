#pragma once
// The gorilla: runs at the hero like the dog and strikes with its own cause;
// a banana is eaten instead. Nothing can hurt it: only its own strike ends it.
#include <string>

#include "engine/scene/fields.h"
#include "game/actors/beasts/beast.h"
#include "game/actors/beasts/kingkong_animation.h"

namespace game {

class Kingkong : public Beast {
  PINFOLD_TYPE(Kingkong)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("myAnim", &Kingkong::myAnim);
    f.Field("attackLayerMask", &Kingkong::attackLayerMask);
    f.Field("playerTag", &Kingkong::playerTag);
    f.Field("bananaTag", &Kingkong::bananaTag);
    f.Field("lstNotAttackTag", &Kingkong::lstNotAttackTag);
    f.Field("attackClip", &Kingkong::attackClip);
    f.Field("deadClip", &Kingkong::deadClip);
    f.Field("isChangeDelayTimeCheck", &Kingkong::isChangeDelayTimeCheck);
    f.Field("timeDelayCheckDead", &Kingkong::timeDelayCheckDead);
    f.Field("speed", &Kingkong::speed);
    f.Field("isMove", &Kingkong::isMove);
    f.Field("isAttack", &Kingkong::isAttack);
    f.Field("isDead", &Kingkong::isDead);
    f.Method("Init", &Kingkong::Init);
    f.Method("StopAttack", &Kingkong::StopAttack);
  }

  // --- scene data
  engine::Ref<KingkongAnimation> myAnim;
  std::string bananaTag = "Banana";

  void Awake() override;

 protected:
  DeadType StrikeCause() const override { return DeadType::Kingkong; }
  void PlayIdle() override;
  void PlayRun() override;
  void PlayContact(const std::string& tag) override;
  void LogAttack() const override {}
  void LogContact(const engine::SceneObject& o) const override;
};

}  // namespace game
