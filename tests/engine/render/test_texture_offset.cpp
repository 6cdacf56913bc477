// A sprite's texture offset: wrapped into 0..1, and drawn as a repeating, shifted texture.
#include <gtest/gtest.h>

#include "engine/render/render_system.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "tests/engine/render/render_fixture.h"

namespace {

using engine::Vec2;

// Wrapping keeps the fractional part above the floor: -0.25 becomes 0.75 and -3.5 becomes 0.5. NaN
// and infinity have no such part and become 0.
TEST(TextureOffset, WrapsIntoZeroToOne) {
  engine::Runtime rt;
  auto* s = rt.CreateObject("S")->AddComponent<engine::SpriteRenderer>();
  struct Case {
    Vec2 in, out;
  } cases[] = {{{0, 0}, {0, 0}},         {{0.25f, 0.5f}, {0.25f, 0.5f}}, {{1, 2}, {0, 0}},
               {{1.25f, -0.25f}, {0.25f, 0.75f}}, {{-3.5f, 7.125f}, {0.5f, 0.125f}},
               {{-1e-9f, 0}, {0, 0}},  // just below zero rounds to 1, which wraps to 0
               {{std::nanf(""), INFINITY}, {0, 0}}};
  for (const Case& c : cases) {
    s->SetTextureOffset(c.in);
    EXPECT_FLOAT_EQ(s->TextureOffset().x, c.out.x) << c.in.x;
    EXPECT_FLOAT_EQ(s->TextureOffset().y, c.out.y) << c.in.y;
    // EXPECT_FLOAT_EQ lets values a few float steps apart pass, so the half-open range, 0 included
    // and 1 excluded, is checked separately.
    EXPECT_GE(s->TextureOffset().x, 0);
    EXPECT_LT(s->TextureOffset().x, 1);
  }
}

// Red on the left half of the art, blue on the right.
constexpr char kHalves[] =
    "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
    "<rect width='50' height='100' fill='#ff0000'/><rect x='50' width='50' height='100' fill='#0000ff'/></svg>";

TEST(TextureOffset, ScrolledSpritesShowTheTextureShiftedAndRepeated) {
  rendertest::TempArt art;
  art.Write("halves", kHalves);
  std::string error;
  auto target = engine::OffscreenTarget::Open(540, 960, &error);
  ASSERT_TRUE(target) << error;
  engine::Runtime rt;
  auto* render = rt.AddSystem(std::make_unique<engine::RenderSystem>(rt, target->renderer()));
  // The green background is neither of the art's colours, so a gap left by a shifted texture fails
  // the check for red as well as the one for blue.
  rendertest::AddCamera(rt, {0, 0}, 5, {0, 1, 0, 1});  // 96 pixels per unit, origin at (270, 480)
  auto* s = rt.CreateObject("S")->AddComponent<engine::SpriteRenderer>();
  s->sprite = "halves";

  // For a tiled sprite the fraction spans all the tiles: 0.375 of 2 units is 0.75 into the first
  // tile, and with the offset 0.5 it wraps to 0.25, red.
  struct Case {
    const char* what;
    float offsetX;
    bool flipX, tiled;
    float width;  // world units
    std::vector<std::pair<float, char>> samples;  // fraction across the shown sprite, colour
  } cases[] = {
      {"plain", 0, false, false, 1, {{0.1f, 'r'}, {0.4f, 'r'}, {0.6f, 'b'}, {0.9f, 'b'}}},
      {"quarter", 0.25f, false, false, 1, {{0.1f, 'r'}, {0.3f, 'b'}, {0.6f, 'b'}, {0.9f, 'r'}}},
      {"half", 0.5f, false, false, 1, {{0.1f, 'b'}, {0.4f, 'b'}, {0.6f, 'r'}, {0.9f, 'r'}}},
      {"mirrored", 0.25f, true, false, 1, {{0.1f, 'r'}, {0.4f, 'b'}, {0.7f, 'b'}, {0.9f, 'r'}}},
      {"tiled", 0.5f, false, true, 2, {{0.125f, 'b'}, {0.375f, 'r'}, {0.625f, 'b'}, {0.875f, 'r'}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One sprite serves all the cases, so each case sets each of these fields; otherwise a flip or
    // tiling would carry over into the next.
    s->SetTextureOffset({c.offsetX, 0});
    s->flipX = c.flipX;
    s->tiled = c.tiled;
    s->size = {c.width, 1};
    render->RenderFrame();
    engine::Image img;
    ASSERT_TRUE(target->renderer().ReadPixels(img));
    // The sprite is centred on pixel 270 and half its width is c.width * 48 pixels, so the left
    // edge is 222 for one unit and 174 for two.
    float left = 270 - c.width * 48;
    for (auto [fraction, colour] : c.samples) {
      // The art has the same colours at each height, so the row only has to cross the sprite.
      int x = static_cast<int>(left + fraction * c.width * 96), y = 480;
      const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
      // The wide margins allow for some blending, yet a pixel can't count as both red and blue.
      EXPECT_EQ(colour == 'r' ? p[0] > 200 && p[2] < 50 : p[2] > 200 && p[0] < 50, true)
          << "at " << fraction << ": " << int(p[0]) << "," << int(p[1]) << "," << int(p[2]);
    }
  }
}

TEST(TextureOffset, AnUpwardOffsetShowsTheTextureFromHigherUp) {
  rendertest::TempArt art;
  // red on the top half, blue on the bottom
  art.Write("stack", "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
                     "<rect width='100' height='50' fill='#ff0000'/><rect y='50' width='100' height='50' fill='#0000ff'/></svg>");
  std::string error;
  auto target = engine::OffscreenTarget::Open(540, 960, &error);
  ASSERT_TRUE(target) << error;
  engine::Runtime rt;
  auto* render = rt.AddSystem(std::make_unique<engine::RenderSystem>(rt, target->renderer()));
  rendertest::AddCamera(rt, {0, 0}, 5, {0, 1, 0, 1});
  auto* s = rt.CreateObject("S")->AddComponent<engine::SpriteRenderer>();
  s->sprite = "stack";
  for (bool turned : {false, true}) {
    SCOPED_TRACE(turned ? "turned half a turn" : "upright");
    // Half a turn points the sprite's own top down the screen. The expected colours stay the same,
    // which shows that the offset follows the sprite's axes and not the screen's.
    s->transform().SetRotation(turned ? 180.f : 0.f);
    s->SetTextureOffset({0, 0.25f});
    render->RenderFrame();
    engine::Image img;
    ASSERT_TRUE(target->renderer().ReadPixels(img));
    // fraction up the sprite (from its own bottom), colour
    for (auto [fraction, colour] : {std::pair{0.1f, 'b'}, {0.3f, 'r'}, {0.6f, 'r'}, {0.9f, 'b'}}) {
      // After the turn, a point 0.1 up from the sprite's own bottom lies 0.9 up on the screen.
      float up = turned ? 1 - fraction : fraction;
      // The sprite's lowest edge on screen is 480 - 48 = 432 pixels up. For 0.1 upright that gives
      // 441.6 up, which is image row 517.
      int y = static_cast<int>(959 - (432 + up * 96)), x = 270;  // rows of the image run from the top
      const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
      EXPECT_EQ(colour == 'r' ? p[0] > 200 && p[2] < 50 : p[2] > 200 && p[0] < 50, true)
          << "at " << fraction << ": " << int(p[0]) << "," << int(p[1]) << "," << int(p[2]);
    }
  }
}

}  // namespace
