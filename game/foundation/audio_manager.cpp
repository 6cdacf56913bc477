/*
 * Routes each request to one of four scene-assigned players and returns quietly when that player
 * is missing. Methods that start a clip first ask the installed switch sources; pausing, stopping,
 * replaying and volume changes do not. The overloads that take a name load the clip and hand it to
 * the overload that takes a clip. A gradual volume change runs as a routine on this component and
 * keeps its working value in volumeMusic.
 */
#include "game/foundation/audio_manager.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/routine/frame_clock.h"
#include "engine/scene/registry.h"

namespace game {

PINFOLD_COMPONENT(AudioManager);

namespace {
// A function-local static is built on first use, so a source can be installed whatever the order
// of static initialisation. Returning a reference lets SetSwitchSource replace the stored
// function.
std::function<bool()>& MusicSource() {
  static std::function<bool()> f;
  return f;
}
std::function<bool()>& SoundSource() {
  static std::function<bool()> f;
  return f;
}

engine::AudioClip ClipNamed(const std::string& name) {
  std::string error;
  engine::AudioClip clip = engine::AudioClip::Load(name, &error);
  if (!clip) engine::Log::Error("AudioManager: " + error);
  return clip;
}
}  // namespace

// Both sources are replaced together; an empty function puts its switch back to the default of on.
void AudioManager::SetSwitchSource(std::function<bool()> isMusic, std::function<bool()> isSound) {
  MusicSource() = std::move(isMusic);
  SoundSource() = std::move(isSound);
}

// The source is called at each query and nothing is cached, so a changed setting counts from the
// next start. With no source installed the answer is true.
bool AudioManager::IsMusicOn() { return MusicSource() ? MusicSource()() : true; }
bool AudioManager::IsSoundOn() { return SoundSource() ? SoundSource()() : true; }

// --- music

void AudioManager::PlayMusic(const engine::AudioClip& clip, bool loop) {
  engine::AudioSource* player = music.Get();
  if (!player || !IsMusicOn()) return;
  engine::Log::Info("===============> Play music: " + clip.name());
  player->SetClip(clip);
  player->SetLoop(loop);
  player->Play();
}

void AudioManager::PlayMusic(const std::string& clipName, bool loop) {
  // Tested here as well as in the clip overload, so that with music off or no player the clip is
  // not loaded and no load error is logged.
  if (!music.Get() || !IsMusicOn()) return;
  engine::AudioClip clip = ClipNamed(clipName);
  if (clip) PlayMusic(clip, loop);
}

void AudioManager::PauseMusic() {
  engine::AudioSource* player = music.Get();
  if (!player) return;
  engine::Log::Info("====================> Pause music");
  player->Pause();
}

void AudioManager::StopMusic() {
  engine::AudioSource* player = music.Get();
  if (!player) return;
  engine::Log::Info("====================> Stop music");
  player->Stop();
}

void AudioManager::ReplayMusic() {
  engine::AudioSource* player = music.Get();
  if (!player) return;
  engine::Log::Info("====================> Replay music");
  player->Play();
}

// speed matters only for a gradual change; otherwise the new volume is set before the call
// returns.
void AudioManager::SetVolume(float volume, bool isGradual, float speed) {
  engine::AudioSource* player = music.Get();
  if (!player) return;
  if (!isGradual) {
    player->SetVolume(volume);
    return;
  }
  StartRoutine(IESetVolume(volume, speed));
}

engine::Routine AudioManager::IESetVolume(float target, float speed) {
  engine::AudioSource* player = music.Get();
  if (!player) co_return;
  // Starting from the player's present volume avoids a jump at the first step.
  volumeMusic = player->volume;
  // Change per fixed step. With a step of 0.25, a rise from 0 to 1 writes 0.25, 0.5, 0.75 and 1,
  // one value on each fixed update.
  const float step = speed * static_cast<float>(engine::FrameClock::kFixedDeltaTime);
  if (volumeMusic < target) {
    while (volumeMusic < target) {
      volumeMusic = std::clamp(volumeMusic + step, 0.f, 1.f);
      // The player is looked up again on each step because it may be gone after a wait; the
      // pointer fetched at the top must not be used here.
      if (engine::AudioSource* p = music.Get()) p->SetVolume(volumeMusic);
      co_await engine::WaitForFixedUpdate{};
    }
  } else if (volumeMusic > target) {
    while (volumeMusic > target) {
      volumeMusic = std::clamp(volumeMusic - step, 0.f, 1.f);
      if (engine::AudioSource* p = music.Get()) p->SetVolume(volumeMusic);
      co_await engine::WaitForFixedUpdate{};
    }
  }
}

// --- sounds

void AudioManager::PlaySoundLoop(const engine::AudioClip& clip, float volume, float delay) {
  engine::AudioSource* player = soundLoop.Get();
  if (!player || !IsSoundOn() || !clip) return;
  player->SetClip(clip);
  player->SetLoop(true);
  player->SetVolume(volume);
  player->PlayDelayed(delay);
}

void AudioManager::StopSoundLoop() {
  if (engine::AudioSource* player = soundLoop.Get()) player->Stop();
}

void AudioManager::PlaySound(const engine::AudioClip& clip, float volume) {
  engine::AudioSource* player = sound.Get();
  if (!player || !IsSoundOn() || !clip) return;
  // Clip and volume go over in one call, without the SetClip and SetVolume that PlaySoundCheckLoop
  // and PlaySoundDelay use on this same player.
  player->PlayOneShot(clip, volume);
}

void AudioManager::PlaySound(const std::string& clipName, float volume) {
  if (!sound.Get() || !IsSoundOn()) return;
  engine::AudioClip clip = ClipNamed(clipName);
  if (clip) PlaySound(clip, volume);
}

void AudioManager::PlaySoundCheckLoop(const engine::AudioClip& clip, float volume, bool loop) {
  engine::AudioSource* player = sound.Get();
  if (!player || !IsSoundOn() || !clip) return;
  player->SetClip(clip);
  player->SetVolume(volume);
  player->SetLoop(loop);
  player->Play();
}

// Acts on the player shared by PlaySound, PlaySoundCheckLoop and PlaySoundDelay, not on the
// looping or click players.
void AudioManager::StopSoundSingle() {
  if (engine::AudioSource* player = sound.Get()) player->Stop();
}

void AudioManager::PlaySoundDelay(const engine::AudioClip& clip, float volume, float delay) {
  engine::AudioSource* player = sound.Get();
  if (!player || !IsSoundOn() || !clip) return;
  player->SetClip(clip);
  player->SetVolume(volume);
  player->PlayDelayed(delay);
}

void AudioManager::PlaySoundClick(const engine::AudioClip& clip, float volume) {
  engine::AudioSource* player = soundClick.Get();
  if (!player || !IsSoundOn()) return;
  player->PlayOneShot(clip, volume);
}

void AudioManager::PlaySoundClick(float volume) { PlaySoundClick(clickClip, volume); }

}  // namespace game
