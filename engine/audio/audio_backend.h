#pragma once
// The audio device behind the players: voices started from clips, stopped,
// paused, resumed and turned up or down. The SDL2_mixer backend plays them;
// the null backend (headless runs, tests) records every call.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

using VoiceId = uint64_t;  // 0 is never a voice

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* Name() const = 0;
  // Starts the clip from its beginning; 0 when it cannot be played.
  virtual VoiceId Start(const AudioClip& clip, float volume, bool loop) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void Pause(VoiceId voice) = 0;
  virtual void Resume(VoiceId voice) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  // Sounding or paused; false once a one-shot has run out or it was stopped.
  virtual bool IsAlive(VoiceId voice) const = 0;
  // Real seconds passed (the null backend plays clips out in simulated time).
  virtual void Advance(double seconds) {}
};

// One recorded call of the null backend.
struct AudioCall {
  std::string op;  // "Start", "Stop", "Pause", "Resume", "SetVolume", "End"
  std::string clip;
  float volume = 0;
  bool loop = false;
  VoiceId voice = 0;
  double at = 0;  // backend time (real seconds advanced so far)
};

class NullAudioBackend : public AudioBackend {
 public:
  struct Voice {
    VoiceId id = 0;
    AudioClip clip;
    float volume = 1;
    bool loop = false;
    bool paused = false;
    double position = 0;  // seconds into the clip
    int passes = 0;       // completed passes of a looping clip
  };

  const char* Name() const override { return "null"; }
  VoiceId Start(const AudioClip& clip, float volume, bool loop) override;
  void Stop(VoiceId voice) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  bool IsAlive(VoiceId voice) const override;
  void Advance(double seconds) override;

  const std::vector<AudioCall>& Calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }
  // Calls of one kind ("Start"), in order.
  std::vector<AudioCall> CallsOf(const std::string& op) const;
  const Voice* FindVoice(VoiceId voice) const;
  std::vector<const Voice*> LiveVoices() const;
  double Now() const { return now_; }

 private:
  Voice* Find(VoiceId voice);
  void Record(const std::string& op, const Voice& v);
  std::vector<Voice> voices_;
  std::vector<AudioCall> calls_;
  VoiceId next_ = 1;
  double now_ = 0;
};

// SDL2_mixer: every clip decoded once into a chunk, every voice one channel.
// Returns nullptr (and logs why) when the audio device cannot be opened.
std::unique_ptr<AudioBackend> CreateSdlAudioBackend();

}  // namespace engine
