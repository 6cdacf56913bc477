#pragma once
// The SDL2 backend over an SDL_Renderer: draws into the letterboxed view of
// its output (a window, or an offscreen window for `pinfold shot`).
#include <unordered_map>
#include <vector>

#include "engine/render/art.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class SdlRenderer : public Renderer {
 public:
  // Does not own `renderer`.
  explicit SdlRenderer(SDL_Renderer* renderer);
  ~SdlRenderer() override;

  SDL_Renderer* sdl() const { return renderer_; }
  // Re-reads the output size and letterboxes the view into it.
  void UpdateView();
  const ViewRect& View() const { return view_; }
  // Colour of the bars around the view.
  Color barColor{0.07f, 0.06f, 0.11f, 1};

  Vec2 ScreenSize() const override;
  bool Draws() const override { return true; }

  TextureId CreateTexture(int width, int height, const uint8_t* rgba, int pitch = 0) override;
  bool UpdateTexture(TextureId texture, const uint8_t* rgba, int pitch = 0) override;
  void DestroyTexture(TextureId texture) override;
  Vec2 TextureSize(TextureId texture) const override;
  void SetBlendMode(TextureId texture, BlendMode mode) override;

  void BeginFrame(Color background) override;
  void Draw(const Quad& quad) override;
  void FillRect(const ScreenRect& rect, Color color) override;
  void DrawTriangles(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices = {}) override;
  void PushClip(const ScreenRect& rect) override;
  void PopClip() override;
  void EndFrame() override;
  bool ReadFrame(Image& out) override { return ReadPixels(out); }
  bool WriteFrame(const Image& image) override;

  // Shows the frame (windows only; reading pixels must come before).
  void Present();
  // The view's pixels of the last frame.
  bool ReadPixels(Image& out) const;

 private:
  struct Tex {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    bool opaque = false;     // every pixel has full alpha: copied without blending
    bool additive = false;
    int sdlBlend = -1;       // the blend mode last set on the texture
    std::vector<uint8_t> pixels;  // straight RGBA of small textures, for turned copies
    uint32_t generation = 0;      // tells turned copies of a reused id apart
  };
  // A texture turned (and mirrored) once at a quantised angle, kept while it is used.
  struct Turned {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    uint64_t lastUsed = 0;
  };
  // Draws a rotated, mirrored or tinted quad shown at its texture's own size from a copy made
  // once (the software renderer's own turn and tint paths are many times slower); false when it cannot.
  bool DrawTurned(const Quad& q, Tex& info);
  // Drops copies unused for `keepFrames` frames (1: all not used this frame).
  void DropUnusedTurned(uint64_t keepFrames);
  // Draws six vertices that make a textured axis-aligned rectangle as one copy; false when they
  // do not. SDL's software triangle fill samples large textured triangles wrongly (half of a
  // full-screen picture came out shifted, read from past the texture), and a copy is cheaper.
  bool CopyRectangle(SDL_Texture* t, Tex& info, std::span<const Vertex> six);
  void UseBlend(Tex& t, bool translucentDraw);
  SDL_Texture* Find(TextureId id, Tex** info = nullptr);
  void ApplyClip();

  SDL_Renderer* renderer_;
  ViewRect view_;
  std::vector<Tex> textures_{1};
  std::vector<TextureId> free_;
  std::vector<ScreenRect> clips_;
  uint32_t textureFormat_ = 0;
  std::vector<uint8_t> scratch_;
  SDL_Texture* frameTexture_ = nullptr;  // WriteFrame's copy of the view
  int frameW_ = 0, frameH_ = 0;
  struct TurnKey {
    uint32_t generation;
    uint16_t steps, index;
    uint32_t tint;  // RGBA, 5 bits each
    uint8_t flips;
    bool operator==(const TurnKey&) const = default;
  };
  struct TurnKeyHash {
    size_t operator()(const TurnKey& k) const {
      uint64_t h = (static_cast<uint64_t>(k.generation) << 32) ^ (static_cast<uint64_t>(k.steps) << 48) ^
                   (static_cast<uint64_t>(k.index) << 16) ^ (static_cast<uint64_t>(k.tint) << 2) ^ k.flips;
      return std::hash<uint64_t>{}(h * 0x9E3779B97F4A7C15ull);
    }
  };
  std::unordered_map<TurnKey, Turned, TurnKeyHash> turned_;
  uint64_t frame_ = 0;
  int turnBudget_ = 0;
  size_t turnedBytes_ = 0;
  uint32_t nextGeneration_ = 1;
};

// An offscreen window with the software renderer (SDL's offscreen video
// driver): `pinfold shot`, benchmarks and tests draw into it.
class OffscreenTarget {
 public:
  static std::unique_ptr<OffscreenTarget> Open(int width, int height, std::string* error);
  ~OffscreenTarget();
  SdlRenderer& renderer() { return *renderer_; }
  // Writes the view as PNG; false with `error` naming the file.
  bool SavePng(const std::string& file, std::string* error);

 private:
  OffscreenTarget() = default;
  void* window_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
};

// Writes straight RGBA pixels as a PNG; false with `error` naming the file.
bool SavePng(const Image& image, const std::string& file, std::string* error);

}  // namespace engine
