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
  // Rasterises stretched to exactly width x height pixels.
  bool RasteriseSized(const std::string& name, int width, int height, Image& out, std::string* error = nullptr);
  // Forgets every parsed document (after the assets folder changes); added pictures stay.
  void Clear();

  // A picture made at run time (a downloaded icon) becomes art of that name:
  // one pixel is one SVG unit, drawn and scaled like any other piece. A name
  // keeps its first picture.
  bool AddPicture(const std::string& name, Image pixels, Vec2 pivot = {0.5f, 0.5f});
  bool HasPicture(const std::string& name) const { return pictures_.count(name) > 0; }
  size_t PictureCount() const { return pictures_.size(); }

 private:
  struct Doc;
  Doc* Load(const std::string& name, std::string* error);
  std::unordered_map<std::string, std::unique_ptr<Doc>> docs_;
  std::unordered_map<std::string, std::unique_ptr<Doc>> pictures_;
};

// Textures of one renderer: per (art, scale step), and per (art, exact pixel size).
class SpriteCache {
 public:
  // Pixels and time spent on exact sizes per frame (a zoom asks for new sizes of every piece
  // each frame); beyond either a nearby size is stretched until the wanted size has held for
  // kSettleFrames frames (the end of a zoom), then it is made anyway.
  static constexpr int kSizedPixelsPerFrame = 60000;
  static constexpr double kSizedSecondsPerFrame = 0.0005;
  static constexpr uint64_t kSettleFrames = 8;
  // Exact sizes unused for this many frames are dropped (after a zoom or a scale tween).
  static constexpr int kSizedKeepFrames = 180;

  explicit SpriteCache(Renderer& renderer) : renderer_(renderer) {}
  ~SpriteCache();

  // The art at the smallest cached scale step >= `rasterScale` (steps of a
  // quarter octave, so a zooming camera does not rasterise every frame);
  // nullptr when it is missing (logged once, naming the file).
  const Sprite* Get(const std::string& name, float rasterScale);
  // The art rasterised to exactly width x height pixels, so the software
  // renderer copies it without scaling. Within a frame's raster budget a new
  // size is rasterised; past it, the closest cached size is returned.
  const Sprite* GetSized(const std::string& name, int width, int height);
  // Pixels per SVG unit that `Get` rasterises at for a wanted scale.
  static float ScaleStep(float rasterScale);
  // Called once per rendered frame: renews the raster budget, drops unused sizes.
  void NextFrame();
  // While preparing (a level behind its loading panel) every size asked for is made, with no
  // per-frame budget, so the first frames shown find their art already made.
  void SetPreparing(bool preparing) { preparing_ = preparing; }
  int RasterCount() const { return rasterCount_; }
  // Wall time spent rasterising and uploading art, in seconds, over the cache's life.
  double RasterSeconds() const { return rasterSeconds_; }
  int CachedCount() const { return static_cast<int>(sprites_.size()); }
  void Clear();

 private:
  struct Entry {
    std::unique_ptr<Sprite> sprite;
    bool sized = false;
    uint64_t lastUsed = 0;
  };
  const Sprite* Make(const std::string& name, const std::string& key, float rasterScale, int width, int height);
  bool KnownMissing(const std::string& name) const { return missing_.count(name) > 0; }

  Renderer& renderer_;
  std::unordered_map<std::string, Entry> sprites_;  // "name@step" and "name#WxH"
  std::unordered_map<std::string, std::vector<Sprite*>> sizedByName_;
  std::unordered_map<std::string, bool> missing_;
  int rasterCount_ = 0;
  double rasterSeconds_ = 0;
  long sizedBudget_ = kSizedPixelsPerFrame;
  double sizedSecondsLeft_ = kSizedSecondsPerFrame;
  bool preparing_ = false;
  struct Wanted {
    uint64_t since = 0, last = 0;
  };
  std::unordered_map<std::string, Wanted> wanted_;  // sizes asked for but not made yet
  uint64_t frame_ = 0;
};

// The sprite cache of the current renderer; nullptr headless.
SpriteCache* CurrentSprites();
void SetCurrentSprites(SpriteCache* cache);

}  // namespace engine
