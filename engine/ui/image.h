#pragma once
// A picture in a rect: vector art by name (or plain colour without one),
// simple, nine-sliced, or filled horizontally, vertically or radially.
#include <string>

#include "engine/ui/graphic.h"

namespace engine::ui {

enum class ImageType { Simple, Sliced, Filled };
PINFOLD_ENUM_NAMES(ImageType, "Simple", "Sliced", "Filled")
enum class FillMethod { Horizontal, Vertical, Radial360 };
PINFOLD_ENUM_NAMES(FillMethod, "Horizontal", "Vertical", "Radial360")

class Image : public Graphic, public HasFillAmount {
  PINFOLD_TYPE(Image)
 public:
  std::string sprite;  // art name under assets/art/ ("ui/panel_dialog"); empty draws plain colour
  ImageType type = ImageType::Simple;
  bool preserveAspect = false;
  // Sliced: the unstretched margins, in SVG units of the art (drawn one SVG unit per canvas unit).
  RectOffset border;
  FillMethod fillMethod = FillMethod::Horizontal;
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  float fillAmount = 1;
  bool fillClockwise = true;

  template <class Self>
  static void Describe(Fields<Self>& f) {
    Graphic::Describe(f);
    f.Field("sprite", &Image::sprite);
    // "type" names the component in a scene entry, so the field has its own name.
    f.Field("imageType", &Image::type);
    f.Field("preserveAspect", &Image::preserveAspect);
    f.Field("border", &Image::border);
    f.Field("fillMethod", &Image::fillMethod);
    f.Field("fillOrigin", &Image::fillOrigin);
    f.Field("fillAmount", &Image::fillAmount);
    f.Field("fillClockwise", &Image::fillClockwise);
  }

  // The shape drawn, in the rect's local units: triangles (three corners each) with
  // texture coordinates (origin top-left). Filled images cut it by the fill amount.
  struct Mesh {
    std::vector<Vec2> positions;
    std::vector<Vec2> uvs;
  };
  Mesh BuildMesh(const UiRect& rect, Vec2 artSize) const;

  void DrawGraphic(UiDrawContext& ctx) override;

  // HasFillAmount
  float GetFillAmount() const override { return fillAmount; }
  void SetFillAmount(float amount) override { fillAmount = Clamp01(amount); }
};

}  // namespace engine::ui
