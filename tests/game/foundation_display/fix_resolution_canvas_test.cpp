// The canvas adapter: ratio texts, screen types and match factors per display shape.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/null_renderer.h"
#include "engine/scene/runtime.h"
#include "engine/ui/canvas.h"
#include "game/foundation/fix_resolution_canvas.h"

using namespace engine;
using game::FixResolutionCanvas;
using game::ScreenType;

// The two-decimal text is what the shape tests below compare too, so a rounding change here would
// show up there as well. 0.625 is exact in binary and thus a real tie: rounding half to even would
// give 0.62, but 0.63 is expected.
TEST(FixResolutionCanvas, RatioTextRoundsHalvesAwayFromZero) {
  struct Case {
    float aspect;
    const char* text;
  } cases[] = {{0.5625f, "0.56"}, {0.625f, "0.63"}, {2.f / 3.f, "0.67"}, {0.75f, "0.75"}, {0.4615f, "0.46"},
               {0.5f, "0.50"},    {0.495f, "0.50"}, {0.6f, "0.60"},     {16.f / 9.f, "1.78"}, {0, "0.00"}};
  for (const Case& c : cases) EXPECT_EQ(FixResolutionCanvas::RatioText(c.aspect), c.text) << c.aspect;
}

TEST(FixResolutionCanvas, PortraitShapesPickTheirMatchFactor) {
  struct Case {
    Vec2 screen;
    const char* ratio;
    ScreenType type;
    float match;  // the canvas's match afterwards
    bool tall;
  } cases[] = {
      {{540, 960}, "0.56", ScreenType::Doc9x16, 0.16f, false},
      {{1000, 1600}, "0.63", ScreenType::Doc10x16, 0.34f, false},
      {{1000, 1500}, "0.67", ScreenType::Doc2x3, 0.23f, false},
      {{900, 1200}, "0.75", ScreenType::Doc3x4, 0.43f, false},
      {{600, 1300}, "0.46", ScreenType::Doc9x18, 0.18f, true},
      {{500, 1000}, "0.50", ScreenType::Doc9x18, 0.18f, true},
      {{600, 1000}, "0.60", ScreenType::None, 0.77f, false},  // unknown shape: left as it was
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ratio);
    NullRenderer screen(c.screen);
    // The renderer has to be current before the component is created, because the ratio is worked
    // out at creation. A screen of 1000 by 1600 gives 0.625 and so "0.63".
    SetCurrentRenderer(&screen);
    Runtime rt;
    rt.CreateObject("Main Camera")->AddComponent<Camera>();
    SceneObject* ui = rt.CreateObject("Canvas");
    auto* canvas = ui->AddComponent<ui::Canvas>();
    // 0.77 matches none of the factors, so finding it afterwards means that the match was left
    // alone.
    canvas->matchWidthOrHeight = 0.77f;
    auto* fix = ui->AddComponent<FixResolutionCanvas>();
    EXPECT_EQ(FixResolutionCanvas::current, fix);
    EXPECT_EQ(fix->screenRatio, c.ratio);  // computed when created
    // Factors differ per shape so the test sees which one was taken.
    fix->WitdhOrHeightFactor916 = 0.16f;
    fix->WitdhOrHeightFactor1016 = 0.34f;
    fix->WitdhOrHeightFactor23 = 0.23f;
    fix->WitdhOrHeightFactor34 = 0.43f;
    fix->WitdhOrHeightFactor918 = 0.18f;
    // No row expects 0.19. A tall screen such as 600 by 1300 has to take the 0.18 factor, and
    // picking this one would fail.
    fix->WitdhOrHeightFactor919 = 0.19f;
    // Creation has already worked on this canvas, so type and match are put back to neutral
    // values. What is checked below then comes from this Apply alone.
    fix->screenType = ScreenType::None;
    canvas->matchWidthOrHeight = 0.77f;
    fix->Apply();
    EXPECT_EQ(fix->screenRatio, c.ratio);
    EXPECT_EQ(fix->screenType, c.type);
    EXPECT_FLOAT_EQ(canvas->matchWidthOrHeight, c.match);
    EXPECT_EQ(fix->CheckLongDisplay(), c.tall);
    // The renderer is a local of this loop, so the global pointer is cleared before it goes out of
    // scope.
    SetCurrentRenderer(nullptr);
  }
}

TEST(FixResolutionCanvas, LandscapeShapesUseTheirOwnFactors) {
  struct Case {
    Vec2 screen;
    // Aspect is width over height here, so the values lie above 1, from 1200 / 900 = 1.33 up to
    // 1900 / 900 = 2.11.
    ScreenType type;
  } cases[] = {{{1920, 1080}, ScreenType::Ngang16x9}, {{1600, 1000}, ScreenType::Ngang16x10},
               {{1200, 900}, ScreenType::Ngang4x3},   {{1500, 1000}, ScreenType::Ngang3x2},
               {{1800, 900}, ScreenType::Ngang18x9},  {{1900, 900}, ScreenType::Ngang19x9}};
  for (const Case& c : cases) {
    NullRenderer screen(c.screen);
    SetCurrentRenderer(&screen);
    Runtime rt;
    SceneObject* ui = rt.CreateObject("Canvas");
    ui->AddComponent<ui::Canvas>();
    auto* fix = ui->AddComponent<FixResolutionCanvas>();
    // The portrait test leaves these two flags alone, so a new component works with Doc. Both are
    // switched before Apply so that the landscape types are considered.
    fix->Doc = false;
    fix->Ngang = true;
    fix->Apply();
    EXPECT_EQ(fix->screenType, c.type) << fix->screenRatio;
    SetCurrentRenderer(nullptr);
  }
}
