// Downloaded pictures: any bytes decode to a picture within the limits or
// to an error, never to a crash or an allocation the header did not allow.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/render/picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Image img;
  std::string error;
  engine::PictureLimits limits;
  limits.maxSide = 512;
  bool ok = engine::DecodePicture(std::string_view(reinterpret_cast<const char*>(data), size), img, &error, limits);
  if (ok && (img.width <= 0 || img.height <= 0 || img.width > limits.maxSide || img.height > limits.maxSide ||
             img.rgba.size() != static_cast<size_t>(img.width) * img.height * 4))
    std::abort();
  if (!ok && error.empty()) std::abort();
  return 0;
}
