/*
 * Plays clips on SDL_mixer channels and gives callers voice numbers in place of channel numbers.
 * The factory returns a backend after the device and mixer have opened, and null otherwise. Start
 * loads a clip once into a cache, takes a free channel and records the new voice on it. The other
 * calls look that voice up and do nothing once it has ended or its channel plays another sound.
 */
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <map>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/base/log.h"

namespace engine {

namespace {

class SdlAudioBackend : public AudioBackend {
 public:
  ~SdlAudioBackend() override {
    // Channels stop first because they play from the chunks freed next, and both must happen while
    // the mixer is still open.
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      Log::Warn(std::string("audio: no audio device (") + SDL_GetError() + "); sounds are off");
      return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
      Log::Warn(std::string("audio: cannot open the mixer (") + Mix_GetError() + "); sounds are off");
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    channels_.assign(static_cast<size_t>(Mix_AllocateChannels(kChannels)), 0);
    return true;
  }

  const char* Name() const override { return "sdl2_mixer"; }

  VoiceId Start(const AudioClip& clip, float volume, bool loop) override {
    Mix_Chunk* chunk = ChunkOf(clip);
    if (!chunk) return 0;
    int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    // Doubling from 32 gives 64, 128 and 256, where growth stops and a further sound returns 0.
    if (ch < 0 && channels_.size() < kMaxChannels) {
      // every channel busy: grow the mixer rather than drop the sound
      channels_.resize(static_cast<size_t>(Mix_AllocateChannels(static_cast<int>(channels_.size()) * 2)), 0);
      ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (ch < 0 || static_cast<size_t>(ch) >= channels_.size()) return 0;
    Mix_Volume(ch, ToMixer(volume));
    VoiceId id = next_++;
    channels_[static_cast<size_t>(ch)] = id;
    return id;
  }

  void Stop(VoiceId voice) override {
    if (int ch = ChannelOf(voice); ch >= 0) {
      Mix_HaltChannel(ch);
      channels_[static_cast<size_t>(ch)] = 0;
    }
  }
  void Pause(VoiceId voice) override {
    if (int ch = ChannelOf(voice); ch >= 0) Mix_Pause(ch);
  }
  void Resume(VoiceId voice) override {
    if (int ch = ChannelOf(voice); ch >= 0) Mix_Resume(ch);
  }
  void SetVolume(VoiceId voice, float volume) override {
    if (int ch = ChannelOf(voice); ch >= 0) Mix_Volume(ch, ToMixer(volume));
  }
  bool IsAlive(VoiceId voice) const override { return ChannelOf(voice) >= 0; }

 private:
  static constexpr int kChannels = 32;
  static constexpr size_t kMaxChannels = 256;

  // Clamps, then rounds to the nearest mixer step: with a maximum of 128, 0.7 gives 89.6 + 0.5,
  // cut to 90.
  static int ToMixer(float v) { return static_cast<int>(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME + 0.5f); }

  int ChannelOf(VoiceId voice) const {
    if (voice == 0) return -1;
    for (size_t i = 0; i < channels_.size(); ++i)
      if (channels_[i] == voice) {
        int ch = static_cast<int>(i);
        // A finished sound leaves its number in the table until the channel is reused, so the
        // mixer has to confirm that the voice is still playing or paused.
        return Mix_Playing(ch) || Mix_Paused(ch) ? ch : -1;
      }
    return -1;
  }

  Mix_Chunk* ChunkOf(const AudioClip& clip) {
    if (!clip) return nullptr;
    auto it = chunks_.find(clip.file());
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(clip.file().c_str());
    if (!chunk) Log::Error("audio: cannot decode '" + clip.file() + "': " + Mix_GetError());
    // A failed load is stored as null too, so the file is tried and reported once and later starts
    // return 0 quietly.
    chunks_[clip.file()] = chunk;
    return chunk;
  }

  std::map<std::string, Mix_Chunk*> chunks_;
  std::vector<VoiceId> channels_;  // the voice on each channel
  VoiceId next_ = 1;
};

}  // namespace

std::unique_ptr<AudioBackend> CreateSdlAudioBackend() {
  auto b = std::make_unique<SdlAudioBackend>();
  if (!b->Open()) return nullptr;
  return b;
}

}  // namespace engine
