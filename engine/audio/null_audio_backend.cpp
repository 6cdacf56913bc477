/*
 * Simulates playback without a device: voices are table entries whose positions move only in
 * Advance, and calls that take effect are logged with the simulated time. A voice exists from
 * Start until it is stopped or a one-shot runs out, and calls with an id that is gone change and
 * log nothing.
 */
#include <algorithm>

#include "engine/audio/audio_backend.h"

namespace engine {

NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) {
  for (auto& v : voices_)
    if (v.id == voice) return &v;
  return nullptr;
}

const NullAudioBackend::Voice* NullAudioBackend::FindVoice(VoiceId voice) const {
  for (auto& v : voices_)
    if (v.id == voice) return &v;
  return nullptr;
}

void NullAudioBackend::Record(const std::string& op, const Voice& v) {
  calls_.push_back(AudioCall{op, v.clip.name(), v.volume, v.loop, v.id, now_});
}

VoiceId NullAudioBackend::Start(const AudioClip& clip, float volume, bool loop) {
  if (!clip) return 0;
  Voice v;
  v.id = next_++;
  v.clip = clip;
  v.volume = volume;
  v.loop = loop;
  voices_.push_back(v);
  Record("Start", v);
  return v.id;
}

void NullAudioBackend::Stop(VoiceId voice) {
  auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
  if (it == voices_.end()) return;
  // Recorded before the erase, which destroys the voice being described.
  Record("Stop", *it);
  voices_.erase(it);
}

void NullAudioBackend::Pause(VoiceId voice) {
  // Repeating a state logs nothing, so two pauses in a row give one "Pause" entry; Resume and
  // SetVolume work alike.
  if (Voice* v = Find(voice); v && !v->paused) {
    v->paused = true;
    Record("Pause", *v);
  }
}

void NullAudioBackend::Resume(VoiceId voice) {
  if (Voice* v = Find(voice); v && v->paused) {
    v->paused = false;
    Record("Resume", *v);
  }
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
  if (Voice* v = Find(voice); v && v->volume != volume) {
    v->volume = volume;
    Record("SetVolume", *v);
  }
}

bool NullAudioBackend::IsAlive(VoiceId voice) const { return FindVoice(voice) != nullptr; }

void NullAudioBackend::Advance(double seconds) {
  now_ += seconds;
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = *it;
    if (!v.paused) v.position += seconds;
    double len = v.clip.length();
    // A clip of unknown length (0) never ends, and the check also keeps the loop below from
    // running forever.
    if (len > 0 && v.position >= len) {
      if (v.loop) {
        // One step may cover several passes: with a 2-second clip at 1.5, advancing 3 seconds
        // gives 4.5, hence two passes and position 0.5.
        while (v.position >= len) {
          v.position -= len;
          ++v.passes;
        }
      } else {
        // The entry carries the time at the end of the step: a 1-second clip advanced by 1.5 from
        // time 0 logs "End" at 1.5.
        Record("End", v);
        it = voices_.erase(it);
        continue;
      }
    }
    ++it;
  }
}

std::vector<AudioCall> NullAudioBackend::CallsOf(const std::string& op) const {
  std::vector<AudioCall> out;
  for (auto& c : calls_)
    if (c.op == op) out.push_back(c);
  return out;
}

std::vector<const NullAudioBackend::Voice*> NullAudioBackend::LiveVoices() const {
  std::vector<const Voice*> out;
  // The pointers lead into voices_, so they hold only until a voice is added or removed.
  for (auto& v : voices_) out.push_back(&v);
  return out;
}

}  // namespace engine
