/*
 * Turns the shared beast steps into tiger animations. Damage of any cause shows the same death and
 * ends the tiger through SetDead.
 */
#include "game/actors/beasts/tiger.h"

#include "engine/base/log.h"
#include "engine/scene/registry.h"

namespace game {

void Tiger::Awake() {
  Beast::Awake();
  if (!myAnim) myAnim = GetComponent<TigerAnimation>();
}

void Tiger::PlayIdle() {
  if (TigerAnimation* a = myAnim.Get()) a->PlayIdle();
}

void Tiger::PlayRun() {
  if (TigerAnimation* a = myAnim.Get()) a->PlayRunNormal();
}

void Tiger::PlayContact(const std::string& tag) {
  TigerAnimation* a = myAnim.Get();
  if (!a) return;
  // This only starts the animation; the life itself ends in SetDead, after the wait that a strike
  // on a damageable object starts.
  if (tag == meatTag)
    a->PlayDie();
  else if (tag == meatForTiger)
    a->PlayEatMeat();
  else if (tag == playerTag)
    a->PlayAttack();
}

void Tiger::TakeDamage(DeadType _deadType, engine::SceneObject*, const engine::AudioClip& _clip) {
  if (isDead) return;
  PlaySound(_clip);
  // The cause affects only this log line.
  if (_deadType == DeadType::Player) engine::Log::Info("DEAD BY PLAYER");
  if (TigerAnimation* a = myAnim.Get()) a->PlayDie();
  SetDead();
}

PINFOLD_COMPONENT(Tiger);

}  // namespace game
