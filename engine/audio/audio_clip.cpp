/*
 * Finds out how long a sound is, and its channels and sample rate, from the file's bytes without
 * decoding the audio. A clip is loaded by name: the cache is asked first, then an .ogg or .wav
 * file is read and its first bytes, not its extension, choose the parser. Clips of the same name
 * share one info record, and a failed load gives a clip without one. Scene fields go through the
 * same path.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

#include "engine/base/paths.h"

namespace engine {

namespace {

// name() and file() return references, so a clip without info needs a string that outlives the
// call.
const std::string kEmpty;

// Puts the bytes together by hand, so the result does not depend on the machine's byte order: 44
// AC 00 00 in hex gives 44100. The top byte is widened first because shifting it as an int could
// overflow. Callers make sure the bytes exist.
uint32_t Le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t Le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint64_t Le64(const unsigned char* p) { return Le32(p) | (uint64_t(Le32(p + 4)) << 32); }

// Walks the chunks after the 12-byte RIFF/WAVE header. Length is data bytes over bytes per second:
// 352800 / 176400 = 2 seconds. The format chunk has to come before the data, since it supplies the
// rate.
bool ReadWav(const std::vector<unsigned char>& d, AudioClipInfo& out, std::string* error) {
  size_t pos = 12;
  uint32_t byteRate = 0;
  while (pos + 8 <= d.size()) {
    uint32_t size = Le32(&d[pos + 4]);
    if (!std::memcmp(&d[pos], "fmt ", 4) && pos + 8 + 16 <= d.size()) {
      out.channels = Le16(&d[pos + 10]);
      out.sampleRate = static_cast<int>(Le32(&d[pos + 12]));
      byteRate = Le32(&d[pos + 16]);
    } else if (!std::memcmp(&d[pos], "data", 4)) {
      if (byteRate == 0) break;
      uint64_t avail = d.size() - (pos + 8);
      // The stated size may exceed what the file holds, as in a cut-off recording, so only bytes
      // really present count.
      out.length = static_cast<double>(std::min<uint64_t>(size, avail)) / byteRate;
      return true;
    }
    // in 64 bits: a chunk size near 2^32 must not wrap around to a step of zero
    pos += 8 + static_cast<size_t>(size) + (size & 1u);
  }
  if (error) *error = "not a readable WAV file (no fmt or data chunk)";
  return false;
}

bool ReadOgg(const std::vector<unsigned char>& d, AudioClipInfo& out, std::string* error) {
  // The identification header sits in the first page; the stream's length is
  // the granule position of its last page.
  static const unsigned char kVorbis[] = {1, 'v', 'o', 'r', 'b', 'i', 's'};
  auto it = std::search(d.begin(), d.begin() + std::min<size_t>(d.size(), 512), std::begin(kVorbis), std::end(kVorbis));
  // Sixteen bytes from the match are needed because the sample rate read below takes up bytes 12
  // to 15 of the header.
  if (it == d.begin() + std::min<size_t>(d.size(), 512) || d.end() - it < 16) {
    if (error) *error = "not an Ogg Vorbis file (no identification header)";
    return false;
  }
  size_t id = static_cast<size_t>(it - d.begin());
  out.channels = d[id + 11];
  out.sampleRate = static_cast<int>(Le32(&d[id + 12]));
  uint64_t granule = 0;
  // Searches backwards, so the first "OggS" found is the last page. It starts 27 bytes from the
  // end, the smallest page header. `p` is unsigned, so the loop stops by the test inside it
  // instead of counting below 0.
  for (size_t p = d.size() >= 27 ? d.size() - 27 : 0;; --p) {
    if (p + 14 <= d.size() && !std::memcmp(&d[p], "OggS", 4)) {
      granule = Le64(&d[p + 6]);
      break;
    }
    if (p == 0) break;
  }
  // A granule position of all ones means that no packet ends on that page, so it gives no length.
  if (out.sampleRate <= 0 || granule == 0 || granule == ~0ull) {
    if (error) *error = "Ogg Vorbis file without a readable length";
    return false;
  }
  // The granule position counts samples per channel: 132300 at 44100 Hz is 3 seconds.
  out.length = static_cast<double>(granule) / out.sampleRate;
  return true;
}

}  // namespace

bool ReadAudioHeaderBytes(const unsigned char* data, size_t size, const std::string& file, AudioClipInfo& out,
                          std::string* error) {
  std::vector<unsigned char> d(data, data + size);
  std::string why;
  bool ok = false;
  // The size test also covers ReadWav, which starts at byte 12 without checking.
  if (d.size() >= 12 && !std::memcmp(d.data(), "RIFF", 4) && !std::memcmp(&d[8], "WAVE", 4))
    ok = ReadWav(d, out, &why);
  else if (d.size() >= 4 && !std::memcmp(d.data(), "OggS", 4))
    ok = ReadOgg(d, out, &why);
  else
    why = "neither Ogg Vorbis nor WAV";
  if (!ok && error) *error = "'" + file + "': " + why;
  return ok;
}

bool ReadAudioHeader(const std::string& file, AudioClipInfo& out, std::string* error) {
  std::string why;
  auto bytes = Paths::ReadText(file, &why);
  if (!bytes) {
    if (error) *error = "'" + file + "': " + why;
    return false;
  }
  return ReadAudioHeaderBytes(reinterpret_cast<const unsigned char*>(bytes->data()), bytes->size(), file, out, error);
}

AudioClip AudioClip::Load(const std::string& name, std::string* error) {
  static std::mutex lock;
  static std::map<std::string, std::shared_ptr<const AudioClipInfo>> cache;
  AudioClip clip;
  if (!Paths::IsSafeAssetName(name)) {
    if (error) *error = "'" + name + "' is not a valid clip name";
    return clip;
  }
  std::filesystem::path dir = Paths::Assets() / "audio";
  std::lock_guard<std::mutex> g(lock);
  // The key has no extension, so it stands for whichever of the two files was found.
  std::string key = (dir / name).string();
  if (auto hit = cache.find(key); hit != cache.end()) {
    clip.info_ = hit->second;
    return clip;
  }
  // The .ogg wins when both exist. If it is there but unreadable, loading fails with its error
  // instead of trying the .wav.
  for (const char* ext : {".ogg", ".wav"}) {
    std::filesystem::path file = dir / (name + ext);
    std::error_code ec;
    // With an error code, a path that cannot be examined counts as absent instead of throwing.
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    auto info = std::make_shared<AudioClipInfo>();
    info->name = name;
    info->file = file.string();
    std::string why;
    if (!ReadAudioHeader(info->file, *info, &why)) {
      if (error) *error = "audio file " + why;
      return clip;
    }
    cache[key] = info;
    clip.info_ = info;
    return clip;
  }
  if (error) *error = "audio file '" + (dir / (name + ".ogg")).string() + "' not found (nor .wav)";
  return clip;
}

const std::string& AudioClip::name() const { return info_ ? info_->name : kEmpty; }
const std::string& AudioClip::file() const { return info_ ? info_->file : kEmpty; }

// Clears the target first, so null or an empty name in the scene data means no clip and is not an
// error.
void FieldCodec<AudioClip>::Read(const Json& v, AudioClip& out, LoadContext& ctx) {
  out = AudioClip{};
  if (v.is_null() || (v.is_string() && v.get<std::string>().empty())) return;
  if (!v.is_string()) ctx.Fail("expected a clip name");
  std::string error;
  out = AudioClip::Load(v.get<std::string>(), &error);
  if (!out) ctx.Fail(error);
}

}  // namespace engine
