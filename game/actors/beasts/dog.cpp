/*
 * Turns the shared beast steps into dog animations and lets damage end the dog: TakeDamage picks a
 * death animation by cause, then SetDead finishes the life.
 */
#include "game/actors/beasts/dog.h"

#include "engine/scene/registry.h"

namespace game {

void Dog::Awake() {
  Beast::Awake();
  // A reference set beforehand wins; the lookup only fills an empty one.
  if (!myAnim) myAnim = GetComponent<DogAnimation>();
}

void Dog::PlayIdle() {
  if (DogAnimation* a = myAnim.Get()) a->PlayIdle();
}

void Dog::PlayRun() {
  if (DogAnimation* a = myAnim.Get()) a->PlayRun();
}

void Dog::PlayContact(const std::string& tag) {
  DogAnimation* a = myAnim.Get();
  if (!a) return;
  if (tag == meatTag)
    a->PlayAttackMeat();
  else if (tag == playerTag)
    a->PlayAttackPlayer();
}

void Dog::TakeDamage(DeadType _deadType, engine::SceneObject*, const engine::AudioClip& _clip) {
  if (isDead) return;
  PlaySound(_clip);
  if (DogAnimation* a = myAnim.Get()) {
    if (_deadType == DeadType::Fire)
      a->PlayDeadFire();
    else
      a->PlayDeadNormal();
  }
  SetDead();
}

PINFOLD_COMPONENT(Dog);

}  // namespace game
