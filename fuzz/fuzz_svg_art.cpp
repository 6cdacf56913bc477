// SVG art: any bytes as an art file load to a size and pivot or to an error
// naming the file; art that loads rasterises at a small size.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/log.h"
#include "engine/base/paths.h"
#include "engine/render/art.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path dir = [] {
    engine::Log::SetSilent(true);
    auto d = std::filesystem::temp_directory_path() / ("pinfold-fuzz-art-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d / "art");
    engine::Paths::SetAssets(d);
    return d;
  }();
  std::ofstream(dir / "art" / "fuzz.svg", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  engine::ArtLibrary& art = engine::ArtLibrary::Get();
  art.Clear();
  std::string error;
  engine::Vec2 worldSize, pivot;
  if (!art.Info("fuzz", &worldSize, &pivot, &error)) {
    if (error.find("fuzz.svg") == std::string::npos) __builtin_trap();
    return 0;
  }
  if (!(worldSize.x > 0 && worldSize.y > 0) || !std::isfinite(pivot.x) || !std::isfinite(pivot.y)) __builtin_trap();
  // at most 64 pixels a side, whatever size the file claims
  float scale = 64.0f / std::max(worldSize.x, worldSize.y) / engine::kSvgUnitsPerWorldUnit;
  engine::Image image;
  if (art.Rasterise("fuzz", scale, image, &error) &&
      image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4)
    __builtin_trap();
  return 0;
}
