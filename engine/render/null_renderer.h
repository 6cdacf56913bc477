/*
 * Answers the drawing interface without a display: it hands out texture ids, remembers sizes,
 * counts frames and open clips, and ignores pixels. A test sets `record`, draws a frame and reads
 * `calls` before the next BeginFrame clears them.
 */
#pragma once
// The headless backend: opens nothing, keeps texture sizes only, and when
// asked records every draw (tests of draw order).
#include <unordered_map>
#include <vector>

#include "engine/render/renderer.h"

namespace engine {

class NullRenderer : public Renderer {
 public:
  // `kind` tells which fields were filled in; the rest keep their defaults.
  struct Call {
    enum class Kind { Quad, Rect, Triangles } kind = Kind::Quad;
    TextureId texture = 0;
    Quad quad;          // Quad
    ScreenRect rect;    // Rect
    Color color;        // Rect
    int vertices = 0;   // Triangles
  };

  explicit NullRenderer(Vec2 screenSize = {540, 960}) : size_(screenSize) {}

  bool record = false;
  std::vector<Call> calls;  // of the current frame when recording
  Color lastBackground;
  int frames = 0;

  Vec2 ScreenSize() const override { return size_; }
  void SetScreenSize(Vec2 s) { size_ = s; }
  bool Draws() const override { return false; }

  TextureId CreateTexture(int width, int height, const uint8_t* rgba, int pitch = 0) override;
  bool UpdateTexture(TextureId texture, const uint8_t* rgba, int pitch = 0) override;
  void DestroyTexture(TextureId texture) override;
  Vec2 TextureSize(TextureId texture) const override;
  void SetBlendMode(TextureId texture, BlendMode mode) override {}
  // Textures created and not yet destroyed, so a leak shows as a count that does not come back
  // down.
  int LiveTextures() const { return static_cast<int>(textures_.size()); }

  void BeginFrame(Color background) override;
  void Draw(const Quad& quad) override;
  void FillRect(const ScreenRect& rect, Color color) override;
  void DrawTriangles(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices = {}) override;
  void PushClip(const ScreenRect& rect) override { ++clipDepth_; }
  // An unmatched PopClip leaves the depth at 0.
  void PopClip() override {
    if (clipDepth_ > 0) --clipDepth_;
  }
  void EndFrame() override { ++frames; }

 private:
  Vec2 size_;
  // Starts at 1, since 0 means no texture.
  TextureId next_ = 1;
  std::unordered_map<TextureId, Vec2> textures_;
  int clipDepth_ = 0;
};

}  // namespace engine
