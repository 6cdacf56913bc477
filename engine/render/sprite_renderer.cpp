#include "engine/render/sprite_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/render/camera.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene_object.h"

namespace engine {

PINFOLD_COMPONENT(SpriteRenderer);

void SpriteRenderer::LoadInfo() const {
  if (infoFor_ == sprite) return;
  infoFor_ = sprite;
  artSize_ = {};
  artPivot_ = {0.5f, 0.5f};
  if (sprite.empty()) return;
  std::string error;
  if (!ArtLibrary::Get().Info(sprite, &artSize_, &artPivot_, &error))
    Log::Error(gameObject().Path() + "/SpriteRenderer: " + error);
}

Vec2 SpriteRenderer::LocalSize() const {
  if (size.x != 0 || size.y != 0) return size;
  LoadInfo();
  return artSize_;
}

Vec2 SpriteRenderer::WorldSize() const {
  Vec2 s = LocalSize();
  Vec3 scale = transform().LossyScale();
  return {std::fabs(s.x * scale.x), std::fabs(s.y * scale.y)};
}

void SpriteRenderer::SetSortingLayer(const std::string& name) {
  int index = SortingLayerIndex(name);
  if (index < 0) {
    Log::Error(gameObject().Path() + "/SpriteRenderer: unknown sorting layer '" + name + "'");
    return;
  }
  sortingLayer.name = name;
  sortingLayer.index = index;
}

// A missing or broken piece of art is reported when the object wakes, naming the file.
void SpriteRenderer::Awake() { LoadInfo(); }
void SpriteRenderer::OnEnable() { AddDrawable(); }
void SpriteRenderer::OnDisable() { RemoveDrawable(); }
void SpriteRenderer::OnDestroy() { RemoveDrawable(); }

SortKey SpriteRenderer::DrawOrder() const {
  return {sortingLayer.index, sortingOrder, transform().Position().z};
}

namespace {
int Pixels(float v) { return std::max(1, static_cast<int>(std::lround(std::fabs(v)))); }
}  // namespace

void SpriteRenderer::DrawWorld(RenderContext& ctx) {
  if (sprite.empty() || color.a <= 0 || ctx.pixelsPerUnit <= 0) return;
  LoadInfo();
  if (artSize_.x <= 0 || artSize_.y <= 0) return;  // missing art, already reported
  Transform& t = transform();
  Vec2 pos = t.Position().xy();
  Vec3 scale3 = t.LossyScale();
  Vec2 scale{scale3.x * (flipX ? -1.f : 1.f), scale3.y * (flipY ? -1.f : 1.f)};
  if (scale.x == 0 || scale.y == 0) return;
  Vec2 local = LocalSize();
  float radius = std::max(std::fabs(local.x * scale.x), std::fabs(local.y * scale.y));
  if (!ctx.Visible(pos, radius)) return;
  float rotation = t.Rotation();
  float ppu = ctx.pixelsPerUnit;

  if (!tiled) {
    // Rasterised at the size it is shown at: sharp, and copied without scaling.
    const Sprite* s = ctx.sprites.GetSized(sprite, Pixels(local.x * scale.x * ppu), Pixels(local.y * scale.y * ppu));
    if (s) ctx.DrawSprite(*s, pos, rotation, scale, color, &local);
    return;
  }

  Vec2 tile = artSize_;
  int tileW = Pixels(tile.x * scale.x * ppu), tileH = Pixels(tile.y * scale.y * ppu);
  const Sprite* s = ctx.sprites.GetSized(sprite, tileW, tileH);
  if (!s) return;
  int nx = std::clamp(static_cast<int>(std::ceil(local.x / tile.x - 1e-4f)), 1, 256);
  int ny = std::clamp(static_cast<int>(std::ceil(local.y / tile.y - 1e-4f)), 1, 256);

  if (rotation == 0 && scale.x > 0 && scale.y > 0) {
    // Whole-pixel tiles from the area's bottom-left corner, so neighbours meet without seams.
    Vec2 corner = ctx.WorldToScreen(pos - Vec2{artPivot_.x * local.x * scale.x, artPivot_.y * local.y * scale.y});
    float x0 = std::floor(corner.x + 0.5f), y0 = std::floor(corner.y + 0.5f);
    int areaW = Pixels(local.x * scale.x * ppu), areaH = Pixels(local.y * scale.y * ppu);
    float tw = static_cast<float>(s->pixelWidth), th = static_cast<float>(s->pixelHeight);
    Vec2 half = ctx.screenSize;
    for (int j = 0; j < ny; ++j) {
      float h = std::min(th, areaH - j * th);
      float y = y0 + j * th;
      if (h <= 0 || y > half.y || y + h < 0) continue;
      for (int i = 0; i < nx; ++i) {
        float w = std::min(tw, areaW - i * tw);
        float x = x0 + i * tw;
        if (w <= 0 || x > half.x || x + w < 0) continue;
        Quad q;
        q.texture = s->texture;
        // The top of the image is v = 0: a cut tile keeps its bottom-left part.
        q.uv = {0, 1 - h / th, w / tw, 1};
        q.position = {x, y};
        q.size = {w, h};
        q.pivot = {0, 0};
        q.color = color;
        ctx.renderer.Draw(q);
        ++ctx.drawCalls;
      }
    }
    return;
  }

  // Rotated or mirrored areas: tiles placed in world space.
  float rad = rotation * kDeg2Rad;
  Vec2 ax{std::cos(rad) * scale.x, std::sin(rad) * scale.x};
  Vec2 ay{-std::sin(rad) * scale.y, std::cos(rad) * scale.y};
  Vec2 origin{-artPivot_.x * local.x, -artPivot_.y * local.y};
  for (int j = 0; j < ny; ++j) {
    for (int i = 0; i < nx; ++i) {
      float w = std::min(tile.x, local.x - i * tile.x);
      float h = std::min(tile.y, local.y - j * tile.y);
      if (w <= 0 || h <= 0) continue;
      Vec2 c = origin + Vec2{i * tile.x + w * 0.5f, j * tile.y + h * 0.5f};
      Quad q;
      q.texture = s->texture;
      q.uv = {0, 1 - h / tile.y, w / tile.x, 1};
      q.position = ctx.WorldToScreen(pos + ax * c.x + ay * c.y);
      q.size = {w * scale.x * ppu, h * scale.y * ppu};
      q.rotation = rotation;
      q.color = color;
      ctx.renderer.Draw(q);
      ++ctx.drawCalls;
    }
  }
}

}  // namespace engine
