/*
 * Fires a set of arrows once, on Attack, unless the trigger callbacks have marked the crossbow as
 * blocked.
 */
#include "game/actors/shooters/crossbow.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/physics/collider2d.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene_object.h"
#include "game/actors/shooters/arrow.h"
#include "game/foundation/audio_manager.h"

namespace game {

PINFOLD_COMPONENT(Crossbow);

bool Crossbow::IsBlocking(const engine::Collider2D* other) const {
  const std::string& tag = other->gameObject().tag;
  return std::find(lstColliderTagStopAttack.begin(), lstColliderTagStopAttack.end(), tag) !=
         lstColliderTagStopAttack.end();
}

// Whatever stays in the area last in a step decides whether the crossbow is blocked.
void Crossbow::OnTriggerStay2D(engine::Collider2D* other) {
  if (other) isStopAttack = IsBlocking(other);
}

void Crossbow::OnTriggerExit2D(engine::Collider2D* other) {
  // A blocker that has left sends no more stay calls, so its exit must lift the block.
  if (other && isStopAttack && IsBlocking(other)) isStopAttack = false;
}

void Crossbow::Attack() {
  if (isStopAttack || isAttack) return;
  // Set only after the block test, so a blocked call does not use up the shot and a later one can
  // still fire.
  isAttack = true;
  if (attackClip)
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(attackClip, 1);
  for (const auto& ref : lstArrow) {
    Arrow* arrow = ref.Get();
    // A missing arrow is skipped and the others still fly.
    if (!arrow) continue;
    engine::Log::Info(arrow->name() + " Attack");
    arrow->Attack(colliderMask, force);
  }
}

}  // namespace game
