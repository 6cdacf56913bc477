#pragma once
// A viewport onto content larger than itself: dragged by the pointer with
// inertia, kept inside its bounds, and positioned from code (normalised:
// x 0 left .. 1 right, y 0 bottom .. 1 top).
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_events.h"

namespace engine::ui {

class ScrollView : public Component, public UiDragHandler {
  PINFOLD_TYPE(ScrollView)
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // this object's rect when not set
  bool horizontal = false;
  bool vertical = true;
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the speed left after a second
  UiEvent<Vec2> onValueChanged;

  template <class Self>
  static void Describe(Fields<Self>& f) {
    f.Field("content", &ScrollView::content);
    f.Field("viewport", &ScrollView::viewport);
    f.Field("horizontal", &ScrollView::horizontal);
    f.Field("vertical", &ScrollView::vertical);
    f.Field("inertia", &ScrollView::inertia);
    f.Field("decelerationRate", &ScrollView::decelerationRate);
    f.Field("onValueChanged", &ScrollView::onValueChanged);
  }

  // --- run-time state
  Vec2 velocity;  // canvas units per second

  Vec2 GetNormalizedPosition();
  void SetNormalizedPosition(Vec2 position);
  float verticalNormalizedPosition() { return GetNormalizedPosition().y; }
  void SetVerticalNormalizedPosition(float y);
  void SetHorizontalNormalizedPosition(float x);
  // Sets the content's anchored position, then keeps it inside the bounds.
  void SetContentPosition(Vec2 anchoredPosition);
  void StopMovement() { velocity = {}; }
  bool IsDragging() const { return dragging_; }

  void LateUpdate() override;

  void OnUiBeginDrag(const UiPointerEvent& e) override;
  void OnUiDrag(const UiPointerEvent& e) override;
  void OnUiEndDrag(const UiPointerEvent& e) override;

 private:
  RectTransform* View();
  void Relayout();
  // Moves the content by a canvas-space offset.
  void MoveContent(Vec2 canvasDelta);
  // The canvas-space offset that brings the content back inside the bounds.
  Vec2 Overshoot();

  bool dragging_ = false;
  double lastDragTime_ = -1;
  Vec2 lastNormalized_{-1, -1};
};

}  // namespace engine::ui
