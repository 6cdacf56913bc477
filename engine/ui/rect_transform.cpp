/*
 * Works out a rect from its parent's and answers corner, bounds and hit queries in canvas units.
 * Place takes the parent's finished rect and matrix, so parents must be placed before their
 * children. The queries read what Place stored, so edits to anchors, size or pivot show only after
 * the next placement.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/scene/registry.h"
#include "engine/scene/scene_object.h"

namespace engine::ui {

PINFOLD_COMPONENT(RectTransform);

// Can add a component, so even a lookup may change the object.
RectTransform* RectTransform::Of(SceneObject& o) {
  if (auto* rt = o.GetComponent<RectTransform>()) return rt;
  auto* rt = o.AddComponent<RectTransform>();
  rt->Stretch();
  return rt;
}

void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {0, 0};
  anchoredPosition = {0, 0};
}

void RectTransform::SetSizeWithCurrentAnchors(Vec2 size) {
  // The anchors' span is only known after a layout; before one it counts as zero.
  Vec2 span = {rect_.w - sizeDelta.x, rect_.h - sizeDelta.y};
  if (!placed_) span = {0, 0};
  // If the anchors span 400, a wanted size of 300 is stored as -100.
  sizeDelta = size - span;
}

void RectTransform::Place(const UiRect& parentRect, const UiMatrix& parentToCanvas, Canvas* canvas) {
  canvas_ = canvas;
  Transform& t = transform();
  // A move written to the transform since the last layout moves the anchored position.
  if (placed_) {
    // written_ holds what the last placement wrote, so a difference is an outside move: from 10 to
    // 15 adds 5 to anchoredPosition. The first placement has nothing to compare with and skips
    // this.
    Vec2 now = t.localPosition.xy();
    if (now != written_) anchoredPosition += now - written_;
  }
  Vec2 parentSize = parentRect.Size();
  Vec2 span = {parentSize.x * (anchorMax.x - anchorMin.x), parentSize.y * (anchorMax.y - anchorMin.y)};
  Vec2 size = span + sizeDelta;
  // The reference point lies between the anchors at the pivot's fraction: anchors 0 and 1 with
  // pivot 0.5 give the parent's centre.
  Vec2 anchorRef = {parentRect.x + parentSize.x * (anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x),
                    parentRect.y + parentSize.y * (anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y)};
  Vec2 local = anchorRef + anchoredPosition;
  // The pivot is the origin: width 100 with pivot 0.25 runs from -25 to 75.
  rect_ = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  // effectScale goes into the matrix only, so the transform's own scale is left untouched.
  Vec2 scale = {t.localScale.x * effectScale.x, t.localScale.y * effectScale.y};
  toCanvas_ = parentToCanvas * UiMatrix::Trs(local, t.localRotation, scale);
  t.localPosition = Vec3{local, t.localPosition.z};
  // Recorded together with the write above, or the next placement would take it for an outside
  // move.
  written_ = local;
  placed_ = true;
}

void RectTransform::CanvasCorners(Vec2 out[4]) const {
  out[0] = toCanvas_.Apply({rect_.x, rect_.y});
  out[1] = toCanvas_.Apply({rect_.x, rect_.y + rect_.h});
  out[2] = toCanvas_.Apply({rect_.x + rect_.w, rect_.y + rect_.h});
  out[3] = toCanvas_.Apply({rect_.x + rect_.w, rect_.y});
}

UiRect RectTransform::CanvasBounds() const {
  Vec2 c[4];
  CanvasCorners(c);
  // Rotation or a negative scale can put any corner outermost, so all four are compared.
  float x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, c[i].x);
    y0 = std::min(y0, c[i].y);
    x1 = std::max(x1, c[i].x);
    y1 = std::max(y1, c[i].y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ContainsCanvasPoint(Vec2 canvasPoint) const {
  // Testing in local space makes the hit area follow a rotated rect exactly, unlike its bounds.
  UiMatrix inv = toCanvas_.Inverse();
  return rect_.Contains(inv.Apply(canvasPoint));
}

}  // namespace engine::ui
