#pragma once
// Anything a canvas draws: a colour, whether it catches the pointer, and a
// tint that widgets (button states) multiply in.
#include "engine/render/drawable.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/tween/tween_targets.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

class Canvas;

// What a graphic draws with: the frame's render context, canvas units to screen pixels.
struct UiDrawContext {
  RenderContext& render;
  Canvas& canvas;
  float scale = 1;  // screen pixels per canvas unit
  float alpha = 1;  // of the canvas groups above

  Vec2 ToScreen(const UiMatrix& toCanvas, Vec2 local) const { return toCanvas.Apply(local) * scale; }
};

class Graphic : public Component, public HasAlpha {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  template <class Self>
  static void Describe(Fields<Self>& f) {
    f.Field("color", &Graphic::color);
    f.Field("raycastTarget", &Graphic::raycastTarget);
  }

  // --- run-time state
  Color tint = Color::White();  // set by selectables

  RectTransform& rectTransform() { return *RectTransform::Of(gameObject()); }
  // The colour drawn: colour times tint times the canvas groups' alpha.
  Color DrawColor(const UiDrawContext& ctx) const {
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * ctx.alpha};
  }
  virtual void DrawGraphic(UiDrawContext& ctx) = 0;

  // HasAlpha (fades)
  float GetAlpha() const override { return color.a; }
  void SetAlpha(float alpha) override { color.a = alpha; }
};

}  // namespace engine::ui
