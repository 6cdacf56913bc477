#pragma once
// Vector art: SVG files under assets/art/ ("pins/pin_long" ->
// assets/art/pins/pin_long.svg). 100 SVG units are 1 world unit. Each piece
// is parsed once and rasterised once per scale into a texture of the
// current renderer, then cached.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/renderer.h"

namespace engine {

constexpr float kSvgUnitsPerWorldUnit = 100.0f;

// A piece of art as the renderer holds it at one scale.
struct Sprite {
  std::string name;
  TextureId texture = 0;
  Vec2 worldSize;           // SVG size / 100
  Vec2 pivot{0.5f, 0.5f};   // from the SVG's data-pivot="x y" (0..1 from bottom-left), else centre
  int pixelWidth = 0, pixelHeight = 0;
  float rasterScale = 0;    // pixels per SVG unit of the texture
};

// Straight-alpha RGBA pixels, rows from the top.
struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

// Parsed SVG documents, shared by every renderer.
class ArtLibrary {
 public:
  static ArtLibrary& Get();
  ~ArtLibrary();

  // Whether the art exists and parses; otherwise `error` names the file.
  bool Has(const std::string& name, std::string* error = nullptr);
  // Size in world units and pivot; false (with `error` naming the file) when missing or broken.
  bool Info(const std::string& name, Vec2* worldSize, Vec2* pivot, std::string* error = nullptr);
  // Rasterises at `rasterScale` pixels per SVG unit.
  bool Rasterise(const std::string& name, float rasterScale, Image& out, std::string* error = nullptr);
  // Forgets every parsed document (after the assets folder changes).
  void Clear();

 private:
  struct Doc;
  Doc* Load(const std::string& name, std::string* error);
  std::unordered_map<std::string, std::unique_ptr<Doc>> docs_;
};

// Textures of one renderer, one per (art, scale step).
class SpriteCache {
 public:
  explicit SpriteCache(Renderer& renderer) : renderer_(renderer) {}
  ~SpriteCache();

  // The art at the smallest cached scale step >= `rasterScale` (steps of a
  // quarter octave, so a zooming camera does not rasterise every frame);
  // nullptr when it is missing (logged once, naming the file).
  const Sprite* Get(const std::string& name, float rasterScale);
  // Pixels per SVG unit that `Get` rasterises at for a wanted scale.
  static float ScaleStep(float rasterScale);
  int RasterCount() const { return rasterCount_; }
  void Clear();

 private:
  Renderer& renderer_;
  std::unordered_map<std::string, std::unique_ptr<Sprite>> sprites_;  // "name@step"
  std::unordered_map<std::string, bool> missing_;
  int rasterCount_ = 0;
};

// The sprite cache of the current renderer; nullptr headless.
SpriteCache* CurrentSprites();
void SetCurrentSprites(SpriteCache* cache);

}  // namespace engine
