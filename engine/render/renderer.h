#pragma once
// The drawing interface every module draws through (sprites, UI, text,
// skeletons). Backend-neutral: the SDL2 backend draws, the null backend
// (headless) draws nothing and can record what it was asked to draw.
//
// Screen space: pixels of the game view (the letterboxed 9:16 area of the
// window), origin at its bottom-left corner, x right, y up. Headless and in
// `pinfold shot` the view is 540x960.
#include <cstdint>
#include <span>
#include <string>

#include "engine/base/math.h"

namespace engine {

struct Image;

// A texture of one renderer; 0 is "no texture" (draws plain colour).
using TextureId = uint32_t;

struct ScreenRect {
  float x = 0, y = 0, w = 0, h = 0;  // bottom-left corner and size
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
  constexpr bool operator==(const ScreenRect&) const = default;
};

// A sub-rectangle of a texture in 0..1, origin at the image's top-left.
struct UvRect {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  constexpr bool operator==(const UvRect&) const = default;
};

// A textured (or plain) quad placed by a 2D transform in screen space.
struct Quad {
  TextureId texture = 0;
  UvRect uv;
  Vec2 position;             // where the pivot lands
  Vec2 size;                 // pixels; a negative x mirrors, a negative y flips
  Vec2 pivot{0.5f, 0.5f};    // 0..1 of the size, from the bottom-left
  float rotation = 0;        // degrees, counter-clockwise about the pivot
  Color color = Color::White();  // multiplies the texture; alpha fades
};

// One corner of a triangle list (radial fills, skeleton meshes, sheared quads).
struct Vertex {
  Vec2 position;  // screen space
  Color color = Color::White();
  Vec2 uv;        // 0..1, origin at the image's top-left
};

enum class BlendMode { Alpha, Additive };

class Renderer {
 public:
  virtual ~Renderer() = default;

  // Size of the game view in pixels (screen space).
  virtual Vec2 ScreenSize() const = 0;
  // False for the null backend: nothing is shown, textures hold no pixels.
  virtual bool Draws() const = 0;

  // --- textures
  // Pixels are RGBA bytes with straight alpha, rows from the top, `pitch`
  // bytes apart (0: 4 * width). 0 when it cannot be created.
  virtual TextureId CreateTexture(int width, int height, const uint8_t* rgba, int pitch = 0) = 0;
  virtual bool UpdateTexture(TextureId texture, const uint8_t* rgba, int pitch = 0) = 0;
  virtual void DestroyTexture(TextureId texture) = 0;
  virtual Vec2 TextureSize(TextureId texture) const = 0;
  virtual void SetBlendMode(TextureId texture, BlendMode mode) = 0;

  // --- a frame
  virtual void BeginFrame(Color background) = 0;
  virtual void Draw(const Quad& quad) = 0;
  virtual void FillRect(const ScreenRect& rect, Color color) = 0;
  // Triangles by index triples into `vertices` (every three vertices when
  // `indices` is empty).
  virtual void DrawTriangles(TextureId texture, std::span<const Vertex> vertices,
                             std::span<const int> indices = {}) = 0;
  // Later draws are cut to `rect` (scroll views, masks) until PopClip.
  virtual void PushClip(const ScreenRect& rect) = 0;
  virtual void PopClip() = 0;
  virtual void EndFrame() = 0;

  // --- the picture drawn so far this frame (image effects); false without pixels
  // Straight RGBA of the view, rows from the top.
  virtual bool ReadFrame(Image& out) { return false; }
  // Replaces the view's pixels with `image`, which has the view's size.
  virtual bool WriteFrame(const Image& image) { return false; }
};

// The renderer of the window or of `pinfold shot`; nullptr headless. Set by
// whoever opens the display (the render system), read by anyone who draws.
Renderer* CurrentRenderer();
void SetCurrentRenderer(Renderer* renderer);

}  // namespace engine
