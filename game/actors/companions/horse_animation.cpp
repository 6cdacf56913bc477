/*
 * Drives the horse's looping animations and its two gold attachments, with names taken straight
 * from the scene fields.
 */
#include "game/actors/companions/horse_animation.h"

#include "engine/scene/registry.h"

namespace game {

PINFOLD_COMPONENT(HorseAnimation);

void HorseAnimation::PlayIdle() { SetAnimation(strIdle, true); }
void HorseAnimation::PlayFalling() { SetAnimation(strFalling, true); }
void HorseAnimation::PlayRun() { SetAnimation(strRun, true); }

void HorseAnimation::SetAttachmentGold1() {
  // Slot and attachment work as a pair: with either name missing, SetAttachment is not called.
  if (strSlotGold1.empty() || strAttachmentGold1.empty()) return;
  SetAttachment(strSlotGold1, strAttachmentGold1);
}

void HorseAnimation::SetAttachmentGold2() {
  if (strSlotGold2.empty() || strAttachmentGold2.empty()) return;
  SetAttachment(strSlotGold2, strAttachmentGold2);
}

}  // namespace game
