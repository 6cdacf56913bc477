/*
 * Starts the hero's animations, changes attachments on its skeleton and turns animation events
 * into story steps. The play methods other than LoseItem pass a scene-data name and a loop flag to
 * Play, which ignores unset names. Event goes the other way: it follows myParent to the hero's
 * playerLevel and compares the event name with four configured names. The level step it calls may
 * come back here to start the next animation, so parts of a story chain themselves together.
 */
#include "game/actors/player_animation.h"

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/registry.h"
#include "game/actors/player.h"
#include "game/actors/player_level.h"
#include "game/progress/variable_system.h"

namespace game {

namespace Log = engine::Log;

void PlayerAnimation::PlayIdle() { Play(strIdle, true); }

// Draws an entry of lstWin anew on each call and loops it. The early return keeps an empty list
// from being indexed.
void PlayerAnimation::PlayWin() {
  if (lstWin.empty()) return;
  Play(lstWin[engine::Random::Range(0, static_cast<int>(lstWin.size()))], true);
}

void PlayerAnimation::PlayRun() { Play(strRun, true); }
void PlayerAnimation::PlayFrighten() { Play(strFrighten, true); }
void PlayerAnimation::PlayOnFaceMask() { Play(strOnFaceMask, false); }
void PlayerAnimation::PlayDefaultAttack() { Play(strDefaultAttack, false); }
void PlayerAnimation::PlaySwordAttack() { Play(strSwordAttack, false); }
void PlayerAnimation::PlayBaseballBatAttack() { Play(strBaseballBatAttack, false); }

// Deaths do not loop: the hero rests on the last frame of its death.
void PlayerAnimation::Lose() { Play(strLose, false); }
void PlayerAnimation::LoseFire() { Play(strLoseFire, false); }
// Calls SetAnimation directly instead of going through Play, so it needs its own test for an unset
// name. The second log line appears only when a name is set.
void PlayerAnimation::LoseItem() {
  Log::Info("============> play anim lose item");
  if (strLoseItem.empty()) return;
  Log::Info("============> play anim lose item 1");
  SetAnimation(strLoseItem, false);
}
void PlayerAnimation::LoseZombie() { Play(strLoseZombie, false); }
void PlayerAnimation::LoseShockwave() { Play(strLoseShockwave, false); }
void PlayerAnimation::LoseGirlDead() { Play(strLoseGirlDead, false); }

void PlayerAnimation::PlayIntroPart01() { Play(strIntroPart01, false); }
void PlayerAnimation::PlayIntroPart02() { Play(strIntroPart02, false); }
void PlayerAnimation::PlayStory0Part01() { Play(strStory0Part01, false); }
void PlayerAnimation::PlayStory0Part02() { Play(strStory0Part02, false); }
void PlayerAnimation::PlayStory1Part1() { Play(strStory1Part1, false); }
void PlayerAnimation::PlayStory1Part2() { Play(strStory1Part2, false); }
void PlayerAnimation::PlayStory1Part3() { Play(strStory1Part3, false); }
// Loops, unlike the other story animations, so it repeats until another animation replaces it.
void PlayerAnimation::PlayStory2Part1() { Play(strStory2Part1, true); }
void PlayerAnimation::PlayStory2Part2() { Play(strStory2Part2, false); }
void PlayerAnimation::PlayStory3Part1() { Play(strStory3Part1, false); }
void PlayerAnimation::PlayStory3Part2() { Play(strStory3Part2, false); }
void PlayerAnimation::PlayStoryLevel13() { Play(strStory4, false); }

// --- skins and attachments ------------------------------------------------------

void PlayerAnimation::SetSkinPlayer() { SetSkin(std::to_string(VariableSystem::SkinSelected())); }

void PlayerAnimation::SetNormalSKin() {
  // strNormalSkin is only tested for being set; the change itself is made on slotFaceMask.
  if (strNormalSkin.empty()) return;
  SetAttachment(slotFaceMask, "");
}

void PlayerAnimation::SetNormalFaceMaskSkin() {
  // Works as a switch only: the attachment used is nameAttachFace, not this name.
  if (strNormalFaceMaskSkin.empty()) return;
  Log::Info("============> Set normal face mask skin!");
  SetAttachment(slotFaceMask, nameAttachFace);
}

void PlayerAnimation::SetNormalSwordWeaponSkin() {
  Log::Info("============> Set normal sword weapon skin!");
  if (nameAttachSword2.empty()) return;
  SetAttachment(slotSword2, "");
  // Must come second, as the last call decides what the slot ends up holding.
  SetAttachment(slotSword2, nameAttachSword2);
}

void PlayerAnimation::SetNormalBaseballBatWeaponSkin() {
  if (nameAttachStaff.empty()) return;
  Log::Info("============> Set normal baseball bat weapon skin!");
  SetAttachment(slotHand, "");
  SetAttachment(slotHand, nameAttachStaff);
}

void PlayerAnimation::SetWeaponWoodenStickSkin() {
  if (nameAttachWoodenStick.empty()) return;
  Log::Info("SET SKIN WOODENSTICK SKIN");
  SetAttachment(slotWoodenStick, "");
  SetAttachment(slotWoodenStick, nameAttachWoodenStick);
}

// --- events -------------------------------------------------------------------------

void PlayerAnimation::Event(engine::TrackEntry& entry, const engine::AnimationEvent& e) {
  Player* parent = myParent.Get();
  PlayerLevel* level = parent ? parent->playerLevel.Get() : nullptr;
  // A nameless event has to stop here: it would compare equal to a configured event name left
  // unset and run that step by mistake.
  if (!level || e.name.empty()) return;
  if (e.name == strEventIntroPart01Stun) {
    level->IntroPart01Stun();
  } else if (e.name == strEventIntroPart01End) {
    level->IntroPart01End();
  } else if (e.name == eventEndStory0Part01) {
    // Starts the second part through PlayStory0Part02; the end event of that animation then brings
    // the hero back to idle.
    level->Story01Part01End();
  } else if (e.name == eventEndStory0Part02) {
    level->Story01Part02End();
  }
}

PINFOLD_COMPONENT(PlayerAnimation);

}  // namespace game
