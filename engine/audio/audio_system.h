#pragma once
// The audio service of a runtime: owns the backend, starts delayed voices
// when their wait (real seconds) is over, and lets the backend play clips out.
// Headless runtimes get the recording null backend; a window gets SDL2_mixer
// (or the null backend when no device opens).
#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/scene/runtime.h"

namespace engine {

class AudioSystem : public System {
 public:
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend);

  // The runtime's audio service, added with the default backend when absent.
  static AudioSystem& Of(Runtime& rt);
  // Of the current runtime; nullptr without one.
  static AudioSystem* Current();
  // Replaces the backend (a command that opens a window, or a test).
  static AudioSystem& Install(Runtime& rt, std::unique_ptr<AudioBackend> backend);

  AudioBackend& Backend() { return *backend_; }
  // The null backend when that is what plays, else nullptr.
  NullAudioBackend* Recorder() { return dynamic_cast<NullAudioBackend*>(backend_.get()); }

  // A voice that starts after `delay` real seconds (at once for 0).
  VoiceId Play(const AudioClip& clip, float volume, bool loop, double delay = 0);
  void Stop(VoiceId voice);
  void Pause(VoiceId voice);
  void Resume(VoiceId voice);
  void SetVolume(VoiceId voice, float volume);
  // Waiting to start, sounding or paused.
  bool IsAlive(VoiceId voice) const;
  bool IsPaused(VoiceId voice) const;

  void Animate(double dt) override;

 private:
  struct Voice {
    VoiceId id = 0;
    VoiceId backendVoice = 0;
    AudioClip clip;
    float volume = 1;
    bool loop = false;
    bool paused = false;
    double wait = 0;  // real seconds until it starts
  };
  Voice* Find(VoiceId id);
  const Voice* Find(VoiceId id) const;

  std::unique_ptr<AudioBackend> backend_;
  std::vector<Voice> voices_;
  VoiceId next_ = 1;
};

}  // namespace engine
