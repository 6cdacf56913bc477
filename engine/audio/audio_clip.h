#pragma once
// A sound or tune, referenced by name: "music_game_1" is
// assets/audio/music_game_1.ogg (or .wav). Scene files list clips by name;
// a name whose file is missing is an error naming the file.
#include <memory>
#include <string>

#include "engine/scene/fields.h"

namespace engine {

struct AudioClipInfo {
  std::string name;
  std::string file;     // full path of the sound file
  double length = 0;    // seconds; 0 when the header could not be read
  int sampleRate = 0;
  int channels = 0;
};

class AudioClip {
 public:
  AudioClip() = default;

  // Finds the clip's file under the assets' audio folder; an empty clip and
  // the reason in `error` when the name is unsafe or no file has that name.
  static AudioClip Load(const std::string& name, std::string* error = nullptr);

  explicit operator bool() const { return info_ != nullptr; }
  bool operator==(const AudioClip& o) const { return info_ == o.info_; }
  // The clip's name, empty for no clip (log lines print it as is).
  const std::string& name() const;
  const std::string& file() const;
  double length() const { return info_ ? info_->length : 0; }
  const AudioClipInfo* Info() const { return info_.get(); }

 private:
  std::shared_ptr<const AudioClipInfo> info_;
};

// Reads the length and format of an Ogg Vorbis or WAV file from its headers.
bool ReadAudioHeader(const std::string& file, AudioClipInfo& out, std::string* error = nullptr);
// The same from the file's bytes; `file` names it in errors.
bool ReadAudioHeaderBytes(const unsigned char* data, size_t size, const std::string& file, AudioClipInfo& out,
                          std::string* error = nullptr);

template <>
struct FieldCodec<AudioClip> {
  static void Read(const Json& v, AudioClip& out, LoadContext& ctx);
};

}  // namespace engine
