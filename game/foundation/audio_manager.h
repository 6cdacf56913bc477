#pragma once
// The sound service: background music, sound effects, one looping ambient
// effect and button clicks, each on its own player. The saved music and sound
// switches are read when something starts; what already plays keeps playing.
#include <functional>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/routine/routine.h"
#include "game/foundation/singleton.h"

namespace game {

class AudioManager : public Singleton<AudioManager> {
  PINFOLD_TYPE(AudioManager)
 public:
  // scene data
  engine::Ref<engine::AudioSource> music;
  engine::Ref<engine::AudioSource> sound;
  engine::Ref<engine::AudioSource> soundLoop;
  engine::Ref<engine::AudioSource> soundClick;
  engine::AudioClip clickClip;

  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    Singleton<AudioManager>::Describe(f);
    f.Field("music", &AudioManager::music);
    f.Field("sound", &AudioManager::sound);
    f.Field("soundLoop", &AudioManager::soundLoop);
    f.Field("soundClick", &AudioManager::soundClick);
    f.Field("clickClip", &AudioManager::clickClip);
    f.Method("PauseMusic", &AudioManager::PauseMusic);
    f.Method("StopMusic", &AudioManager::StopMusic);
    f.Method("ReplayMusic", &AudioManager::ReplayMusic);
    f.Method("StopSoundLoop", &AudioManager::StopSoundLoop);
    f.Method("StopSoundSingle", &AudioManager::StopSoundSingle);
  }

  // run-time state: working value of a gradual music-volume change
  float volumeMusic = 0;

  // Where the saved switches are read (the saved state; tests install their own).
  static void SetSwitchSource(std::function<bool()> isMusic, std::function<bool()> isSound);
  static bool IsMusicOn();
  static bool IsSoundOn();

  // --- music
  virtual void PlayMusic(const engine::AudioClip& clip, bool loop);
  // The same by clip name (scene lists such as "lstMusicInGame"); an unknown name is logged.
  void PlayMusic(const std::string& clipName, bool loop);
  virtual void PauseMusic();
  virtual void StopMusic();
  virtual void ReplayMusic();
  // `speed` is in volume units per second; gradual changes advance on fixed steps.
  virtual void SetVolume(float volume, bool isGradual, float speed);

  // --- sounds
  virtual void PlaySoundLoop(const engine::AudioClip& clip, float volume, float delay);
  virtual void StopSoundLoop();
  virtual void PlaySound(const engine::AudioClip& clip, float volume);
  virtual void PlaySoundCheckLoop(const engine::AudioClip& clip, float volume, bool loop);
  virtual void StopSoundSingle();
  virtual void PlaySoundDelay(const engine::AudioClip& clip, float volume, float delay);
  virtual void PlaySoundClick(const engine::AudioClip& clip, float volume);
  virtual void PlaySoundClick(float volume);

  // By name, for callers that hold names; an unknown name is logged and nothing plays.
  void PlaySound(const std::string& clipName, float volume);

 private:
  engine::Routine IESetVolume(float target, float speed);
};

}  // namespace game
