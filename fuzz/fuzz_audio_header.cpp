// The sound-file header reader: any bytes give a length or an error naming the file.
#include <cstdint>
#include <string>

#include "engine/audio/audio_clip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::AudioClipInfo info;
  std::string error;
  if (!engine::ReadAudioHeaderBytes(data, size, "audio/fuzz.ogg", info, &error) &&
      error.find("audio/fuzz.ogg") == std::string::npos)
    __builtin_trap();
  if (!(info.length >= 0)) __builtin_trap();
  return 0;
}
