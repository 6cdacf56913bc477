// Sound-file headers from outside data: a hostile chunk size must end the
// scan, not loop or read past the end.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace {
std::vector<unsigned char> WavWithChunk(const char tag[4], uint32_t size) {
  std::vector<unsigned char> d = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
  d.insert(d.end(), tag, tag + 4);
  for (int i = 0; i < 4; ++i) d.push_back(static_cast<unsigned char>(size >> (8 * i)));
  d.resize(d.size() + 16, 0);
  return d;
}
}  // namespace

TEST(AudioHeader, ChunkSizesNearTheLimitEndTheScan) {
  for (uint32_t size : {0xFFFFFFF8u, 0xFFFFFFF7u, 0xFFFFFFFFu, 0x7FFFFFFFu}) {
    std::vector<unsigned char> d = WavWithChunk("junk", size);
    engine::AudioClipInfo info;
    std::string error;
    EXPECT_FALSE(engine::ReadAudioHeaderBytes(d.data(), d.size(), "hostile.wav", info, &error)) << size;
  }
}
