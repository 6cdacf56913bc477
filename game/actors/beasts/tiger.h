#pragma once
// The tiger: runs at the hero like the dog and strikes with its own cause;
// meat it loves is eaten happily, other meat is its end. Unlike the dog it
// can be stopped and sent again.
#include <string>

#include "engine/scene/fields.h"
#include "game/actors/beasts/beast.h"
#include "game/actors/beasts/tiger_animation.h"
#include "game/items/can_take_damage.h"

namespace game {

class Tiger : public Beast, public CanTakeDamage {
  PINFOLD_TYPE(Tiger)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("myAnim", &Tiger::myAnim);
    f.Field("attackLayerMask", &Tiger::attackLayerMask);
    f.Field("playerTag", &Tiger::playerTag);
    f.Field("meatTag", &Tiger::meatTag);
    f.Field("meatForTiger", &Tiger::meatForTiger);
    f.Field("lstNotAttackTag", &Tiger::lstNotAttackTag);
    f.Field("attackClip", &Tiger::attackClip);
    f.Field("deadClip", &Tiger::deadClip);
    f.Field("isChangeDelayTimeCheck", &Tiger::isChangeDelayTimeCheck);
    f.Field("timeDelayCheckDead", &Tiger::timeDelayCheckDead);
    f.Field("speed", &Tiger::speed);
    f.Field("isMove", &Tiger::isMove);
    f.Field("isAttack", &Tiger::isAttack);
    f.Field("isDead", &Tiger::isDead);
    f.Method("Init", &Tiger::Init);
    f.Method("StopAttack", &Tiger::StopAttack);
    f.Method("StopMove", &Tiger::StopMove);
  }

  // --- scene data
  engine::Ref<TigerAnimation> myAnim;
  std::string meatTag = "MeatDog";
  std::string meatForTiger = "MeatTiger";

  void Awake() override;
  void TakeDamage(DeadType _deadType, engine::SceneObject* _Instigator, const engine::AudioClip& _clip) override;
  using Beast::StopMove;

 protected:
  DeadType StrikeCause() const override { return DeadType::Tiger; }
  void PlayIdle() override;
  void PlayRun() override;
  void PlayContact(const std::string& tag) override;
  bool KeepsAttackAfterStop() const override { return false; }
};

}  // namespace game
