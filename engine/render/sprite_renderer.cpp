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

void SpriteRenderer::Awake() {}
void SpriteRenderer::OnEnable() { AddDrawable(); }
void SpriteRenderer::OnDisable() { RemoveDrawable(); }
void SpriteRenderer::OnDestroy() { RemoveDrawable(); }

SortKey SpriteRenderer::DrawOrder() const {
  return {sortingLayer.index, sortingOrder, transform().Position().z};
}

void SpriteRenderer::DrawWorld(RenderContext& ctx) {
  if (sprite.empty() || color.a <= 0) return;
  Transform& t = transform();
  Vec2 pos = t.Position().xy();
  Vec3 scale3 = t.LossyScale();
  Vec2 scale{scale3.x * (flipX ? -1.f : 1.f), scale3.y * (flipY ? -1.f : 1.f)};
  Vec2 local = LocalSize();
  float radius = std::max(std::fabs(local.x * scale.x), std::fabs(local.y * scale.y));
  if (!ctx.Visible(pos, radius)) return;

  // Rasterise for the size the art is shown at, so scaled-up pieces stay sharp.
  LoadInfo();
  float stretch = 1;
  if (!tiled && artSize_.x > 0 && artSize_.y > 0)
    stretch = std::max(std::fabs(local.x / artSize_.x), std::fabs(local.y / artSize_.y));
  float objectScale = std::max(std::fabs(scale.x), std::fabs(scale.y)) * stretch;
  const Sprite* s = ctx.sprites.Get(sprite, ctx.pixelsPerUnit / kSvgUnitsPerWorldUnit * objectScale);
  if (!s) return;

  if (!tiled || s->worldSize.x <= 0 || s->worldSize.y <= 0) {
    ctx.DrawSprite(*s, pos, t.Rotation(), scale, color, &local);
    return;
  }
  // Tiles from the bottom-left corner of the area (placed by the art's pivot); the last row and
  // column are cut from the texture.
  float rad = t.Rotation() * kDeg2Rad;
  Vec2 ax{std::cos(rad) * scale.x, std::sin(rad) * scale.x};
  Vec2 ay{-std::sin(rad) * scale.y, std::cos(rad) * scale.y};
  Vec2 origin{-s->pivot.x * local.x, -s->pivot.y * local.y};
  int nx = static_cast<int>(std::ceil(local.x / s->worldSize.x - 1e-4f));
  int ny = static_cast<int>(std::ceil(local.y / s->worldSize.y - 1e-4f));
  nx = std::clamp(nx, 1, 256);
  ny = std::clamp(ny, 1, 256);
  for (int j = 0; j < ny; ++j) {
    for (int i = 0; i < nx; ++i) {
      float w = std::min(s->worldSize.x, local.x - i * s->worldSize.x);
      float h = std::min(s->worldSize.y, local.y - j * s->worldSize.y);
      if (w <= 0 || h <= 0) continue;
      Vec2 c = origin + Vec2{i * s->worldSize.x + w * 0.5f, j * s->worldSize.y + h * 0.5f};
      Vec2 wc = pos + ax * c.x + ay * c.y;
      Quad q;
      q.texture = s->texture;
      // The top of the image is v = 0: a cut tile keeps its bottom part.
      q.uv = {0, 1 - h / s->worldSize.y, w / s->worldSize.x, 1};
      q.position = ctx.WorldToScreen(wc);
      q.size = {w * scale.x * ctx.pixelsPerUnit, h * scale.y * ctx.pixelsPerUnit};
      q.pivot = {0.5f, 0.5f};
      q.rotation = t.Rotation();
      q.color = color;
      ctx.renderer.Draw(q);
      ++ctx.drawCalls;
    }
  }
}

}  // namespace engine
