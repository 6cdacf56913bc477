#pragma once
// The place of a UI object inside its parent's rectangle: anchors (0..1 of
// the parent), a pivot (0..1 of its own size), a position of the pivot
// relative to the anchors and a size added to the anchors' span. Units are
// canvas units (the reference resolution). The object's transform adds
// rotation and scale about the pivot; its local position mirrors the laid
// out pivot position, and a move written to it (a tween, game code) shifts
// the anchored position by the same amount.
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/tween/tween_targets.h"
#include "engine/ui/ui_types.h"

namespace engine::ui {

class Canvas;

class RectTransform : public Component, public HasAnchoredPosition {
  PINFOLD_TYPE(RectTransform)
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100, 100};
  Vec2 pivot{0.5f, 0.5f};

  template <class Self>
  static void Describe(Fields<Self>& f) {
    f.Field("anchorMin", &RectTransform::anchorMin);
    f.Field("anchorMax", &RectTransform::anchorMax);
    f.Field("anchoredPosition", &RectTransform::anchoredPosition);
    f.Field("sizeDelta", &RectTransform::sizeDelta);
    f.Field("pivot", &RectTransform::pivot);
  }

  // --- run-time state (written by the canvas layout)
  // Extra scale about the pivot that widgets use for feedback (a pressed button).
  Vec2 effectScale{1, 1};

  // The rect transform of an object, added stretched over its parent when missing.
  static RectTransform* Of(SceneObject& o);

  // The rectangle relative to the pivot, in this object's own units.
  UiRect rect() const { return rect_; }
  // Own units (relative to the pivot) to canvas units, as of the last layout.
  const UiMatrix& LocalToCanvas() const { return toCanvas_; }
  // The rectangle's corners in canvas units (bottom-left, top-left, top-right, bottom-right).
  void CanvasCorners(Vec2 out[4]) const;
  // The axis-aligned bounds of the rectangle in canvas units.
  UiRect CanvasBounds() const;
  bool ContainsCanvasPoint(Vec2 canvasPoint) const;
  Canvas* canvas() const { return canvas_; }

  // Sets anchors to stretch over the whole parent with no margin.
  void Stretch();
  void SetSizeWithCurrentAnchors(Vec2 size);

  // HasAnchoredPosition
  Vec2 GetAnchoredPosition() const override { return anchoredPosition; }
  void SetAnchoredPosition(Vec2 p) override { anchoredPosition = p; }

  // --- used by the layout
  // Lays this rect out in a parent rect (relative to the parent's pivot) and parent matrix.
  void Place(const UiRect& parentRect, const UiMatrix& parentToCanvas, Canvas* canvas);

 private:
  UiRect rect_;
  UiMatrix toCanvas_;
  Canvas* canvas_ = nullptr;
  Vec2 written_;  // the local position the last layout wrote
  bool placed_ = false;
};

}  // namespace engine::ui
