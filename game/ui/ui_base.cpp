/*
 * Switches a panel's object on or off together with its isOpened flag, and plays the click with
 * the panel's own clip if one is set, or not at all without an audio manager.
 */
#include "game/ui/ui_base.h"

#include "engine/scene/scene_object.h"
#include "game/foundation/audio_manager.h"

namespace game {

void UIBase::Open() {
  isOpened = true;
  gameObject().SetActive(true);
}

void UIBase::Close() {
  isOpened = false;
  gameObject().SetActive(false);
}

void UIBase::PlaySoundClick() {
  AudioManager* audio = AudioManager::Instance();
  if (!audio) return;
  if (clickClip)
    audio->PlaySoundClick(clickClip, clickVolume);
  else
    audio->PlaySoundClick(clickVolume);
}

}  // namespace game
