#pragma once
// The dog: sent running at the hero by a level script, bites the first
// suitable thing it touches (the hero dies, bait is eaten) and is done a
// moment later. Stopped, it stays spent until Init.
#include <string>

#include "engine/scene/fields.h"
#include "game/actors/beasts/beast.h"
#include "game/actors/beasts/dog_animation.h"
#include "game/items/can_take_damage.h"

namespace game {

class Dog : public Beast, public CanTakeDamage {
  PINFOLD_TYPE(Dog)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("myAnim", &Dog::myAnim);
    f.Field("attackLayerMask", &Dog::attackLayerMask);
    f.Field("playerTag", &Dog::playerTag);
    f.Field("meatTag", &Dog::meatTag);
    f.Field("lstNotAttackTag", &Dog::lstNotAttackTag);
    f.Field("attackClip", &Dog::attackClip);
    f.Field("deadClip", &Dog::deadClip);
    f.Field("isChangeDelayTimeCheck", &Dog::isChangeDelayTimeCheck);
    f.Field("timeDelayCheckDead", &Dog::timeDelayCheckDead);
    f.Field("speed", &Dog::speed);
    f.Field("isMove", &Dog::isMove);
    f.Field("isAttack", &Dog::isAttack);
    f.Field("isDead", &Dog::isDead);
    f.Method("Init", &Dog::Init);
    f.Method("StopAttack", &Dog::StopAttack);
  }

  // --- scene data
  engine::Ref<DogAnimation> myAnim;
  std::string meatTag = "MeatDog";

  bool IsAttack() const { return isAttack; }

  void Awake() override;
  void TakeDamage(DeadType _deadType, engine::SceneObject* _Instigator, const engine::AudioClip& _clip) override;

 protected:
  DeadType StrikeCause() const override { return DeadType::Dog; }
  void PlayIdle() override;
  void PlayRun() override;
  void PlayContact(const std::string& tag) override;
};

}  // namespace game
