// The blur image effect: the filter on its own, and on a rendered frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <numeric>

#include "engine/base/paths.h"
#include "engine/render/art.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/runtime.h"
#include "game/foundation/blur_controller.h"

using namespace engine;
using game::BlurController;

namespace {

// Makes an opaque black picture. The buffer starts as zeros, and the loop begins at index 3 and
// steps by 4 to set just the alpha bytes.
Image Black(int w, int h) {
  Image img{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4, 0)};
  for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
  return img;
}
// Points at the four RGBA bytes of a pixel, so [0] is red and [3] is alpha. Coordinates are not
// checked, and the pointer is good until the image's buffer is replaced or resized.
uint8_t* At(Image& img, int x, int y) { return &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4]; }
// Adds up the red channel as a measure of total light. Comparing it before and after a blur shows
// whether light was spread or lost.
double RedSum(const Image& img) {
  double s = 0;
  for (size_t i = 0; i < img.rgba.size(); i += 4) s += img.rgba[i];
  return s;
}

TEST(BlurFilter, ConePassSpreadsATexelAndKeepsItsWeight) {
  BlurController::Buffer src{9, 9, std::vector<float>(9 * 9 * 4, 0.f)}, dst;
  // Texel (4, 4) is the centre of the 9 by 9 buffer, and the factor 4 steps over the channels to
  // its red value.
  src.rgba[(4 * 9 + 4) * 4] = 16;
  BlurController::FourTapCone(src, dst, 0, 0.6f);  // half-texel taps: the 1-2-1 cone
  auto red = [&](int x, int y) { return dst.rgba[(static_cast<size_t>(y) * 9 + x) * 4]; };
  // The 1-2-1 weights apply in both directions and add up to 16. The weight of 16 therefore leaves
  // 4 in the centre, 2 beside it and 1 on the diagonal.
  EXPECT_FLOAT_EQ(red(4, 4), 4);
  EXPECT_FLOAT_EQ(red(3, 4), 2);
  EXPECT_FLOAT_EQ(red(5, 3), 1);
  EXPECT_FLOAT_EQ(red(2, 4), 0);
  float sum = 0;
  for (size_t i = 0; i < dst.rgba.size(); i += 4) sum += dst.rgba[i];
  EXPECT_FLOAT_EQ(sum, 16);

  BlurController::FourTapCone(src, dst, 2, 0.6f);  // later passes reach further
  // Texel (2, 2) lies two steps away on both axes, outside the 3 by 3 area of the first pass. The
  // pass index widens the tap distance, while the spread stays 0.6.
  EXPECT_GT(red(2, 2), 0);
  // Summing all four channels works here because the source holds nothing but red.
  EXPECT_NEAR(std::accumulate(dst.rgba.begin(), dst.rgba.end(), 0.f), 16, 1e-3f);
}

TEST(BlurFilter, ABrightSpotSpreadsAndKeepsItsBrightness) {
  Image img = Black(96, 96);
  // Pixels 44 to 47 line up with texel 11 of the quarter-size picture (44 / 4 = 11), so the spot
  // fills exactly one texel instead of being split over several.
  for (int y = 44; y < 48; ++y)
    for (int x = 44; x < 48; ++x) At(img, x, y)[0] = 255;  // one texel of the quarter picture
  double before = RedSum(img);
  BlurController::Buffer a, b;
  BlurController::Blur(img, 3, 0.6f, a, b);
  // The working buffers are a quarter of the picture on each side, 96 / 4 = 24. Blur sizes them
  // itself, as they are passed in empty.
  EXPECT_EQ(a.width, 24);
  EXPECT_EQ(a.height, 24);
  EXPECT_LT(At(img, 46, 46)[0], 64);   // the spot is much dimmer
  EXPECT_GT(At(img, 46, 36)[0], 0);    // and reaches well beyond itself
  EXPECT_GT(At(img, 38, 54)[0], 0);
  EXPECT_EQ(At(img, 5, 5)[0], 0);      // but not across the picture
  // Scaling and rounding to bytes cost a little light, hence the margin of a tenth.
  EXPECT_NEAR(RedSum(img), before, before * 0.1);
  EXPECT_EQ(At(img, 46, 46)[3], 255);  // opaque stays opaque
}

TEST(BlurFilter, ZeroPassesOnlyDownAndUpSamplesAndOddSizesAreCovered) {
  Image img = Black(10, 7);
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 10; ++x) At(img, x, y)[1] = 200;
  BlurController::Buffer a, b;
  // A negative pass count behaves like zero. Neither 10 nor 7 divides by 4, so a flat colour
  // coming back as exactly 200 shows that the partial blocks at the edges are not darkened.
  BlurController::Blur(img, -3, 0.6f, a, b);
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 10; ++x) ASSERT_EQ(At(img, x, y)[1], 200) << x << "," << y;
}

// A small white square on black, seen by a camera that may carry a blur.
struct BlurShot : ::testing::Test {
  std::filesystem::path previous = Paths::Assets();
  // The process id keeps test processes that run at the same time out of each other's directories.
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("pinfold-blur-" + std::to_string(::getpid()));
  // Must stay declared before the runtime. Members are destroyed in reverse order, so the render
  // system inside the runtime goes before the renderer it draws with.
  std::unique_ptr<OffscreenTarget> target;
  Runtime rt;
  RenderSystem* render = nullptr;
  SceneObject* camera = nullptr;

  void SetUp() override {
    std::filesystem::create_directories(dir / "art");
    std::ofstream(dir / "art/dot.svg") << "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
                                          "<rect width='10' height='10' fill='#ffffff'/></svg>";
    std::ofstream(dir / "art/bar.svg") << "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='20'>"
                                          "<rect width='100' height='20' fill='#ff8000'/></svg>";
    Paths::SetAssets(dir);
    // The art library is shared by the whole process, so pictures cached by an earlier test are
    // dropped before this directory is used.
    ArtLibrary::Get().Clear();
    std::string error;
    target = OffscreenTarget::Open(540, 960, &error);
    ASSERT_TRUE(target) << error;
    render = rt.AddSystem(std::make_unique<RenderSystem>(rt, target->renderer()));
    camera = rt.CreateObject("Main Camera");
    camera->tag = "MainCamera";
    camera->transform.SetPosition({0, 0, -10});
    auto* cam = camera->AddComponent<Camera>();
    // Half the view height is 5 units, so 10 units cover 960 pixels, or 96 pixels per unit.
    cam->orthographicSize = 5;
    cam->backgroundColor = Color::Black();
  }
  void TearDown() override {
    ArtLibrary::Get().Clear();
    Paths::SetAssets(previous);
    std::filesystem::remove_all(dir);
  }
  void AddSprite(const char* art, Vec3 at) {
    SceneObject* o = rt.CreateObject(art);
    o->transform.SetPosition(at);
    o->AddComponent<SpriteRenderer>()->sprite = art;
  }
  Image Shot() {
    render->RenderFrame();
    Image img;
    // The check is EXPECT because gtest's ASSERT macros return without a value and so cannot be
    // used in a function that returns an image.
    EXPECT_TRUE(target->renderer().ReadPixels(img));
    return img;
  }
};

TEST_F(BlurShot, ABlurredFrameSpreadsTheDotAndKeepsItsLight) {
  AddSprite("dot", {0, 0, 0});  // ~10 pixels square at the centre (270, 480)
  Image sharp = Shot();
  ASSERT_GT(At(sharp, 270, 480)[0], 250);
  // The dot ends about 5 pixels from the centre, so a point 15 pixels away is black until a blur
  // reaches it.
  ASSERT_EQ(At(sharp, 270, 495)[0], 0);

  camera->AddComponent<BlurController>();
  Image blurred = Shot();
  EXPECT_LT(At(blurred, 270, 480)[0], 200);
  EXPECT_GT(At(blurred, 270, 495)[0], 0);
  // The earlier point lies below the centre and this one to the right, so both directions of the
  // blur are covered.
  EXPECT_GT(At(blurred, 285, 480)[0], 0);
  EXPECT_NEAR(RedSum(blurred), RedSum(sharp), RedSum(sharp) * 0.15);

  // a picture to look at: a bar and dots, blurred
  AddSprite("bar", {0, 2, 0});
  AddSprite("dot", {-1.5f, -1.5f, 0});
  std::string error;
  std::filesystem::path out = std::filesystem::temp_directory_path() / "pinfold-shots";
  std::filesystem::create_directories(out);
  render->RenderFrame();
  EXPECT_TRUE(target->SavePng((out / "blur_controller.png").string(), &error)) << error;
}

TEST_F(BlurShot, ADisabledOrRemovedBlurLeavesTheFrameUntouched) {
  AddSprite("dot", {0, 0, 0});
  AddSprite("bar", {1, 2, 0});
  Image sharp = Shot();
  auto* blur = camera->AddComponent<BlurController>();
  // Makes sure that the blur visibly changes this frame. Without that, the equality checks below
  // would pass for a blur that does nothing.
  ASSERT_NE(Shot().rgba, sharp.rgba);
  blur->SetEnabled(false);
  EXPECT_EQ(Shot().rgba, sharp.rgba);
  blur->SetEnabled(true);
  ASSERT_NE(Shot().rgba, sharp.rgba);
  rt.Destroy(blur);
  // Gives the destroy request a frame to take effect before the next shot.
  rt.RunFrames(1);
  EXPECT_EQ(Shot().rgba, sharp.rgba);
}

}  // namespace
