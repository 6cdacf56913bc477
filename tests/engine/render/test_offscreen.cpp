#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/render/render_system.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "tests/engine/render/render_fixture.h"

namespace {

using engine::Vec3;

struct Rgba {
  int r, g, b, a;
};

Rgba PixelAt(SDL_Surface* s, int x, int yUp) {
  int y = s->h - 1 - yUp;
  Uint32 v = 0;
  std::memcpy(&v, static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel,
              s->format->BytesPerPixel);
  Uint8 r, g, b, a;
  SDL_GetRGBA(v, s->format, &r, &g, &b, &a);
  return {r, g, b, a};
}

void ExpectColour(SDL_Surface* s, int x, int y, Rgba want, int tol = 3) {
  Rgba got = PixelAt(s, x, y);
  EXPECT_NEAR(got.r, want.r, tol) << "at " << x << "," << y;
  EXPECT_NEAR(got.g, want.g, tol) << "at " << x << "," << y;
  EXPECT_NEAR(got.b, want.b, tol) << "at " << x << "," << y;
}

TEST(Offscreen, ShotWritesA540x960PngWithTheSceneInIt) {
  rendertest::TempArt art;
  art.Solid("red", 100, 100, "#ff0000");
  art.Solid("white", 100, 100, "#ffffff");
  std::string error;
  auto target = engine::OffscreenTarget::Open(540, 960, &error);
  ASSERT_TRUE(target) << error;

  engine::Runtime rt;
  auto* render = rt.AddSystem(std::make_unique<engine::RenderSystem>(rt, target->renderer()));
  // 10 units high: 96 pixels per unit, the world origin at pixel (270, 480).
  rendertest::AddCamera(rt, {0, 0}, 5, {0, 0, 1, 1});
  auto add = [&](const char* art, Vec3 at, engine::Color tint, int order) {
    auto* o = rt.CreateObject(art);
    o->transform.SetPosition(at);
    auto* s = o->AddComponent<engine::SpriteRenderer>();
    s->sprite = art;
    s->color = tint;
    s->sortingOrder = order;
    return s;
  };
  add("red", {0, 0, 0}, engine::Color::White(), 0);
  add("white", {2, 2, 0}, {0, 1, 0, 1}, 0);          // tinted green
  add("white", {-2, -2, 0}, {1, 1, 1, 0.5f}, 0);     // half faded over blue
  add("white", {0.5f, 0, 0}, {1, 1, 0, 1}, -1);  // yellow, behind the red: hidden where they overlap
  rt.RunFrames(1);
  render->RenderFrame();

  auto file = (art.dir() / "shot.png").string();
  ASSERT_TRUE(target->SavePng(file, &error)) << error;
  SDL_Surface* png = IMG_Load(file.c_str());
  ASSERT_NE(png, nullptr) << IMG_GetError();
  EXPECT_EQ(png->w, 540);
  EXPECT_EQ(png->h, 960);
  ExpectColour(png, 270, 480, {255, 0, 0, 255});             // the red box at the origin
  ExpectColour(png, 10, 10, {0, 0, 255, 255});               // background
  ExpectColour(png, 270 + 192, 480 + 192, {0, 255, 0, 255}); // tint
  ExpectColour(png, 270 - 192, 480 - 192, {128, 128, 255, 255}, 4);  // half white over blue
  ExpectColour(png, 270 + 40, 480, {255, 0, 0, 255});        // overlap: the red is in front
  ExpectColour(png, 270 + 70, 480, {255, 255, 0, 255});      // the yellow's own part
  ExpectColour(png, 270 + 110, 480, {0, 0, 255, 255});       // beyond it
  SDL_FreeSurface(png);
}

TEST(Offscreen, RotatedAndMirroredArtLandsWhereTheTransformSays) {
  rendertest::TempArt art;
  // Left half red, right half green: a mirror swaps them.
  art.Write("halves", "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='100'>"
                      "<rect width='100' height='100' fill='#ff0000'/><rect x='100' width='100' height='100' fill='#00ff00'/></svg>");
  std::string error;
  auto target = engine::OffscreenTarget::Open(540, 960, &error);
  ASSERT_TRUE(target) << error;
  engine::Runtime rt;
  auto* render = rt.AddSystem(std::make_unique<engine::RenderSystem>(rt, target->renderer()));
  rendertest::AddCamera(rt, {0, 0}, 5, engine::Color::Black());
  auto* mirrored = rt.CreateObject("m");
  mirrored->transform.SetPosition(Vec3{0, 3, 0});
  mirrored->transform.localScale = {-1, 1, 1};
  mirrored->AddComponent<engine::SpriteRenderer>()->sprite = "halves";
  auto* turned = rt.CreateObject("t");
  turned->transform.SetPosition(Vec3{0, -3, 0});
  turned->transform.localRotation = 90;  // counter-clockwise: the left half goes down
  turned->AddComponent<engine::SpriteRenderer>()->sprite = "halves";
  render->RenderFrame();
  engine::Image img;
  ASSERT_TRUE(target->renderer().ReadPixels(img));
  auto at = [&](int x, int yUp) {
    const uint8_t* p = &img.rgba[((img.height - 1 - yUp) * img.width + x) * 4];
    return Rgba{p[0], p[1], p[2], p[3]};
  };
  Rgba leftOfMirrored = at(270 - 48, 480 + 288);
  EXPECT_GT(leftOfMirrored.g, 200);
  EXPECT_LT(leftOfMirrored.r, 50);
  Rgba belowTurned = at(270, 480 - 288 - 48);
  EXPECT_GT(belowTurned.r, 200);
  EXPECT_LT(belowTurned.g, 50);
  Rgba aboveTurned = at(270, 480 - 288 + 48);
  EXPECT_GT(aboveTurned.g, 200);
}

// A picture as large as the screen, drawn as two textured triangles (as a stretched UI image
// is): every quarter shows its own colour, mirrored when the uvs run backwards. The software
// triangle fill once drew the second triangle shifted, from past the texture.
TEST(Offscreen, AScreenSizedPictureDrawnAsTwoTrianglesShowsEveryQuarter) {
  std::string error;
  auto target = engine::OffscreenTarget::Open(540, 960, &error);
  ASSERT_TRUE(target) << error;
  engine::SdlRenderer& r = target->renderer();
  // Quarters, top row first: red, green / blue, white.
  const int W = 612, H = 1088;  // larger than the screen: drawn scaled down
  std::vector<uint8_t> px(static_cast<size_t>(W) * H * 4);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      uint8_t* p = &px[(static_cast<size_t>(y) * W + x) * 4];
      bool right = x >= W / 2, bottom = y >= H / 2;
      Rgba c = !bottom ? (right ? Rgba{0, 255, 0, 255} : Rgba{255, 0, 0, 255})
                       : (right ? Rgba{255, 255, 255, 255} : Rgba{0, 0, 255, 255});
      p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    }
  engine::TextureId tex = r.CreateTexture(W, H, px.data());
  ASSERT_NE(tex, 0u);
  struct Case {
    const char* name;
    bool mirrored;
    Rgba topLeft, bottomRight;
  };
  for (Case c : {Case{"plain", false, {255, 0, 0, 255}, {255, 255, 255, 255}},
                 Case{"mirrored", true, {0, 255, 0, 255}, {0, 0, 255, 255}}}) {
    SCOPED_TRACE(c.name);
    float u0 = c.mirrored ? 1.f : 0.f, u1 = 1 - u0;
    // bottom-left, top-left, top-right / bottom-left, top-right, bottom-right (screen y up)
    engine::Vertex v[6] = {{{0, 0}, engine::Color::White(), {u0, 1}}, {{0, 960}, engine::Color::White(), {u0, 0}},
                           {{540, 960}, engine::Color::White(), {u1, 0}}, {{0, 0}, engine::Color::White(), {u0, 1}},
                           {{540, 960}, engine::Color::White(), {u1, 0}}, {{540, 0}, engine::Color::White(), {u1, 1}}};
    r.BeginFrame(engine::Color::Black());
    r.DrawTriangles(tex, v);
    engine::Image img;
    ASSERT_TRUE(r.ReadPixels(img));
    auto at = [&](int x, int yDown) {
      const uint8_t* p = &img.rgba[(static_cast<size_t>(yDown) * img.width + x) * 4];
      return Rgba{p[0], p[1], p[2], p[3]};
    };
    auto expect = [](Rgba got, Rgba want, const char* where) {
      EXPECT_NEAR(got.r, want.r, 3) << where;
      EXPECT_NEAR(got.g, want.g, 3) << where;
      EXPECT_NEAR(got.b, want.b, 3) << where;
    };
    expect(at(135, 240), c.topLeft, "top left");
    expect(at(405, 720), c.bottomRight, "bottom right");
    expect(at(500, 60), c.mirrored ? Rgba{255, 0, 0, 255} : Rgba{0, 255, 0, 255}, "top right, in the second triangle");
    expect(at(530, 950), c.bottomRight, "bottom right corner");
  }
  r.DestroyTexture(tex);
}

// Two large sizes of one piece exceed a frame's raster budget: a first frame would stretch one
// and make it later. Prepared, the first frame shown finds both made and rasterises nothing.
TEST(Offscreen, APreparedSceneRasterisesNothingInItsFirstFrame) {
  rendertest::TempArt art;
  art.Solid("red", 100, 100, "#ff0000");
  art.Solid("white", 100, 100, "#ffffff");
  std::string error;
  auto target = engine::OffscreenTarget::Open(540, 960, &error);
  ASSERT_TRUE(target) << error;
  engine::Runtime rt;
  auto* render = rt.AddSystem(std::make_unique<engine::RenderSystem>(rt, target->renderer()));
  rendertest::AddCamera(rt, {0, 0}, 5, {0, 0, 1, 1});
  auto add = [&](const char* name, float scale) {
    auto* o = rt.CreateObject(name);
    o->transform.localScale = {scale, scale, 1};
    o->AddComponent<engine::SpriteRenderer>()->sprite = name;
  };
  add("red", 5);     // 480 x 480 pixels
  add("red", 4.5f);  // 432 x 432
  add("white", 1);
  rt.RunFrames(1);

  engine::SpriteCache& cache = render->sprites();
  EXPECT_EQ(render->Prepare(), 3);
  int made = cache.RasterCount();
  render->RenderFrame();
  EXPECT_EQ(cache.RasterCount(), made);
  EXPECT_EQ(render->lastDrawCount(), 3);
  // Without the preparation the same first frame leaves a size to a later frame.
  cache.Clear();
  render->RenderFrame();
  EXPECT_EQ(cache.RasterCount() - made, 2);
}

}  // namespace
