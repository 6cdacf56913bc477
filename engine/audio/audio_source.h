#pragma once
// An audio player on a scene object: one current clip (played, delayed,
// looped, paused and resumed) and any number of overlapping one-shots.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace engine {

class AudioSource : public Component {
  PINFOLD_TYPE(AudioSource)
 public:
  // scene data
  AudioClip clip;
  float volume = 1;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = false;

  template <class Self>
  static void Describe(Fields<Self>& f) {
    f.Field("clip", &AudioSource::clip);
    f.Field("volume", &AudioSource::volume);
    f.Field("loop", &AudioSource::loop);
    f.Field("mute", &AudioSource::mute);
    f.Field("playOnAwake", &AudioSource::playOnAwake);
  }

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Replaces the current clip; what it was playing stops.
  void SetClip(const AudioClip& c);
  // Resumes after Pause; otherwise starts the current clip from its beginning.
  void Play();
  // Starts the current clip from its beginning after `delay` real seconds.
  void PlayDelayed(double delay);
  // Plays a clip once at volume × volumeScale, beside whatever already plays.
  void PlayOneShot(const AudioClip& c, float volumeScale = 1);
  // Stops the current clip and every one-shot.
  void Stop();
  void Pause();
  void UnPause();
  void SetVolume(float v);
  void SetLoop(bool on) { loop = on; }
  void SetMute(bool on);

  // The current clip is sounding (or waiting to start) and not paused.
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  // How many one-shots still sound.
  int OneShotCount() const;

 private:
  AudioSystem* Audio() const;
  float Effective(float v) const { return mute ? 0.f : v; }
  VoiceId main_ = 0;
  std::vector<std::pair<VoiceId, float>> oneShots_;  // voice, volume scale
  bool paused_ = false;
};

}  // namespace engine
