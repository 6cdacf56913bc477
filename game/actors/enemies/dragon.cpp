/*
 * Brings the story dragon on in one call: PlayStory shows the object, sounds the clip, plays the
 * start animation once and leaves a routine to switch to the looping idle.
 */
#include "game/actors/enemies/dragon.h"

#include "engine/scene/registry.h"
#include "engine/scene/scene_object.h"
#include "game/foundation/audio_manager.h"

namespace game {

void DragonAnimation::PlayIdle() {
  if (!strIdle.empty()) SetAnimation(strIdle, true);
}

void DragonAnimation::PlayStart() {
  if (!strStart.empty()) SetAnimation(strStart, false);
}

void Dragon::Awake() {
  if (!myAnim) myAnim = GetComponent<DragonAnimation>();
}

void Dragon::PlayStory() {
  gameObject().SetActive(true);
  if (dragonClip)
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(dragonClip, 1);
  if (DragonAnimation* a = myAnim.Get()) a->PlayStart();
  StartRoutine(IEPlayStory());
}

engine::Routine Dragon::IEPlayStory() {
  // A fixed second, whatever the length of the start animation.
  co_await engine::WaitForSeconds{1};
  // Fetched again after the wait, as the component may be gone by then.
  if (DragonAnimation* a = myAnim.Get()) a->PlayIdle();
}

PINFOLD_COMPONENT(DragonAnimation);
PINFOLD_COMPONENT(Dragon);

}  // namespace game
