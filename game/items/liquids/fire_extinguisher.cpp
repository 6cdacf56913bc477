/*
 * Plays one timed spray per Attack call, with isAttack locking out further calls until the routine
 * ends.
 */
#include "game/items/liquids/fire_extinguisher.h"

#include "engine/scene/registry.h"
#include "engine/scene/scene_object.h"
#include "game/items/liquids/liquid_contact.h"

namespace game {

void FireExtinguisherAnimation::PlayIdle() {
  if (!strIdle.empty()) SetAnimation(strIdle, true);
}

void FireExtinguisherAnimation::PlayAttack() {
  if (!strAttack.empty()) SetAnimation(strAttack, true);
}

void FireExtinguisher::Awake() {
  if (!myAnimation) myAnimation = GetComponent<FireExtinguisherAnimation>();
}

void FireExtinguisher::Attack(float _timeAttack) {
  if (isAttack) return;
  isAttack = true;
  // A positive time is stored, so it also becomes the default for later calls.
  if (_timeAttack > 0) timeAttack = _timeAttack;
  if (FireExtinguisherAnimation* anim = myAnimation.Get()) anim->PlayAttack();
  PlayClip(attackClip);
  StartRoutine(IEAttack());
}

// With timeAttack 2 the spray ends at 2 seconds and the object hides at 3. The lock is released
// before hiding, so a reactivated extinguisher can spray again.
engine::Routine FireExtinguisher::IEAttack() {
  co_await engine::WaitForSeconds{timeAttack};
  if (FireExtinguisherAnimation* anim = myAnimation.Get()) anim->PlayIdle();
  co_await engine::WaitForSeconds{1.0};
  isAttack = false;
  gameObject().SetActive(false);
}

PINFOLD_COMPONENT(FireExtinguisherAnimation);
PINFOLD_COMPONENT(FireExtinguisher);

}  // namespace game
