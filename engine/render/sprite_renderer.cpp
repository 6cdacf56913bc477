#include "engine/render/sprite_renderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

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

void SpriteRenderer::SetTextureOffset(Vec2 offset) {
  auto wrap = [](float v) {
    if (!std::isfinite(v)) return 0.f;
    float w = v - std::floor(v);
    return w >= 1 ? 0.f : w;
  };
  textureOffset_ = {wrap(offset.x), wrap(offset.y)};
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

// A stretch [a, b) of the drawn area along one axis and the texture coordinates
// t0..t1 (0..1, from the left or bottom) it shows.
struct Span {
  float a, b, t0, t1;
};

// Cuts an area into the stretches between texture repeats, the first starting
// `offset` into the texture; `whole` puts the cuts on whole pixels.
void Spans(float area, float tile, float offset, bool whole, std::vector<Span>& out) {
  out.clear();
  if (area <= 0 || tile <= 0) return;
  float a = 0, t = offset;
  while (a < area - 1e-4f * tile && out.size() < 257) {
    float next = a + (1 - t) * tile;
    if (whole) next = std::round(next);
    if (next <= a) {  // a sliver under half a pixel: start the next repeat here
      t = 0;
      continue;
    }
    float b = std::min(next, area);
    out.push_back({a, b, t, std::min(1.f, t + (b - a) / tile)});
    a = b;
    t = 0;
  }
}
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

  Vec2 offset = textureOffset_;
  bool scrolled = offset.x != 0 || offset.y != 0;
  if (!tiled && !scrolled) {
    // Rasterised at the size it is shown at: sharp, and copied without scaling.
    const Sprite* s = ctx.sprites.GetSized(sprite, Pixels(local.x * scale.x * ppu), Pixels(local.y * scale.y * ppu));
    if (s) ctx.DrawSprite(*s, pos, rotation, scale, color, &local);
    return;
  }

  // Repeats of the texture (one per sprite untiled), cut where a shifted texture wraps.
  Vec2 tile = tiled ? artSize_ : local;
  int tileW = Pixels(tile.x * scale.x * ppu), tileH = Pixels(tile.y * scale.y * ppu);
  const Sprite* s = ctx.sprites.GetSized(sprite, tileW, tileH);
  if (!s) return;
  static thread_local std::vector<Span> xs, ys;
  auto draw = [&](const Span& sx, const Span& sy, Vec2 position, Vec2 size, Vec2 pivot) {
    Quad q;
    q.texture = s->texture;
    // The top of the image is v = 0.
    q.uv = {sx.t0, 1 - sy.t1, sx.t1, 1 - sy.t0};
    q.position = position;
    q.size = size;
    q.pivot = pivot;
    q.rotation = rotation;
    q.color = color;
    ctx.renderer.Draw(q);
    ++ctx.drawCalls;
  };

  if (rotation == 0 && scale.x > 0 && scale.y > 0) {
    // Whole-pixel pieces from the area's bottom-left corner, so neighbours meet without seams.
    Vec2 corner = ctx.WorldToScreen(pos - Vec2{artPivot_.x * local.x * scale.x, artPivot_.y * local.y * scale.y});
    float x0 = std::floor(corner.x + 0.5f), y0 = std::floor(corner.y + 0.5f);
    int areaW = Pixels(local.x * scale.x * ppu), areaH = Pixels(local.y * scale.y * ppu);
    Spans(static_cast<float>(areaW), static_cast<float>(s->pixelWidth), offset.x, true, xs);
    Spans(static_cast<float>(areaH), static_cast<float>(s->pixelHeight), offset.y, true, ys);
    Vec2 view = ctx.screenSize;
    for (const Span& sy : ys) {
      float y = y0 + sy.a, h = sy.b - sy.a;
      if (y > view.y || y + h < 0) continue;
      for (const Span& sx : xs) {
        float x = x0 + sx.a, w = sx.b - sx.a;
        if (x > view.x || x + w < 0) continue;
        draw(sx, sy, {x, y}, {w, h}, {0, 0});
      }
    }
    return;
  }

  // Rotated or mirrored areas: pieces placed in world space.
  float rad = rotation * kDeg2Rad;
  Vec2 ax{std::cos(rad) * scale.x, std::sin(rad) * scale.x};
  Vec2 ay{-std::sin(rad) * scale.y, std::cos(rad) * scale.y};
  Vec2 origin{-artPivot_.x * local.x, -artPivot_.y * local.y};
  Spans(local.x, tile.x, offset.x, false, xs);
  Spans(local.y, tile.y, offset.y, false, ys);
  for (const Span& sy : ys) {
    for (const Span& sx : xs) {
      float w = sx.b - sx.a, h = sy.b - sy.a;
      Vec2 c = origin + Vec2{sx.a + w * 0.5f, sy.a + h * 0.5f};
      draw(sx, sy, ctx.WorldToScreen(pos + ax * c.x + ay * c.y), {w * scale.x * ppu, h * scale.y * ppu}, {0.5f, 0.5f});
    }
  }
}

}  // namespace engine
