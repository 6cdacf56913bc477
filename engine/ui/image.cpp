/*
 * Turns an image's rect into triangles and draws them. DrawGraphic looks up the art's size,
 * chooses a raster scale and fetches the texture, then hands the local rect and art size to
 * BuildMesh. BuildMesh works from its arguments and the component's fields alone, without a
 * renderer, and returns positions and texture coordinates in local units. DrawGraphic then
 * converts the positions to screen vertices and submits them in one draw call.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/art.h"
#include "engine/scene/registry.h"
#include "engine/ui/canvas.h"

namespace engine::ui {

PINFOLD_COMPONENT(Image);

namespace {

// Writes two triangles that share the p0-p1 diagonal as six unindexed vertices. Both arrays grow
// together, so entry i of one always belongs to entry i of the other.
void AddQuad(Image::Mesh& m, Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1) {
  // p0 bottom-left, p1 top-right; uv0 at p0, uv1 at p1.
  Vec2 pos[4] = {p0, {p0.x, p1.y}, p1, {p1.x, p0.y}};
  Vec2 uv[4] = {uv0, {uv0.x, uv1.y}, uv1, {uv1.x, uv0.y}};
  for (int k : {0, 1, 2, 0, 2, 3}) {
    m.positions.push_back(pos[k]);
    m.uvs.push_back(uv[k]);
  }
}

// The point where a ray from the centre of the unit square at `degrees` leaves it.
Vec2 SquareEdge(float degrees) {
  float r = degrees * kDeg2Rad;
  Vec2 d{std::cos(r), std::sin(r)};
  // Scaling by the larger component puts the point on the square's edge: at 45 degrees d is
  // (0.707, 0.707), t is 0.707 and the result is (0.5, 0.5). For a unit vector that component is
  // at least 0.707, so the division cannot hit zero.
  float t = 0.5f / std::max(std::fabs(d.x), std::fabs(d.y));
  return d * t;
}

}  // namespace

Image::Mesh Image::BuildMesh(const UiRect& rectIn, Vec2 artSize) const {
  Mesh m;
  UiRect r = rectIn;
  if (preserveAspect && artSize.x > 0 && artSize.y > 0 && type != ImageType::Sliced && r.w > 0 && r.h > 0) {
    // The rect shrinks on one axis and stays centred. Art of 200x100 in a 100x100 rect has ratio 2
    // against 1, so the height becomes 50 and y moves up by 25.
    float art = artSize.x / artSize.y;
    if (r.w / r.h > art) {
      float w = r.h * art;
      r.x += (r.w - w) * 0.5f;
      r.w = w;
    } else {
      float h = r.w / art;
      r.y += (r.h - h) * 0.5f;
      r.h = h;
    }
  }
  // Everything below, uvAt included, divides by the width and height, so an empty rect ends here
  // with an empty mesh.
  if (r.w <= 0 || r.h <= 0) return m;
  // uv v grows downwards: the rect's bottom is v = 1.
  auto uvAt = [&](Vec2 p) { return Vec2{(p.x - r.x) / r.w, 1 - (p.y - r.y) / r.h}; };

  if (type == ImageType::Sliced && artSize.x > 0 && artSize.y > 0) {
    // Margins shrink together when the rect is smaller than both of them.
    float sx = std::min(1.f, r.w / std::max(1e-6f, border.left + border.right));
    // With margins of 30 and 30 in a height of 40 the factor is 40/60, so each margin takes 20 and
    // the middle row has no height left.
    float sy = std::min(1.f, r.h / std::max(1e-6f, border.top + border.bottom));
    float xs[4] = {r.x, r.x + border.left * sx, r.x + r.w - border.right * sx, r.x + r.w};
    float ys[4] = {r.y, r.y + border.bottom * sy, r.y + r.h - border.top * sy, r.y + r.h};
    // Texture cuts use the unshrunk margins, so a squeezed corner still shows its whole piece of
    // art.
    float us[4] = {0, border.left / artSize.x, 1 - border.right / artSize.x, 1};
    // Ordered bottom to top to match ys, which is why border.bottom comes before border.top.
    float vs[4] = {1, 1 - border.bottom / artSize.y, border.top / artSize.y, 0};
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i)
        if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j])
          AddQuad(m, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]});
    return m;
  }

  float fill = type == ImageType::Filled ? Clamp01(fillAmount) : 1.f;
  if (fill <= 0) return m;
  if (type != ImageType::Filled || fill >= 1) {
    AddQuad(m, r.Min(), r.Max(), {0, 1}, {1, 0});
    return m;
  }
  if (fillMethod == FillMethod::Horizontal) {
    float w = r.w * fill;
    // Origin 1 keeps the right part; other values start at the left. At fill 0.25 and width 200,
    // origin 1 starts 150 in and uvAt gives u from 0.75 to 1, so the art is cut, not squashed.
    Vec2 p0 = fillOrigin == 1 ? Vec2{r.x + r.w - w, r.y} : r.Min();
    Vec2 p1 = {p0.x + w, r.y + r.h};
    AddQuad(m, p0, p1, uvAt(p0), uvAt(p1));
    return m;
  }
  if (fillMethod == FillMethod::Vertical) {
    float h = r.h * fill;
    Vec2 p0 = fillOrigin == 1 ? Vec2{r.x, r.y + r.h - h} : r.Min();
    Vec2 p1 = {r.x + r.w, p0.y + h};
    AddQuad(m, p0, p1, uvAt(p0), uvAt(p1));
    return m;
  }
  // Radial: a fan from the centre, swept from the origin side, in the unit square mapped onto the rect.
  static constexpr float kStart[4] = {-90, 0, 90, 180};
  // The clamp keeps an out-of-range origin inside the table.
  float start = kStart[std::clamp(fillOrigin, 0, 3)];
  // Angles grow anticlockwise because y points up, so a clockwise sweep runs negative.
  float dir = fillClockwise ? -1.f : 1.f;
  float sweep = fill * 360;
  std::vector<float> angles{start};
  // Corners of the square sit at 45 + 90k degrees; the fan must bend at each one it passes.
  for (int k = -8; k <= 8; ++k) {
    float corner = 45 + 90.f * k;
    // Distance from the start in the sweep direction. For start -90, clockwise, fill 0.5, the
    // corners at -135 and -225 lie 45 and 135 along a sweep of 180 and are kept. Corners at either
    // end are left out, since they would add triangles of no area.
    float along = (corner - start) * dir;
    if (along > 1e-4f && along < sweep - 1e-4f) angles.push_back(corner);
  }
  // The loop finds corners in rising order, which is backwards for a clockwise sweep. Sorting by
  // distance along the sweep fixes the order, and the start angle stays first.
  std::sort(angles.begin() + 1, angles.end(), [&](float a, float b) { return (a - start) * dir < (b - start) * dir; });
  angles.push_back(start + dir * sweep);
  auto toRect = [&](Vec2 unit) { return Vec2{r.x + (unit.x + 0.5f) * r.w, r.y + (unit.y + 0.5f) * r.h}; };
  Vec2 centre = r.Center();
  for (size_t i = 0; i + 1 < angles.size(); ++i) {
    Vec2 a = toRect(SquareEdge(angles[i])), b = toRect(SquareEdge(angles[i + 1]));
    for (Vec2 p : {centre, a, b}) {
      m.positions.push_back(p);
      m.uvs.push_back(uvAt(p));
    }
  }
  return m;
}

void Image::DrawGraphic(UiDrawContext& ctx) {
  RectTransform& rt = rectTransform();
  const UiMatrix& M = rt.LocalToCanvas();
  UiRect r = rt.rect();
  Color c = DrawColor(ctx);
  if (c.a <= 0 || r.w <= 0 || r.h <= 0) return;
  TextureId texture = 0;
  Vec2 artSize;
  if (!sprite.empty()) {
    Vec2 s = M.Scale();
    float pixelsPerUnit = std::max(std::fabs(s.x), std::fabs(s.y)) * ctx.scale;
    Vec2 worldSize, pivot;
    if (!ArtLibrary::Get().Info(sprite, &worldSize, &pivot)) {
      ctx.render.sprites.Get(sprite, 1);  // logs the missing file once
      return;
    }
    artSize = worldSize * kSvgUnitsPerWorldUnit;
    // Sliced art keeps its own size, so only the screen scale counts. Other types stretch it, and
    // the more stretched axis decides: 100x50 art in a 200x200 rect at one pixel per unit needs
    // max(2, 4) = 4.
    float rasterScale = type == ImageType::Sliced
                            ? pixelsPerUnit
                            : std::max(r.w / std::max(artSize.x, 1e-3f), r.h / std::max(artSize.y, 1e-3f)) * pixelsPerUnit;
    const Sprite* art = ctx.render.sprites.Get(sprite, rasterScale);
    if (!art) return;
    texture = art->texture;
  }
  Mesh mesh = BuildMesh(r, artSize);
  if (mesh.positions.empty()) return;
  // Kept between calls so its storage is reused, one buffer per thread. The resize and the loop
  // replace all of its contents each time.
  static thread_local std::vector<Vertex> vertices;
  vertices.resize(mesh.positions.size());
  for (size_t i = 0; i < mesh.positions.size(); ++i)
    vertices[i] = Vertex{ctx.ToScreen(M, mesh.positions[i]), c, mesh.uvs[i]};
  ctx.render.renderer.DrawTriangles(texture, vertices);
  ++ctx.render.drawCalls;
}

}  // namespace engine::ui
