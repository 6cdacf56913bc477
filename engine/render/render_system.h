#pragma once
// The render step of the frame: clears to the main camera's background,
// draws world drawables in sort order, then screen drawables, then
// presents. The runtime skips it headless; `pinfold shot` calls RenderFrame.
#include <memory>

#include "engine/render/art.h"
#include "engine/render/renderer.h"
#include "engine/scene/runtime.h"

namespace engine {

class Camera;

class RenderSystem : public System {
 public:
  // Draws with `renderer` (kept alive by the caller) and makes it current.
  RenderSystem(Runtime& runtime, Renderer& renderer);
  ~RenderSystem() override;

  void Render() override;
  // One frame, whether headless or not.
  void RenderFrame();
  // Draws the scene as the next frame would, without presenting it and with no raster budget,
  // so every piece of art it shows is rasterised now (behind a loading panel) and not in the
  // first frames shown. Returns how many pieces were rasterised.
  int Prepare();

  // The render system drawing the current runtime; nullptr headless.
  static RenderSystem* Current();

  Renderer& renderer() { return renderer_; }
  SpriteCache& sprites() { return sprites_; }
  // Draw calls of the last frame (benchmarks, tests).
  int lastDrawCount() const { return lastDrawCount_; }
  // Drawings of the last frame that failed (each logged by the exception
  // boundary): the frame is missing them.
  int lastFailedDraws() const { return lastFailedDraws_; }

 private:
  // Draws world and screen drawables into the renderer's frame; returns the draw calls.
  int DrawScene(Camera* camera, bool effects);
  // Runs the listed image effects on the world picture.
  void ApplyEffects();

  Runtime& runtime_;
  Renderer& renderer_;
  Image frame_;  // the picture the effects work on, kept between frames
  SpriteCache sprites_;
  int lastDrawCount_ = 0;
  int lastFailedDraws_ = 0;
};

}  // namespace engine
