#include "engine/render/picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>

namespace engine {

namespace {

enum class Kind { None, Png, Jpeg };

unsigned Byte(std::string_view b, size_t i) { return static_cast<unsigned char>(b[i]); }
unsigned Be16(std::string_view b, size_t i) { return Byte(b, i) << 8 | Byte(b, i + 1); }
unsigned long Be32(std::string_view b, size_t i) {
  return static_cast<unsigned long>(Be16(b, i)) << 16 | Be16(b, i + 2);
}

// The picture's kind and size as its header states them.
Kind ReadHeader(std::string_view b, unsigned long& width, unsigned long& height) {
  static const char png[] = "\x89PNG\r\n\x1a\n";
  if (b.size() >= 24 && std::memcmp(b.data(), png, 8) == 0 && b.substr(12, 4) == "IHDR") {
    width = Be32(b, 16);
    height = Be32(b, 20);
    return Kind::Png;
  }
  if (b.size() >= 4 && Byte(b, 0) == 0xFF && Byte(b, 1) == 0xD8) {
    // Walk the segments to the first frame header (SOF0..SOF15 but DHT, JPG and DAC).
    size_t at = 2;
    while (at + 4 <= b.size()) {
      if (Byte(b, at) != 0xFF) return Kind::None;
      unsigned marker = Byte(b, at + 1);
      if (marker == 0xFF) {
        ++at;
        continue;
      }
      if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
        at += 2;
        continue;
      }
      unsigned length = Be16(b, at + 2);
      if (length < 2) return Kind::None;
      bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
      if (frame) {
        if (at + 9 > b.size()) return Kind::None;
        height = Be16(b, at + 5);
        width = Be16(b, at + 7);
        return Kind::Jpeg;
      }
      if (marker == 0xD9 || marker == 0xDA) return Kind::None;  // end or scan before any frame header
      at += 2 + length;
    }
  }
  return Kind::None;
}

// Every chunk of a PNG lies inside the bytes, up to IEND. The decoder reads
// past a cut-off file without noticing (and can loop there for ever), so
// nothing else reaches it.
bool PngChunksComplete(std::string_view b) {
  size_t at = 8;
  while (at + 12 <= b.size()) {
    unsigned long length = Be32(b, at);
    if (length > 0x7FFFFFFFul || length > b.size() - at - 12) return false;
    if (b.substr(at + 4, 4) == "IEND") return true;
    at += 12 + length;
  }
  return false;
}

}  // namespace

bool DecodePicture(std::string_view bytes, Image& out, std::string* error, PictureLimits limits) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (bytes.size() > (64u << 20)) return fail("a picture file of " + std::to_string(bytes.size()) + " bytes is too long");
  unsigned long w = 0, h = 0;
  Kind kind = ReadHeader(bytes, w, h);
  if (kind == Kind::None) return fail("not a PNG or JPEG picture");
  if (w == 0 || h == 0 || w > static_cast<unsigned long>(limits.maxSide) || h > static_cast<unsigned long>(limits.maxSide))
    return fail("a picture of " + std::to_string(w) + "x" + std::to_string(h) + " pixels is beyond " +
                std::to_string(limits.maxSide) + " a side");
  if (kind == Kind::Png && !PngChunksComplete(bytes)) return fail("the picture does not decode: a PNG cut off or with a chunk beyond its end");
  std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)> rw(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())),
                                                        SDL_RWclose);
  if (!rw) return fail(SDL_GetError());
  // the decoder of the kind the header names, never the one SDL_image would guess from the bytes
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> decoded(
      kind == Kind::Png ? IMG_LoadPNG_RW(rw.get()) : IMG_LoadJPG_RW(rw.get()), SDL_FreeSurface);
  if (!decoded) return fail(std::string("the picture does not decode: ") + IMG_GetError());
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0),
                                                                SDL_FreeSurface);
  if (!rgba) return fail(std::string("the picture does not convert: ") + SDL_GetError());
  if (static_cast<unsigned long>(rgba->w) != w || static_cast<unsigned long>(rgba->h) != h)
    return fail("the picture decodes to another size than its header states");
  out.width = rgba->w;
  out.height = rgba->h;
  out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
  for (int y = 0; y < out.height; ++y)
    std::memcpy(out.rgba.data() + static_cast<size_t>(y) * out.width * 4,
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch, static_cast<size_t>(out.width) * 4);
  return true;
}

}  // namespace engine
