#pragma once
// Pictures from outside the assets (icons downloaded from the web): PNG or
// JPEG bytes decoded to straight RGBA. The size is read from the file's
// header and checked before anything is decoded, so a small file that
// claims a huge picture costs nothing.
#include <string>
#include <string_view>

#include "engine/render/art.h"

namespace engine {

struct PictureLimits {
  int maxSide = 2048;  // pixels, each way
};

// False (with `error` saying why) for anything but a PNG or JPEG within the limits.
bool DecodePicture(std::string_view bytes, Image& out, std::string* error, PictureLimits limits = {});

}  // namespace engine
