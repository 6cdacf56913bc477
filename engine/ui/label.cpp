/*
 * Turns a label's text and style into a textured quad, and measures the same text for layout.
 * StyleAt feeds both paths: at scale 1 for LayoutFor, FitFor and PreferredSize, which work in
 * canvas units, and at the screen scale for DrawGraphic, which works in pixels. DrawGraphic takes
 * its size from FitFor and its pixels from the shared cache, and uploads them only when they
 * changed. It also records where the block landed, so EndOfText answers as of the last draw.
 */
#include "engine/ui/label.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/registry.h"
#include "engine/ui/canvas.h"

namespace engine::ui {

PINFOLD_COMPONENT(Label);

namespace {
// Function-local statics are built on first use, so labels created during static initialisation
// find them ready.
std::string& LanguageSetting() {
  static std::string tag = "en";
  return tag;
}
text::TextDirection& DirectionSetting() {
  static text::TextDirection direction = text::TextDirection::Auto;
  return direction;
}
}  // namespace

void Label::SetDefaultLanguage(const std::string& tag) { LanguageSetting() = tag; }
const std::string& Label::DefaultLanguage() { return LanguageSetting(); }
void Label::SetDefaultDirection(text::TextDirection d) { DirectionSetting() = d; }
text::TextDirection Label::DefaultDirection() { return DirectionSetting(); }

text::TextCache& Label::Cache() {
  static text::TextCache cache;
  return cache;
}

text::TextStyle Label::StyleAt(float size, float pixelsPerUnit) const {
  text::TextStyle s;
  s.family = font;
  s.size = size * pixelsPerUnit;
  s.bold = bold;
  // Opaque on purpose: DrawGraphic applies the alpha per vertex, so a fade keeps the same style
  // and needs no new rendering.
  s.color = color.WithAlpha(1);
  s.outlineWidth = outlineWidth * pixelsPerUnit;
  s.outlineColor = outlineColor;
  TextAnchor a = alignment;
  // Relies on TextAnchor listing its values in rows of three, left to right: value 5 gives column
  // 2, right.
  int column = static_cast<int>(a) % 3;
  s.align = column == 0 ? (naturalAlignment ? text::TextAlign::Natural : text::TextAlign::Left)
            : column == 1 ? text::TextAlign::Center
                          : text::TextAlign::Right;
  s.direction = direction;
  if (direction == text::TextDirection::Auto && text::FirstStrongDirection(text) != text::TextDirection::Auto)
    s.direction = DefaultDirection();
  s.lineSpacing = lineSpacing;
  s.language = language.empty() ? DefaultLanguage() : language;
  return s;
}

text::TextLayout Label::LayoutFor(float width, float size, bool wraps) const {
  // A maximum width of 0 means no wrapping, so a wrapped width is held at 1 or more; a collapsed
  // rect would otherwise unwrap the text.
  return text::Layout(text, StyleAt(size, 1), wraps ? std::max(width, 1.f) : 0);
}

Label::Fit Label::FitFor(Vec2 rectSize) {
  if (!bestFit || text.empty()) return {fontSize, wrap};
  text::TextStyle style = StyleAt(fontSize, 1);
  if (fitValid_ && fitText_ == text && fitRect_ == rectSize && fitStyle_ == style) return fit_;
  auto fits = [&](float size) {
    text::TextLayout l = LayoutFor(rectSize.x, size, wrap);
    return l.height <= rectSize.y + 0.5f &&
           std::all_of(l.lines.begin(), l.lines.end(), [&](const text::TextLine& line) { return line.width <= rectSize.x + 0.5f; });
  };
  // A minFontSize above fontSize must not enlarge the text.
  float floor = std::min(minFontSize, fontSize);
  Fit chosen{fontSize, wrap};
  if (!fits(fontSize)) {
    // Whole sizes, largest that fits, by halving.
    int lo = static_cast<int>(std::ceil(floor)), hi = static_cast<int>(std::floor(fontSize));
    bool found = false;
    // Halving needs fit to be monotonic: if a size fits, smaller ones do too. From 10 to 40 it
    // tries 25; if that fits, 33 is next, otherwise 17.
    while (lo <= hi) {
      int mid = (lo + hi) / 2;
      if (fits(static_cast<float>(mid))) {
        chosen.size = static_cast<float>(mid);
        found = true;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
    // Nothing fits down to the floor: the floor, in as many lines as the width needs.
    if (!found) chosen = {floor, true};
  }
  fitText_ = text;
  fitStyle_ = style;
  fitRect_ = rectSize;
  fitValid_ = true;
  fit_ = chosen;
  return chosen;
}

// Measures at the full fontSize, without best fit. The cached width starts at -1, so a first call
// with a real width never matches.
Vec2 Label::PreferredSize(float width) {
  text::TextStyle style = StyleAt(fontSize, 1);
  if (prefWidth_ == width && prefText_ == text && prefStyle_ == style) return prefSize_;
  text::TextLayout l = LayoutFor(width, fontSize);
  float w = 0;
  for (const auto& line : l.lines) w = std::max(w, line.width);
  prefText_ = text;
  prefStyle_ = style;
  prefWidth_ = width;
  prefSize_ = {w, l.height};
  return prefSize_;
}

void Label::ReleaseTexture() {
  // The texture is destroyed only through the renderer that made it, and only while that one is
  // current; otherwise the stored pointer may be stale and the handle is just dropped.
  if (texture_ && textureRenderer_ && textureRenderer_ == CurrentRenderer()) textureRenderer_->DestroyTexture(texture_);
  texture_ = 0;
  textureRenderer_ = nullptr;
  rendered_.reset();
}

void Label::OnDisable() { ReleaseTexture(); }
void Label::OnDestroy() { ReleaseTexture(); }

void Label::DrawGraphic(UiDrawContext& ctx) {
  RectTransform& rt = rectTransform();
  UiRect r = rt.rect();
  const UiMatrix& M = rt.LocalToCanvas();
  Color c = DrawColor(ctx);
  if (text.empty() || c.a <= 0) return;
  Vec2 scale = M.Scale();
  float pixelsPerUnit = std::fabs(scale.y) * ctx.scale;
  // Also keeps the divisions by pixelsPerUnit below away from zero.
  if (pixelsPerUnit <= 1e-4f) return;
  Fit fit = FitFor(r.Size());
  text::TextStyle style = StyleAt(fit.size, pixelsPerUnit);
  float maxWidth = fit.wraps ? std::max(r.w, 1.f) * pixelsPerUnit : 0;
  auto rendered = Cache().Get(text, style, maxWidth);
  Renderer& renderer = ctx.render.renderer;
  // Comparing pointers is enough: holding rendered_ keeps the old object alive, so its address
  // cannot be reused by a new one.
  if (rendered != rendered_ || textureRenderer_ != &renderer) {
    ReleaseTexture();
    rendered_ = rendered;
    const text::PixelBuffer& img = rendered->image;
    if (!img.Empty()) texture_ = renderer.CreateTexture(img.width, img.height, img.rgba.data());
    textureRenderer_ = &renderer;
  }
  const text::TextLayout& layout = rendered->layout;
  // The block of lines inside the rect, by the anchor, in local units.
  float blockW = layout.width / pixelsPerUnit, blockH = layout.height / pixelsPerUnit;
  float anchorX = AnchorX(alignment);
  // Left-aligned right-to-left text starts at the right edge when the label follows the paragraph.
  if (naturalAlignment && !layout.lines.empty() && layout.lines.front().rightToLeft) anchorX = 1 - anchorX;
  float left = r.x + (r.w - blockW) * anchorX;
  // Local y points up. With r.y -50, height 100, a block of 40 and a factor of 0.5, top is 20 and
  // the block spans 20 to -20.
  float top = r.y + r.h - (r.h - blockH) * AnchorYFromTop(alignment);
  // Stored before the texture check, so EndOfText has a position even when the text leaves no
  // pixels.
  blockTopLeft_ = {left, top};
  pixelsPerUnit_ = pixelsPerUnit;
  if (!texture_) return;
  const text::PixelBuffer& img = rendered->image;
  Vec2 p0{left + img.left / pixelsPerUnit, top - (img.top + img.height) / pixelsPerUnit};
  Vec2 p1{p0.x + img.width / pixelsPerUnit, top - img.top / pixelsPerUnit};
  Vec2 corners[4] = {ctx.ToScreen(M, p0), ctx.ToScreen(M, {p0.x, p1.y}), ctx.ToScreen(M, p1), ctx.ToScreen(M, {p1.x, p0.y})};
  // Unrotated text lands on whole pixels, so glyphs stay sharp.
  if (std::fabs(M.b) < 1e-6f && std::fabs(M.c) < 1e-6f && scale.x > 0 && scale.y > 0) {
    // One shift, taken from the top-left corner, moves all four, so the quad keeps its size: 10.3
    // moves everything by -0.3.
    Vec2 snap{std::round(corners[1].x) - corners[1].x, std::round(corners[1].y) - corners[1].y};
    for (Vec2& p : corners) p += snap;
  }
  // The colour is in the pixels; only tint and fades multiply here.
  Color vc{tint.r, tint.g, tint.b, c.a};
  Vertex v[6] = {{corners[0], vc, {0, 1}}, {corners[1], vc, {0, 0}}, {corners[2], vc, {1, 0}},
                 {corners[0], vc, {0, 1}}, {corners[2], vc, {1, 0}}, {corners[3], vc, {1, 1}}};
  renderer.DrawTriangles(texture_, v);
  ++ctx.render.drawCalls;
}

bool Label::EndOfText(Vec2& bottom, float& height) const {
  if (text.empty() || !rendered_) {
    // Nothing drawn: where the first line would start.
    auto* rt = gameObject().GetComponent<RectTransform>();
    if (!rt) return false;
    UiRect r = rt->rect();
    // An estimated line height, as there is no layout to read.
    height = fontSize * 1.3f;
    float top = r.y + r.h - (r.h - height) * AnchorYFromTop(alignment);
    bottom = {r.x + r.w * AnchorX(alignment), top - height};
    return true;
  }
  const text::TextLayout& l = rendered_->layout;
  float ppu = pixelsPerUnit_;
  if (l.lines.empty()) {
    bottom = blockTopLeft_;
    height = fontSize;
    return true;
  }
  const text::TextLine& line = l.lines.back();
  // Right-to-left text ends at its left edge.
  float endX = line.rightToLeft ? line.x : line.x + line.width;
  // Layout values are pixels measured downwards from the block's top, hence the division and the
  // subtraction.
  bottom = {blockTopLeft_.x + endX / ppu, blockTopLeft_.y - (line.baseline + line.descent) / ppu};
  height = (line.ascent + line.descent) / ppu;
  return true;
}

}  // namespace engine::ui
