/*
 * Checks how SVG art becomes textures, from the library that reads size, pivot and pixels to the
 * cache that turns art into sprites at stepped or exact sizes. The fixture gives a test a
 * temporary art directory and an offscreen target, whose renderer the caches are built on. Tests
 * write art first, ask for it by name, then judge the cache by RasterCount and by the sprite it
 * returns. ArtLibrary is global and finds art written through the fixture without being handed it.
 */
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/render/sdl_renderer.h"
#include "tests/engine/render/render_fixture.h"

namespace {

using engine::SpriteCache;

class ArtCache : public ::testing::Test {
 protected:
  // A fatal assertion in SetUp keeps the test body from running, so tests may use target without
  // checking it again.
  void SetUp() override {
    std::string error;
    target = engine::OffscreenTarget::Open(540, 960, &error);
    ASSERT_TRUE(target) << error;
  }
  rendertest::TempArt art;
  // A cache is a local of a test body, so it is destroyed before this target, whose renderer it
  // was given.
  std::unique_ptr<engine::OffscreenTarget> target;
};

TEST_F(ArtCache, RasterisesOncePerScaleStep) {
  art.Solid("tile", 100, 50, "#336699");
  SpriteCache cache(target->renderer());
  const engine::Sprite* a = cache.Get("tile", 0.9f);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(cache.RasterCount(), 1);
  EXPECT_GE(a->rasterScale, 0.9f);
  // The 1e-3 keeps float error from adding a pixel: at scale 1 the sum is ceil(99.999) = 100,
  // while 100.00001 without it would give 101.
  EXPECT_EQ(a->pixelWidth, static_cast<int>(std::ceil(100 * a->rasterScale - 1e-3)));
  // World size comes from the SVG at 100 units per world unit, so the raster scale must not change
  // it.
  EXPECT_NEAR(a->worldSize.x, 1.0f, 1e-6f);
  EXPECT_NEAR(a->worldSize.y, 0.5f, 1e-6f);
  // The same step (a camera zooming a little) reuses the texture.
  EXPECT_EQ(cache.Get("tile", 0.92f), a);
  EXPECT_EQ(cache.Get("tile", 0.9f), a);
  EXPECT_EQ(cache.RasterCount(), 1);
  // Twice the scale is another step.
  const engine::Sprite* b = cache.Get("tile", 1.8f);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(b, a);
  EXPECT_EQ(cache.RasterCount(), 2);
  EXPECT_GT(b->pixelWidth, a->pixelWidth);
}

TEST(ArtScale, StepsAreQuarterOctavesRoundedUp) {
  // Steps are powers of 2^(1/4), rounded up so that art is not enlarged when drawn. For 0.3, 4 *
  // log2(0.3) is about -6.95, which rounds up to -6, and 2^(-6/4) = 0.3535534.
  const float cases[][2] = {{1.0f, 1.0f}, {0.87f, 1.0f}, {0.84f, 0.8408964f}, {1.01f, 1.1892071f},
                            {2.0f, 2.0f}, {0.3f, 0.3535534f}};
  for (auto& c : cases) EXPECT_NEAR(SpriteCache::ScaleStep(c[0]), c[1], 1e-5f) << c[0];
}

TEST_F(ArtCache, MissingArtIsLoggedOnceNamingTheFile) {
  SpriteCache cache(target->renderer());
  engine::Log::Capture log;
  EXPECT_EQ(cache.Get("walls/nothing_here", 1), nullptr);
  // Scale 2 is a different step from 1, so the single report is kept per art name, not per size.
  EXPECT_EQ(cache.Get("walls/nothing_here", 2), nullptr);
  std::string file = (art.dir() / "art" / "walls" / "nothing_here.svg").string();
  EXPECT_EQ(log.Count(file), 1u);
}

TEST_F(ArtCache, BrokenAndUnsafeArtAreErrorsNamingTheFile) {
  art.Write("broken", "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'><rect");
  std::string error;
  EXPECT_FALSE(engine::ArtLibrary::Get().Has("broken", &error));
  EXPECT_NE(error.find("broken.svg"), std::string::npos) << error;
  // Cleared so that the next search can't match text left by the first failure.
  error.clear();
  EXPECT_FALSE(engine::ArtLibrary::Get().Has("../secrets", &error));
  EXPECT_NE(error.find("not a plain asset name"), std::string::npos) << error;
}

TEST_F(ArtCache, PivotComesFromTheSvg) {
  art.Write("hanging", "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='200' data-pivot='0.5 1'>"
                       "<rect width='100' height='200' fill='red'/></svg>");
  engine::Vec2 size, pivot;
  ASSERT_TRUE(engine::ArtLibrary::Get().Info("hanging", &size, &pivot));
  EXPECT_EQ(pivot, (engine::Vec2{0.5f, 1}));
  EXPECT_EQ(size, (engine::Vec2{1, 2}));
}

TEST_F(ArtCache, RasterKeepsStraightAlphaColours) {
  art.Write("half", "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
                    "<rect width='10' height='10' fill='#ff8000' fill-opacity='0.5'/></svg>");
  engine::Image img;
  ASSERT_TRUE(engine::ArtLibrary::Get().Rasterise("half", 1, img));
  ASSERT_EQ(img.width, 10);
  // Pixel (5, 5) of a 10 pixel wide image. With premultiplied colours red would read about 128 and
  // green about 64 here, because alpha is one half.
  const uint8_t* p = &img.rgba[(5 * 10 + 5) * 4];
  EXPECT_NEAR(p[0], 255, 2);
  EXPECT_NEAR(p[1], 128, 3);
  EXPECT_NEAR(p[2], 0, 2);
  EXPECT_NEAR(p[3], 128, 2);
}

}  // namespace

namespace {

TEST_F(ArtCache, AZoomStretchesNearbySizesThenRasterisesOnceTheSizeHolds) {
  art.Solid("wide", 700, 700, "#808080");
  SpriteCache cache(target->renderer());
  ASSERT_NE(cache.GetSized("wide", 600, 600), nullptr);  // nothing to stretch yet: made at once
  EXPECT_EQ(cache.RasterCount(), 1);
  // A zoom asks for a new large size every frame: the old one is stretched meanwhile.
  for (int f = 0; f < 5; ++f) {
    cache.NextFrame();
    const engine::Sprite* s = cache.GetSized("wide", 610 + f * 10, 610 + f * 10);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->pixelWidth, 600);
  }
  EXPECT_EQ(cache.RasterCount(), 1);
  // The zoom ends: the same size for a few frames, and it is rasterised exactly.
  const engine::Sprite* s = nullptr;
  // Twelve frames are more than the cache waits before it trusts a size. Only the last sprite is
  // checked, since the early rounds may still return the stretched one.
  for (int f = 0; f < 12; ++f) {
    cache.NextFrame();
    s = cache.GetSized("wide", 700, 700);
  }
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->pixelWidth, 700);
  EXPECT_EQ(cache.RasterCount(), 2);
  // Small pieces fit the frame's budget and are made at once.
  cache.NextFrame();
  EXPECT_EQ(cache.GetSized("wide", 40, 40)->pixelWidth, 40);
}

}  // namespace
