/*
 * Lays out, draws and hit-tests a tree of UI objects in three depth-first walks that start at the
 * canvas's children. DrawScreen and Raycast both run Layout first, so they work with rects and a
 * scale factor that match the current screen size. Layout places inactive objects too, while
 * drawing and hit-testing skip them and their branches. Drawing carries group alpha and clipping
 * down the walk; hit-testing keeps the last match it meets.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/base/guard.h"
#include "engine/render/camera.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui_events.h"

namespace engine::ui {

PINFOLD_COMPONENT(Canvas);
PINFOLD_COMPONENT(CanvasGroup);
PINFOLD_COMPONENT(RectMask2D);

// Averaging the logarithms makes a doubled width and a halved height cancel out at a match of 0.5.
// With a 540x960 reference, a 1080x960 screen gives logs of 1 and 0, a mean of 0.5 and a factor of
// about 1.41. A size of zero or less returns 1, which keeps log2 and the later division by the
// factor valid.
float Canvas::ScaleFactorFor(Vec2 screen) const {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  float logW = std::log2(screen.x / referenceResolution.x);
  float logH = std::log2(screen.y / referenceResolution.y);
  return std::exp2(Lerp(logW, logH, Clamp01(matchWidthOrHeight)));
}

void Canvas::Layout() {
  Vec2 screen = Screen::Size();
  scaleFactor_ = ScaleFactorFor(screen);
  size_ = screen / scaleFactor_;
  // The root rect is centred on the origin and the matrix shifts it by half the size, so canvas
  // coordinates run from 0 to size_.
  UiRect root{-size_.x * 0.5f, -size_.y * 0.5f, size_.x, size_.y};
  UiMatrix toCanvas = UiMatrix::Translate(size_ * 0.5f);
  // The canvas object itself covers the screen; its transform shows where its centre is.
  if (auto* rt = gameObject().GetComponent<RectTransform>()) {
    rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
    rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = size_;
    rt->anchoredPosition = {0, 0};
  }
  transform().localPosition = Vec3{size_ * 0.5f, transform().localPosition.z};
  for (Transform* child : transform().Children()) LayoutNode(child->Owner(), root, toCanvas);
}

void Canvas::LayoutNode(SceneObject& o, const UiRect& parentRect, const UiMatrix& parentToCanvas) {
  if (o.IsDestroying()) return;
  RectTransform* rt = RectTransform::Of(o);
  // The order matters: a fitter that changes the size needs a second Place, grids arrange the
  // children in the resulting rect, and only then are the children visited.
  rt->Place(parentRect, parentToCanvas, this);
  for (auto* fitter : o.GetComponents<ContentSizeFitter>())
    if (fitter->enabled() && fitter->Fit(*rt)) rt->Place(parentRect, parentToCanvas, this);
  for (auto* group : o.GetComponents<GridLayout>())
    if (group->enabled()) group->Arrange(*rt);
  for (Transform* child : o.transform.Children()) LayoutNode(child->Owner(), rt->rect(), rt->LocalToCanvas());
}

void Canvas::DrawScreen(RenderContext& render) {
  Layout();
  UiDrawContext ctx{render, *this, scaleFactor_, 1};
  for (Transform* child : transform().Children()) DrawNode(child->Owner(), ctx);
}

namespace {
ScreenRect ScreenBounds(const RectTransform& rt, float scale) {
  UiRect b = rt.CanvasBounds();
  return {b.x * scale, b.y * scale, b.w * scale, b.h * scale};
}
}  // namespace

void Canvas::DrawNode(SceneObject& o, UiDrawContext& ctx) {
  if (!o.ActiveSelf() || o.IsDestroying()) return;
  // One context serves the whole walk, so alpha is restored at the end to keep it from leaking to
  // siblings. Nested groups of 0.5 and 0.5 draw at 0.25; at 0 the whole branch is skipped.
  float alpha = ctx.alpha;
  for (auto* g : o.GetComponents<CanvasGroup>())
    if (g->enabled()) ctx.alpha *= Clamp01(g->alpha);
  if (ctx.alpha > 0) {
    for (auto* g : o.GetComponents<Graphic>())
      if (g->enabled()) Guard("ui draw", [&] { g->DrawGraphic(ctx); });
    RectMask2D* mask = o.GetComponent<RectMask2D>();
    bool clip = mask && mask->enabled();
    // Pushed after the object's own graphics, so the clip cuts only the children. The pop below
    // must stay under the same condition.
    if (clip) ctx.render.renderer.PushClip(ScreenBounds(*RectTransform::Of(o), ctx.scale));
    for (Transform* child : o.transform.Children()) DrawNode(child->Owner(), ctx);
    if (clip) ctx.render.renderer.PopClip();
  }
  ctx.alpha = alpha;
}

Canvas::Hit Canvas::Raycast(Vec2 screen) {
  Layout();
  Hit hit;
  // Converted only after Layout, which may have changed the scale factor.
  Vec2 point = ScreenToCanvas(screen);
  hit.canvasPoint = point;
  if (!IsActiveAndEnabled()) return hit;
  for (Transform* child : transform().Children()) RaycastNode(child->Owner(), point, hit);
  return hit;
}

void Canvas::RaycastNode(SceneObject& o, Vec2 point, Hit& hit) {
  if (!o.ActiveSelf() || o.IsDestroying()) return;
  for (auto* g : o.GetComponents<CanvasGroup>())
    if (g->enabled() && !g->blocksRaycasts) return;
  RectTransform* rt = RectTransform::Of(o);
  // Later graphics draw on top, so the last one containing the point wins.
  if (rt->ContainsCanvasPoint(point))
    for (auto* g : o.GetComponents<Graphic>())
      if (g->enabled() && g->raycastTarget) hit.graphic = g;
  // Children may stick out of their parent, so a miss alone does not end the walk; a miss on an
  // enabled mask does.
  if (auto* mask = o.GetComponent<RectMask2D>(); mask && mask->enabled() && !rt->ContainsCanvasPoint(point)) return;
  for (Transform* child : o.transform.Children()) RaycastNode(child->Owner(), point, hit);
}

std::vector<Canvas*> Canvas::ActiveCanvases() {
  std::vector<Canvas*> out;
  Runtime* rt = Runtime::Current();
  if (!rt) return out;
  for (Canvas* c : rt->FindObjectsOfType<Canvas>())
    if (c->IsActiveAndEnabled()) out.push_back(c);
  // Topmost first: higher sorting order, then the later created (drawn later).
  std::reverse(out.begin(), out.end());
  // The sort is stable, so equal orders keep the reversed sequence: A(0), B(5), C(0) turn into C,
  // B, A and then B, C, A.
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder > b->sortingOrder; });
  return out;
}

void Canvas::OnEnable() {
  AddDrawable();
  if (Runtime* rt = Runtime::Current()) UiEvents::InstallInto(*rt);
}
void Canvas::OnDisable() { RemoveDrawable(); }
void Canvas::OnDestroy() { RemoveDrawable(); }

bool CanvasGroup::AllowsInteraction(const SceneObject& o) {
  // asked by every selectable every frame: no list is made, and no walk with no group at all
  if (alive_ == 0) return true;
  // Starts at the object itself; the first enabled group with interactable off settles the answer,
  // whatever the groups further up say.
  for (const Transform* t = &o.transform; t; t = t->Parent())
    for (const auto& c : t->Owner().Components())
      if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->enabled() && !g->interactable) return false;
  return true;
}

}  // namespace engine::ui
