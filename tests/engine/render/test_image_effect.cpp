// Image effects: run on the world picture, in order, before the overlays, only while listed.
#include <gtest/gtest.h>

#include "engine/render/drawable.h"
#include "engine/render/image_effect.h"
#include "engine/render/null_renderer.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_renderer.h"
#include "tests/engine/render/render_fixture.h"

namespace {

using engine::Image;

// Multiplies red by `factor`, then adds `add` to it; remembers the centre's red it saw.
struct RedEffect : engine::ImageEffect {
  int order = 0;
  float factor = 1;
  int add = 0;
  int seen = -1;
  int calls = 0;
  int EffectOrder() const override { return order; }
  void ApplyEffect(Image& f) override {
    ++calls;
    uint8_t* c = &f.rgba[(static_cast<size_t>(f.height / 2) * f.width + f.width / 2) * 4];
    seen = c[0];
    for (size_t i = 0; i < f.rgba.size(); i += 4)
      f.rgba[i] = static_cast<uint8_t>(std::clamp(static_cast<int>(f.rgba[i] * factor) + add, 0, 255));
  }
};

// A green strip across the bottom of the screen, drawn after the world.
struct Strip : engine::ScreenDrawable {
  void DrawScreen(engine::RenderContext& ctx) override { ctx.renderer.FillRect({0, 0, 540, 100}, {0, 1, 0, 1}); }
};

TEST(ImageEffect, RunsInOrderOnTheWorldPictureBeforeOverlaysWhileListed) {
  std::string error;
  auto target = engine::OffscreenTarget::Open(540, 960, &error);
  ASSERT_TRUE(target) << error;
  engine::Runtime rt;
  auto* render = rt.AddSystem(std::make_unique<engine::RenderSystem>(rt, target->renderer()));
  rendertest::AddCamera(rt, {0, 0}, 5, {0.4f, 0, 0, 1});  // red 102
  Strip strip;
  strip.AddDrawable();
  RedEffect doubled, plus10;
  doubled.factor = 2;
  doubled.order = 1;
  plus10.add = 10;  // order 0: runs first although listed later
  doubled.AddEffect();
  plus10.AddEffect();
  render->RenderFrame();
  Image img;
  ASSERT_TRUE(target->renderer().ReadPixels(img));
  auto px = [&](int x, int yUp) { return &img.rgba[(static_cast<size_t>(959 - yUp) * 540 + x) * 4]; };
  EXPECT_NEAR(plus10.seen, 102, 1);
  EXPECT_NEAR(doubled.seen, 112, 1);
  EXPECT_NEAR(px(270, 480)[0], 224, 2);
  EXPECT_EQ(px(270, 50)[0], 0);  // the overlay is drawn over the effect's result, untouched
  EXPECT_EQ(px(270, 50)[1], 255);

  doubled.RemoveEffect();
  plus10.RemoveEffect();
  render->RenderFrame();
  ASSERT_TRUE(target->renderer().ReadPixels(img));
  EXPECT_NEAR(px(270, 480)[0], 102, 1);
  EXPECT_EQ(doubled.calls, 1);
  strip.RemoveDrawable();
}

TEST(ImageEffect, BackendsWithoutPixelsSkipEffects) {
  engine::Runtime rt;
  engine::NullRenderer null;
  auto* render = rt.AddSystem(std::make_unique<engine::RenderSystem>(rt, null));
  RedEffect e;
  e.AddEffect();
  render->RenderFrame();
  EXPECT_EQ(e.calls, 0);
}

}  // namespace
