#pragma once
// How anything is drawn in the frame's render step. World drawables
// (sprites, skeletons) are sorted by sorting layer, order in layer, then z,
// and drawn through the main camera; screen drawables (UI canvases) are
// drawn after the world in their overlay order, in screen pixels.
//
// A component becomes drawable by deriving from WorldDrawable or
// ScreenDrawable and calling AddDrawable/RemoveDrawable from OnEnable and
// OnDisable (also safe from OnDestroy).
#include <string>

#include "engine/render/art.h"
#include "engine/render/renderer.h"
#include "engine/render/sorting.h"

namespace engine {

class Camera;
class Runtime;

// What a drawable gets to draw with.
class RenderContext {
 public:
  RenderContext(Renderer& renderer, SpriteCache& sprites, const Camera* camera);

  Renderer& renderer;
  SpriteCache& sprites;
  const Camera* camera;  // nullptr when the scene has none (world drawables are then skipped)
  Vec2 screenSize;
  float pixelsPerUnit = 0;  // screen pixels per world unit
  Vec2 cameraCenter;        // world
  int drawCalls = 0;        // counted by DrawSprite

  Vec2 WorldToScreen(Vec2 world) const {
    return (world - cameraCenter) * pixelsPerUnit + screenSize * 0.5f;
  }
  // The art rasterised for this frame's world scale; nullptr when missing.
  const Sprite* WorldSprite(const std::string& name);
  // Draws a sprite at a world position, rotation (degrees) and scale (a
  // negative x mirrors); `size` in world units overrides the art's size. The
  // art is drawn from its rasterisation at the shown pixel size when there is one.
  void DrawSprite(const Sprite& sprite, Vec2 worldPosition, float rotation, Vec2 scale, Color color,
                  const Vec2* size = nullptr);
  // Whether a world-space circle (centre, radius) can touch the view.
  bool Visible(Vec2 center, float radius) const;
};

class WorldDrawable {
 public:
  virtual ~WorldDrawable();
  virtual SortKey DrawOrder() const = 0;
  virtual void DrawWorld(RenderContext& ctx) = 0;

  void AddDrawable();
  void RemoveDrawable();
  bool IsDrawableListed() const { return slot_ >= 0; }

 private:
  friend class DrawList;
  friend class RenderSystem;
  int slot_ = -1;
  uint64_t serial_ = 0;  // ties in draw order go to the earlier listed
  Runtime* runtime_ = nullptr;
};

class ScreenDrawable {
 public:
  virtual ~ScreenDrawable();
  virtual int OverlayOrder() const { return 0; }
  virtual void DrawScreen(RenderContext& ctx) = 0;

  void AddDrawable();
  void RemoveDrawable();
  bool IsDrawableListed() const { return slot_ >= 0; }

 private:
  friend class DrawList;
  friend class RenderSystem;
  int slot_ = -1;
  uint64_t serial_ = 0;  // ties in draw order go to the earlier listed
  Runtime* runtime_ = nullptr;
};

}  // namespace engine
