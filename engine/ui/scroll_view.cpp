/*
 * Scrolls a content rect within a view by changing its anchored position. Bounds are only as fresh
 * as the last canvas layout, so the methods alternate between moving the content and calling
 * Relayout before they measure again. Dragging moves the content and estimates a velocity, which
 * LateUpdate uses to glide after release. Overshoot supplies the correction that keeps the content
 * against the view's edges, and LateUpdate reports the normalised position when it changes.
 */
#include "engine/ui/scroll_view.h"

#include <cmath>

#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "engine/ui/canvas.h"

namespace engine::ui {

PINFOLD_COMPONENT(ScrollView);

// Without a viewport the scroll view's own rect serves as the window.
RectTransform* ScrollView::View() {
  if (RectTransform* v = viewport.Get()) return v;
  return RectTransform::Of(gameObject());
}

// Lays out the whole canvas, not just the content; without a canvas above, nothing happens.
void ScrollView::Relayout() {
  if (Canvas* c = gameObject().GetComponentInParent<Canvas>()) c->Layout();
}

void ScrollView::MoveContent(Vec2 canvasDelta) {
  RectTransform* c = content.Get();
  if (!c) return;
  if (!horizontal) canvasDelta.x = 0;
  if (!vertical) canvasDelta.y = 0;
  // The content moves in its parent's units.
  UiMatrix parent = UiMatrix{};
  if (Transform* p = c->transform().Parent()) parent = RectTransform::Of(p->Owner())->LocalToCanvas();
  // Under a parent scaled by 2, a canvas move of 10 becomes 5. The measured bounds stay old until
  // the next Relayout.
  c->anchoredPosition += parent.Inverse().ApplyVector(canvasDelta);
}

// Returns the canvas move that would bring the content back, zero where it is in place. With a
// view from 0 to 100 and content from -150 to 50, the right edge falls short and x is 50.
Vec2 ScrollView::Overshoot() {
  RectTransform* c = content.Get();
  if (!c) return {};
  UiRect v = View()->CanvasBounds(), b = c->CanvasBounds();
  Vec2 fix;
  // Content smaller than the view sits at its top-left; larger content covers the view.
  if (b.w <= v.w) fix.x = v.x - b.x;
  else if (b.x > v.x) fix.x = v.x - b.x;
  else if (b.x + b.w < v.x + v.w) fix.x = (v.x + v.w) - (b.x + b.w);
  // The top edge is y + h, so the vertical tests look at the top first, the reverse of the
  // horizontal ones.
  if (b.h <= v.h) fix.y = (v.y + v.h) - (b.y + b.h);
  else if (b.y + b.h < v.y + v.h) fix.y = (v.y + v.h) - (b.y + b.h);
  else if (b.y > v.y) fix.y = v.y - b.y;
  if (!horizontal) fix.x = 0;
  if (!vertical) fix.y = 0;
  return fix;
}

Vec2 ScrollView::GetNormalizedPosition() {
  Relayout();
  RectTransform* c = content.Get();
  if (!c) return {};
  UiRect v = View()->CanvasBounds(), b = c->CanvasBounds();
  float hiddenX = b.w - v.w, hiddenY = b.h - v.h;
  Vec2 n;
  // The share of the hidden width that lies left of the view: content 200 wide at -50 in a view of
  // 100 at 0 gives 50/100 = 0.5.
  n.x = hiddenX > 1e-3f ? Clamp01((v.x - b.x) / hiddenX) : 0;
  // 0 is the bottom and 1 the top. Content that fits reports 1, matching its place at the top in
  // Overshoot.
  n.y = hiddenY > 1e-3f ? Clamp01((v.y - b.y) / hiddenY) : 1;
  return n;
}

void ScrollView::SetNormalizedPosition(Vec2 n) {
  Relayout();
  RectTransform* c = content.Get();
  if (!c) return;
  UiRect v = View()->CanvasBounds(), b = c->CanvasBounds();
  Vec2 delta;
  // Solves the formula of GetNormalizedPosition for the content's edge; an axis with nothing
  // hidden stays put.
  if (b.w > v.w) delta.x = (v.x - Clamp01(n.x) * (b.w - v.w)) - b.x;
  if (b.h > v.h) delta.y = (v.y - Clamp01(n.y) * (b.h - v.h)) - b.y;
  // MoveContent drops movement on disabled axes, so both are switched on for the call and then
  // restored.
  bool h = horizontal, vv = vertical;
  // Code may place the content along an axis the player cannot drag.
  horizontal = vertical = true;
  MoveContent(delta);
  horizontal = h;
  vertical = vv;
  velocity = {};
  Relayout();
}

void ScrollView::SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({GetNormalizedPosition().x, y}); }
void ScrollView::SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, GetNormalizedPosition().y}); }

void ScrollView::SetContentPosition(Vec2 anchoredPosition) {
  if (RectTransform* c = content.Get()) c->anchoredPosition = anchoredPosition;
  velocity = {};
  Relayout();
  // The position is applied first and then corrected, since Overshoot needs the new bounds.
  MoveContent(Overshoot());
  Relayout();
}

void ScrollView::OnUiBeginDrag(const UiPointerEvent& e) {
  dragging_ = true;
  velocity = {};
  // Negative means no sample yet, so the first drag does not measure time from an earlier gesture.
  lastDragTime_ = -1;
}

void ScrollView::OnUiDrag(const UiPointerEvent& e) {
  // Pointer movement is divided by the canvas scale to get canvas units.
  Vec2 d = e.delta / std::max(e.canvasScale, 1e-6f);
  Relayout();
  MoveContent(d);
  Relayout();
  MoveContent(Overshoot());
  Relayout();
  // The speed follows the latest drag samples, smoothed over a few frames.
  Runtime* rt = Runtime::Current();
  double now = rt ? rt->clock.unscaledTime : 0;
  if (lastDragTime_ >= 0 && now > lastDragTime_) {
    Vec2 v = d / static_cast<float>(now - lastDragTime_);
    // Half old, half new: 100 followed by a sample of 300 gives 200.
    velocity = Vec2::Lerp(velocity, v, 0.5f);
  } else if (rt && rt->clock.unscaledDeltaTime > 0) {
    // The first sample, or a second one at the same clock time, has no usable interval and takes
    // the frame's length instead.
    velocity = d / static_cast<float>(rt->clock.unscaledDeltaTime);
  }
  lastDragTime_ = now;
}

void ScrollView::OnUiEndDrag(const UiPointerEvent& e) {
  dragging_ = false;
  if (!inertia) velocity = {};
}

void ScrollView::LateUpdate() {
  Runtime* rt = Runtime::Current();
  float dt = rt ? static_cast<float>(rt->clock.unscaledDeltaTime) : 0;
  Relayout();
  // Speeds of 1 canvas unit per second or less count as standing still, which ends the slowly
  // fading glide.
  if (!dragging_ && inertia && dt > 0 && velocity.Length() > 1) {
    MoveContent(velocity * dt);
    // Raising the rate to dt makes the slowdown independent of frame rate: a rate of 0.1 leaves a
    // tenth of the speed after one second.
    velocity *= std::pow(decelerationRate, dt);
    Relayout();
  }
  // Checked every frame, also without a glide, so content that was resized or moved by other code
  // is pulled back too.
  Vec2 fix = Overshoot();
  if (fix.Length() > 1e-3f) {
    MoveContent(fix);
    // Running into an edge stops the glide on that axis.
    if (std::fabs(fix.x) > 1e-3f) velocity.x = 0;
    if (std::fabs(fix.y) > 1e-3f) velocity.y = 0;
    Relayout();
  }
  Vec2 n = GetNormalizedPosition();
  if (n != lastNormalized_) {
    // Measured positions lie in 0..1, so a negative x means none is recorded yet; the first one is
    // stored without raising the event.
    bool first = lastNormalized_.x < 0;
    lastNormalized_ = n;
    if (!first) onValueChanged.Invoke(n);
  }
}

}  // namespace engine::ui
