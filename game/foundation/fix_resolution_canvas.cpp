/*
 * Picks a screen type and canvas match from the display's aspect on Awake and whenever Apply is
 * called. The aspect becomes a two-decimal text first, and the choice is made from that text or
 * its numeric value, so nearby aspects fall into one case. A ratio that fits no case leaves the
 * type and match as they were.
 */
#include "game/foundation/fix_resolution_canvas.h"

#include <cmath>
#include <cstdio>

#include "engine/scene/registry.h"
#include "engine/ui/canvas.h"

namespace game {

PINFOLD_COMPONENT(FixResolutionCanvas);

FixResolutionCanvas* FixResolutionCanvas::current = nullptr;

std::string FixResolutionCanvas::RatioText(float aspect) {
  // Negative, NaN and infinite aspects give "0.00", which CheckLongDisplay then counts as tall.
  if (!(aspect >= 0) || !std::isfinite(aspect)) return "0.00";
  // Halves go away from zero, so 10:16 (0.625) reads "0.63" like the other 0.63 displays.
  long hundredths = std::lround(static_cast<double>(aspect) * 100.0);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%ld.%02ld", hundredths / 100, hundredths % 100);
  return std::string(buf).substr(0, 4);
}

float FixResolutionCanvas::Aspect() const {
  if (engine::Camera* cam = MainCam.Get()) return cam->aspect();
  if (engine::Camera* cam = engine::Camera::main()) return cam->aspect();
  engine::Vec2 s = engine::Screen::Size();
  return s.y > 0 ? s.x / s.y : 0;
}

bool FixResolutionCanvas::CheckLongDisplay() {
  screenRatio = RatioText(Aspect());
  // Tests the rounded text, so an aspect of 0.504 reads "0.50" and still counts as tall.
  return std::atof(screenRatio.c_str()) <= 0.5;
}

void FixResolutionCanvas::Awake() {
  current = this;
  Apply();
}

void FixResolutionCanvas::OnDestroy() {
  // A newer instance may have taken over `current`, so just its present holder clears it.
  if (current == this) current = nullptr;
}

void FixResolutionCanvas::Apply() {
  // Must run before screenRatio is read below, since it refreshes that text.
  bool tall = CheckLongDisplay();
  double value = std::atof(screenRatio.c_str());
  auto* canvas = gameObject().GetComponent<engine::ui::Canvas>();
  auto set = [&](ScreenType type, float factor) {
    screenType = type;
    if (canvas) canvas->matchWidthOrHeight = factor;
  };
  if (Doc) {
    if (screenRatio == "0.75") set(ScreenType::Doc3x4, WitdhOrHeightFactor34);
    else if (screenRatio == "0.67") set(ScreenType::Doc2x3, WitdhOrHeightFactor23);
    else if (screenRatio == "0.63") set(ScreenType::Doc10x16, WitdhOrHeightFactor1016);
    else if (screenRatio == "0.56") set(ScreenType::Doc9x16, WitdhOrHeightFactor916);
    else if (tall) set(ScreenType::Doc9x18, WitdhOrHeightFactor918);
  }
  // Landscape displays read their ratio the same way (width over height, above 1).
  if (Ngang) {
    // The exact texts come first, then the higher threshold before the lower one it would also
    // pass: "2.17" gives Ngang19x9 and "2.05" gives Ngang18x9.
    if (screenRatio == "1.33") set(ScreenType::Ngang4x3, WitdhOrHeightFactor43);
    else if (screenRatio == "1.50") set(ScreenType::Ngang3x2, WitdhOrHeightFactor32);
    else if (screenRatio == "1.60") set(ScreenType::Ngang16x10, WitdhOrHeightFactor1610);
    else if (screenRatio == "1.78") set(ScreenType::Ngang16x9, WitdhOrHeightFactor169);
    else if (value >= 2.105) set(ScreenType::Ngang19x9, WitdhOrHeightFactor199);
    else if (value >= 2.0) set(ScreenType::Ngang18x9, WitdhOrHeightFactor189);
  }
}

}  // namespace game
