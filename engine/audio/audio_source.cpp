/*
 * Plays sounds for a scene object by holding voice ids and passing each request to the current
 * runtime's AudioSystem. One id stands for the current clip, and a list pairs each one-shot's id
 * with its volume scale. An id of 0, or of a voice that has ended, is ignored by the system, so
 * callers here need not check first. Without a current runtime the playback calls do nothing.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"

namespace engine {

PINFOLD_COMPONENT(AudioSource);

AudioSystem* AudioSource::Audio() const {
  Runtime* rt = Runtime::Current();
  return rt ? &AudioSystem::Of(*rt) : nullptr;
}

void AudioSource::Awake() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
  // the runtime may be tearing down: never create the service now
  Runtime* rt = Runtime::Current();
  AudioSystem* a = rt ? rt->GetSystem<AudioSystem>() : nullptr;
  if (!a) return;
  a->Stop(main_);
  for (auto& [v, s] : oneShots_) a->Stop(v);
  main_ = 0;
  oneShots_.clear();
}

void AudioSource::SetClip(const AudioClip& c) {
  if (AudioSystem* a = Audio()) a->Stop(main_);
  main_ = 0;
  paused_ = false;
  clip = c;
}

void AudioSource::Play() {
  AudioSystem* a = Audio();
  if (!a) return;
  // Unpausing also resumes the one-shots. If the main voice no longer exists, for example because
  // nothing was playing when Pause was called, the clip starts afresh below.
  if (paused_) {
    UnPause();
    if (a->IsAlive(main_)) return;
  }
  a->Stop(main_);
  main_ = a->Play(clip, Effective(volume), loop);
}

void AudioSource::PlayDelayed(double delay) {
  AudioSystem* a = Audio();
  if (!a) return;
  a->Stop(main_);
  paused_ = false;
  main_ = a->Play(clip, Effective(volume), loop, delay);
}

void AudioSource::PlayOneShot(const AudioClip& c, float volumeScale) {
  AudioSystem* a = Audio();
  if (!a || !c) return;
  // Finished one-shots are dropped only here, which keeps the list from growing with every sound.
  std::erase_if(oneShots_, [&](auto& p) { return !a->IsAlive(p.first); });
  if (VoiceId v = a->Play(c, Effective(volume * volumeScale), false)) oneShots_.push_back({v, volumeScale});
}

void AudioSource::Stop() {
  AudioSystem* a = Audio();
  paused_ = false;
  if (!a) return;
  a->Stop(main_);
  main_ = 0;
  for (auto& [v, s] : oneShots_) a->Stop(v);
  oneShots_.clear();
}

void AudioSource::Pause() {
  AudioSystem* a = Audio();
  if (!a) return;
  paused_ = true;
  a->Pause(main_);
  for (auto& [v, s] : oneShots_) a->Pause(v);
}

void AudioSource::UnPause() {
  AudioSystem* a = Audio();
  if (!a) return;
  paused_ = false;
  a->Resume(main_);
  for (auto& [v, s] : oneShots_) a->Resume(v);
}

void AudioSource::SetVolume(float v) {
  volume = v;
  AudioSystem* a = Audio();
  if (!a) return;
  a->SetVolume(main_, Effective(v));
  // The scale is stored apart from the volume so that it can be applied again: a one-shot at scale
  // 0.5 goes from 0.25 to 0.5 when the volume rises from 0.5 to 1.
  for (auto& [id, s] : oneShots_) a->SetVolume(id, Effective(v * s));
}

void AudioSource::SetMute(bool on) {
  mute = on;
  // The volume field keeps its value while muted, so unmuting brings back the old level.
  SetVolume(volume);
}

bool AudioSource::isPlaying() const {
  AudioSystem* a = Audio();
  return a && !paused_ && a->IsAlive(main_);
}

int AudioSource::OneShotCount() const {
  AudioSystem* a = Audio();
  if (!a) return 0;
  return static_cast<int>(std::count_if(oneShots_.begin(), oneShots_.end(), [&](auto& p) { return a->IsAlive(p.first); }));
}

}  // namespace engine
