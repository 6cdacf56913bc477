#pragma once
// The root of a UI: scales a portrait reference resolution to the screen
// (a width-or-height match between 0, follow the width, and 1, follow the
// height), lays out the rect transforms below it, draws them parent before
// child in sibling order after the world, and finds what is under a point.
#include <atomic>
#include <vector>

#include "engine/render/drawable.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/tween/tween_targets.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

class Canvas : public Component, public ScreenDrawable {
  PINFOLD_TYPE(Canvas)
 public:
  Vec2 referenceResolution{540, 960};  // the art is drawn one SVG unit per reference pixel
  float matchWidthOrHeight = 0.5f;
  int sortingOrder = 0;  // higher draws on top and is asked first for the pointer

  template <class Self>
  static void Describe(Fields<Self>& f) {
    f.Field("referenceResolution", &Canvas::referenceResolution);
    f.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    f.Field("sortingOrder", &Canvas::sortingOrder);
  }

  // Screen pixels per canvas unit for a screen size (2 to the weighted mean of the log ratios).
  float ScaleFactorFor(Vec2 screen) const;
  // As of the last layout.
  float scaleFactor() const { return scaleFactor_; }
  Vec2 size() const { return size_; }  // canvas units

  // Lays every rect transform below out for the current screen size.
  void Layout();
  Vec2 ScreenToCanvas(Vec2 screen) const { return screen / scaleFactor_; }
  Vec2 CanvasToScreen(Vec2 canvas) const { return canvas * scaleFactor_; }

  struct Hit {
    Graphic* graphic = nullptr;
    Vec2 canvasPoint;
  };
  // The topmost graphic that catches the pointer at a screen point (lays out first).
  Hit Raycast(Vec2 screen);

  // All enabled canvases of the running scene, topmost first.
  static std::vector<Canvas*> ActiveCanvases();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // ScreenDrawable
  int OverlayOrder() const override { return sortingOrder; }
  void DrawScreen(RenderContext& ctx) override;

 private:
  void LayoutNode(SceneObject& o, const UiRect& parentRect, const UiMatrix& parentToCanvas);
  void DrawNode(SceneObject& o, UiDrawContext& ctx);
  void RaycastNode(SceneObject& o, Vec2 point, Hit& hit);

  float scaleFactor_ = 1;
  Vec2 size_{540, 960};
};

// Fades and blocks a whole branch: its alpha multiplies every graphic below.
class CanvasGroup : public Component, public HasAlpha {
  PINFOLD_TYPE(CanvasGroup)
 public:
  float alpha = 1;
  bool interactable = true;    // selectables below react
  bool blocksRaycasts = true;  // graphics below catch the pointer

  template <class Self>
  static void Describe(Fields<Self>& f) {
    f.Field("alpha", &CanvasGroup::alpha);
    f.Field("interactable", &CanvasGroup::interactable);
    f.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
  }

  CanvasGroup() { ++alive_; }
  ~CanvasGroup() override { --alive_; }

  // Whether every enabled group above (and on) the object lets widgets react.
  static bool AllowsInteraction(const SceneObject& o);

  float GetAlpha() const override { return alpha; }
  void SetAlpha(float a) override { alpha = Clamp01(a); }

 private:
  // groups in existence: with none, no walk up the parents is needed
  static inline std::atomic<int> alive_{0};
};

// Cuts drawing and the pointer of everything below to this object's rect (scroll view viewports).
class RectMask2D : public Component {
  PINFOLD_TYPE(RectMask2D)
};

}  // namespace engine::ui
