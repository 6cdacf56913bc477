#pragma once
// The SDL2 backend over an SDL_Renderer: draws into the letterboxed view of
// its output (a window, or an offscreen window for `pinfold shot`).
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

  // Shows the frame (windows only; reading pixels must come before).
  void Present();
  // The view's pixels of the last frame.
  bool ReadPixels(Image& out) const;

 private:
  struct Tex {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
  };
  SDL_Texture* Find(TextureId id, Tex** info = nullptr);
  void ApplyClip();

  SDL_Renderer* renderer_;
  ViewRect view_;
  std::vector<Tex> textures_{1};
  std::vector<TextureId> free_;
  std::vector<ScreenRect> clips_;
  uint32_t textureFormat_ = 0;
  std::vector<uint8_t> scratch_;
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
  bool ownsVideo_ = false;
};

// Writes straight RGBA pixels as a PNG; false with `error` naming the file.
bool SavePng(const Image& image, const std::string& file, std::string* error);

}  // namespace engine
