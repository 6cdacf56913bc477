#pragma once
// A text in a rect: shaped, wrapped to the rect's width, aligned, laid out in
// the direction of the chosen language, outlined, and shrunk to fit when asked.
// Texts are rendered at the screen's pixel size and cached by text and style.
#include <memory>
#include <string>

#include "engine/text/text.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"

namespace engine::text {
PINFOLD_ENUM_NAMES(TextDirection, "Auto", "LeftToRight", "RightToLeft")
}

namespace engine::ui {

class Label : public Graphic, public PreferredSizeSource {
  PINFOLD_TYPE(Label)
 public:
  std::string text;
  std::string font = "Noto Sans";
  float fontSize = 40;  // canvas units per em
  bool bold = false;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  // Left alignment follows the paragraph: right for right-to-left text.
  bool naturalAlignment = false;
  bool wrap = true;
  // Auto follows DefaultDirection() for a text with letters; digits and signs alone ("+50") read
  // left to right.
  text::TextDirection direction = text::TextDirection::Auto;
  float lineSpacing = 1;
  float outlineWidth = 0;  // canvas units
  Color outlineColor = Color::Black();
  // Shrinks the size down to minFontSize until the text fits its rect: a wrapping label as a
  // block of lines; a one-line label as one line, and wrapped at minFontSize when even that
  // line is too wide, so it never runs out of its rect.
  bool bestFit = false;
  float minFontSize = 10;
  // BCP 47 tag for line breaking and CJK forms; empty follows DefaultLanguage().
  std::string language;

  Label() { raycastTarget = false; }

  template <class Self>
  static void Describe(Fields<Self>& f) {
    Graphic::Describe(f);
    f.Field("text", &Label::text);
    f.Field("font", &Label::font);
    f.Field("fontSize", &Label::fontSize);
    f.Field("bold", &Label::bold);
    f.Field("alignment", &Label::alignment);
    f.Field("naturalAlignment", &Label::naturalAlignment);
    f.Field("wrap", &Label::wrap);
    f.Field("direction", &Label::direction);
    f.Field("lineSpacing", &Label::lineSpacing);
    f.Field("outlineWidth", &Label::outlineWidth);
    f.Field("outlineColor", &Label::outlineColor);
    f.Field("bestFit", &Label::bestFit);
    f.Field("minFontSize", &Label::minFontSize);
    f.Field("language", &Label::language);
    // Texts from the localisation arrive through this name.
    f.Method("SetText", &Label::SetText);
  }

  // The language of every label that names none (set by the localisation).
  static void SetDefaultLanguage(const std::string& tag);
  static const std::string& DefaultLanguage();
  // The paragraph direction of every label left on Auto (set by the localisation from the
  // language); Auto itself takes the direction of the text's first strong letter.
  static void SetDefaultDirection(text::TextDirection direction);
  static text::TextDirection DefaultDirection();
  // The cache every label renders through.
  static text::TextCache& Cache();

  void SetText(const std::string& value) { text = value; }

  // The style for a pixel size; `pixelsPerUnit` converts canvas units to pixels.
  text::TextStyle StyleAt(float size, float pixelsPerUnit) const;
  // The size (in canvas units) and wrapping used for a rect after best fit.
  struct Fit {
    float size = 0;
    bool wraps = false;
  };
  Fit FitFor(Vec2 rectSize);
  float FittedSize(Vec2 rectSize) { return FitFor(rectSize).size; }
  // The laid-out text in canvas units for a rect width (what a fitter and tests read).
  text::TextLayout LayoutFor(float width, float size) const { return LayoutFor(width, size, wrap); }
  text::TextLayout LayoutFor(float width, float size, bool wraps) const;
  Vec2 PreferredSize(float width) override;

  // Where the text ends (for a caret), in the rect's local units: bottom of the last line, and its height.
  bool EndOfText(Vec2& bottom, float& height) const;

  void DrawGraphic(UiDrawContext& ctx) override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void ReleaseTexture();

  std::shared_ptr<const text::RenderedText> rendered_;
  Renderer* textureRenderer_ = nullptr;
  TextureId texture_ = 0;
  // Where the last drawn block sat: its top-left in local units and pixels per local unit.
  Vec2 blockTopLeft_;
  float pixelsPerUnit_ = 1;
  // The preferred size for the last text, style and width (layouts ask several times a frame).
  std::string prefText_;
  text::TextStyle prefStyle_;
  float prefWidth_ = -1;
  Vec2 prefSize_;
  // The best-fit answer for the last text, style and rect.
  std::string fitText_;
  text::TextStyle fitStyle_;
  Vec2 fitRect_;
  bool fitValid_ = false;
  Fit fit_;
};

}  // namespace engine::ui
