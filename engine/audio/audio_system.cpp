/*
 * Keeps a table of voices whose ids are its own, separate from the backend's, so a delayed voice
 * has a usable id before the backend knows of it. A backendVoice of 0 marks a voice still waiting.
 * Animate counts the waits down, starts voices that are due and removes those the backend has
 * finished; the other calls change the table entry and pass the change on once a backend voice
 * exists.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/base/log.h"

namespace engine {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
  // backend_ is never null after this, so the other methods use it unchecked.
  if (!backend_) backend_ = std::make_unique<NullAudioBackend>();
}

AudioSystem& AudioSystem::Of(Runtime& rt) {
  if (AudioSystem* s = rt.GetSystem<AudioSystem>()) return *s;
  std::unique_ptr<AudioBackend> backend;
  if (!rt.headless) backend = CreateSdlAudioBackend();
  return *rt.AddSystem(std::make_unique<AudioSystem>(std::move(backend)));
}

AudioSystem* AudioSystem::Current() {
  Runtime* rt = Runtime::Current();
  return rt ? &Of(*rt) : nullptr;
}

AudioSystem& AudioSystem::Install(Runtime& rt, std::unique_ptr<AudioBackend> backend) {
  AudioSystem& s = Of(rt);
  // The backend ids belong to the old backend, so its voices are stopped before it is replaced.
  // next_ is not reset, so an id from before the swap never matches a newer voice.
  for (auto& v : s.voices_)
    if (v.backendVoice) s.backend_->Stop(v.backendVoice);
  s.voices_.clear();
  s.backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
  return s;
}

AudioSystem::Voice* AudioSystem::Find(VoiceId id) {
  for (auto& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

const AudioSystem::Voice* AudioSystem::Find(VoiceId id) const {
  for (auto& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

VoiceId AudioSystem::Play(const AudioClip& clip, float volume, bool loop, double delay) {
  if (!clip) return 0;
  Voice v;
  v.id = next_++;
  v.clip = clip;
  v.volume = volume;
  v.loop = loop;
  v.wait = delay;
  if (delay <= 0) {
    v.backendVoice = backend_->Start(clip, volume, loop);
    // A failed immediate start returns 0 and leaves no entry. A delayed voice gets its id first,
    // and Animate drops it if the start fails later.
    if (!v.backendVoice) return 0;
  }
  voices_.push_back(v);
  return v.id;
}

void AudioSystem::Stop(VoiceId id) {
  auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == id; });
  if (it == voices_.end()) return;
  if (it->backendVoice) backend_->Stop(it->backendVoice);
  voices_.erase(it);
}

void AudioSystem::Pause(VoiceId id) {
  if (Voice* v = Find(id)) {
    // For a waiting voice this flag alone stops the countdown.
    v->paused = true;
    if (v->backendVoice) backend_->Pause(v->backendVoice);
  }
}

void AudioSystem::Resume(VoiceId id) {
  if (Voice* v = Find(id)) {
    v->paused = false;
    if (v->backendVoice) backend_->Resume(v->backendVoice);
  }
}

void AudioSystem::SetVolume(VoiceId id, float volume) {
  if (Voice* v = Find(id)) {
    v->volume = volume;
    if (v->backendVoice) backend_->SetVolume(v->backendVoice, volume);
  }
}

bool AudioSystem::IsAlive(VoiceId id) const {
  const Voice* v = Find(id);
  // The backend is asked because a finished voice keeps its entry until the next Animate.
  return v && (!v->backendVoice || backend_->IsAlive(v->backendVoice));
}

bool AudioSystem::IsPaused(VoiceId id) const {
  const Voice* v = Find(id);
  return v && v->paused;
}

void AudioSystem::Animate(double) {
  Runtime* rt = Runtime::Current();
  double dt = rt ? rt->clock.unscaledDeltaTime : 0;
  // Advancing before the loop means a voice started in this pass begins at position zero, without
  // this frame's time.
  backend_->Advance(dt);
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = *it;
    if (!v.backendVoice && !v.paused) {
      v.wait -= dt;
      // The tolerance absorbs rounding: taking 0.1 from 1.0 ten times leaves about 1.4e-16, which
      // would otherwise cost another frame.
      if (v.wait <= 1e-9) {
        v.backendVoice = backend_->Start(v.clip, v.volume, v.loop);
        if (!v.backendVoice) {
          it = voices_.erase(it);
          continue;
        }
      }
    } else if (v.backendVoice && !backend_->IsAlive(v.backendVoice)) {
      it = voices_.erase(it);
      continue;
    }
    ++it;
  }
}

}  // namespace engine
