/*
 * Checks the way from a window pixel to a world point. Letterbox places a 9:16 view in the window,
 * WindowPixelToScreen turns a window pixel into a point counted from the view's bottom-left corner
 * with y up, and the camera turns that into world units from its position, its orthographicSize
 * and the screen size. These steps are tested alone first, then through pointer samples and the
 * input system, which use the runtime's main camera. Tests that pass no screen size rely on the
 * headless 540x960 one.
 */
#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/window.h"
#include "engine/scene/runtime.h"

namespace {

using engine::Camera;
using engine::Vec2;

// size is half the visible height in world units; screen is in pixels. The visible width follows
// from the two.
struct CameraCase {
  Vec2 center;
  float size;
  Vec2 screen;
};

class CameraConversions : public ::testing::TestWithParam<CameraCase> {};

TEST_P(CameraConversions, ScreenToWorldAndBackIsIdentity) {
  const CameraCase& c = GetParam();
  engine::Runtime rt;
  auto* o = rt.CreateObject("cam");
  o->transform.SetPosition(engine::Vec3{c.center, -10});
  auto* cam = o->AddComponent<Camera>();
  cam->orthographicSize = c.size;
  // The last point lies outside all the screens used here: conversions must extend past the edges,
  // not clamp to them.
  for (Vec2 p : {Vec2{0, 0}, Vec2{c.screen.x, c.screen.y}, Vec2{13.5f, 700.25f}, Vec2{-40, 2000}}) {
    Vec2 w = cam->ScreenToWorld(p, c.screen);
    Vec2 back = cam->WorldToScreen(w, c.screen);
    EXPECT_NEAR(back.x, p.x, 1e-3f);
    EXPECT_NEAR(back.y, p.y, 1e-3f);
  }
  // The centre of the screen is the camera's position; the top edge is size units above it.
  Vec2 mid = cam->ScreenToWorld(c.screen * 0.5f, c.screen);
  EXPECT_NEAR(mid.x, c.center.x, 1e-4f);
  EXPECT_NEAR(mid.y, c.center.y, 1e-4f);
  Vec2 top = cam->ScreenToWorld({c.screen.x * 0.5f, c.screen.y}, c.screen);
  EXPECT_NEAR(top.y, c.center.y + c.size, 1e-4f);
  // Half the width is the half height times the aspect ratio. For centre (2, -3), size 4 and
  // 540x960 the right edge is 2 + 4 * 0.5625 = 4.25.
  Vec2 right = cam->ScreenToWorld({c.screen.x, c.screen.y * 0.5f}, c.screen);
  EXPECT_NEAR(right.x, c.center.x + c.size * c.screen.x / c.screen.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraConversions,
                         ::testing::Values(CameraCase{{0, 0}, 5.5f, {540, 960}}, CameraCase{{2, -3}, 4, {540, 960}},
                                           CameraCase{{-7.5f, 1}, 8, {1080, 1920}},
                                           CameraCase{{0.25f, 0.5f}, 5.5f, {300, 533}}));

TEST(Camera, HeadlessScreenIsPortrait540x960) {
  engine::Runtime rt;
  auto* cam = rt.CreateObject("cam")->AddComponent<Camera>();
  cam->orthographicSize = 5.5f;
  EXPECT_EQ(engine::Screen::Size(), (Vec2{540, 960}));
  EXPECT_NEAR(cam->HalfExtents().x, 5.5f * 540 / 960, 1e-5f);
  // The full height is 2 * 5.5 = 11 units over 960 pixels, about 87.3 pixels per unit.
  EXPECT_NEAR(cam->PixelsPerUnit(), 960 / 11.0f, 1e-4f);
  Vec2 vp = cam->WorldToViewportPoint({0, 5.5f});
  EXPECT_NEAR(vp.x, 0.5f, 1e-5f);
  EXPECT_NEAR(vp.y, 1.0f, 1e-5f);
}

TEST(Camera, MainPrefersTheMainCameraTag) {
  engine::Runtime rt;
  auto* a = rt.CreateObject("a")->AddComponent<Camera>();
  auto* bo = rt.CreateObject("b");
  bo->tag = "MainCamera";
  auto* b = bo->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), b);
  // With the tagged camera's object inactive, the lookup falls back to an untagged one instead of
  // returning null.
  bo->SetActive(false);
  EXPECT_EQ(Camera::main(), a);
}

struct LetterboxCase {
  int w, h;
  engine::ViewRect expected;
};

TEST(Letterbox, KeepsNineBySixteenCentred) {
  // The view is the largest 9:16 rectangle that fits, in whole pixels. For 1920x1080 the width is
  // 1080 * 9 / 16 = 607.5, rounded to 608, and the bars are (1920 - 608) / 2 = 656 each.
  const LetterboxCase cases[] = {
      {540, 960, {0, 0, 540, 960}},       // exact
      {1920, 1080, {656, 0, 608, 1080}},  // landscape: bars left and right
      {540, 1200, {0, 120, 540, 960}},    // taller phone: bars above and below
      {1080, 1920, {0, 0, 1080, 1920}},   // high-DPI output of the default window
      {1000, 960, {230, 0, 540, 960}},
  };
  for (const auto& c : cases) {
    engine::ViewRect v = engine::Letterbox(c.w, c.h);
    EXPECT_EQ(v.x, c.expected.x) << c.w << "x" << c.h;
    EXPECT_EQ(v.y, c.expected.y) << c.w << "x" << c.h;
    EXPECT_EQ(v.w, c.expected.w) << c.w << "x" << c.h;
    EXPECT_EQ(v.h, c.expected.h) << c.w << "x" << c.h;
  }
}

TEST(Letterbox, WindowPixelsMapIntoTheViewWithYUp) {
  engine::ViewRect v = engine::Letterbox(1920, 1080);  // 608x1080 at x 656
  Vec2 bottomLeft = engine::WindowPixelToScreen({656, 1080}, v);
  EXPECT_EQ(bottomLeft, (Vec2{0, 0}));
  Vec2 topRight = engine::WindowPixelToScreen({656 + 608, 0}, v);
  EXPECT_EQ(topRight, (Vec2{608, 1080}));
  // A click in the left bar lands outside the view.
  EXPECT_LT(engine::WindowPixelToScreen({100, 500}, v).x, 0);
  // Both fractions are exact in binary and the view's offsets are whole, so x goes to 956.5 and
  // back with no rounding and the points can be compared exactly.
  Vec2 p{300.5f, 211.25f};
  Vec2 back = engine::WindowPixelToScreen(engine::ScreenToWindowPixel(p, v), v);
  EXPECT_EQ(back, p);
}

TEST(Pointer, SamplesCarryWorldPointsThroughTheMainCamera) {
  engine::Runtime rt;
  auto* o = rt.CreateObject("cam");
  o->transform.SetPosition(engine::Vec3{1, 2, -10});
  o->AddComponent<Camera>()->orthographicSize = 5;
  std::vector<engine::WindowPointer> got;
  // The sink is shared beyond this test and the lambda refers to the local vector, so the old sink
  // is kept to be put back.
  auto old = engine::SetPointerSink([&](const engine::WindowPointer& p) { got.push_back(p); });
  engine::SendPointer(engine::MakePointer(engine::WindowPointer::Phase::Down, -1, {270, 960}, true));
  // Restored before the assertion below, which returns from the test when it fails and would leave
  // a sink pointing at a dead vector.
  engine::SetPointerSink(std::move(old));
  ASSERT_EQ(got.size(), 1u);
  EXPECT_NEAR(got[0].world.x, 1, 1e-4f);
  // Screen point (270, 960) is the middle of the top edge: camera y 2 plus size 5 gives 7.
  EXPECT_NEAR(got[0].world.y, 7, 1e-4f);
  EXPECT_TRUE(got[0].pressed);
}

}  // namespace

namespace {

TEST(Pointer, InputQueueConvertsThroughTheMainCamera) {
  engine::Runtime rt;
  auto* o = rt.CreateObject("cam");
  o->transform.SetPosition(engine::Vec3{1, 2, -10});
  o->AddComponent<engine::Camera>()->orthographicSize = 5;
  engine::InputSystem& input = engine::InputSystem::Of(rt);
  Vec2 w = input.ScreenToWorld({270, 480});
  EXPECT_NEAR(w.x, 1, 1e-4f);
  EXPECT_NEAR(w.y, 2, 1e-4f);
  Vec2 s = input.WorldToScreen({1, 7});
  EXPECT_NEAR(s.x, 270, 1e-3f);
  EXPECT_NEAR(s.y, 960, 1e-3f);
  // The camera moving later moves the conversion with it.
  o->transform.SetPosition(engine::Vec3{-3, 0, -10});
  // The camera's position is read at each conversion, so a result cached from the earlier calls
  // would fail here.
  EXPECT_NEAR(input.ScreenToWorld({270, 480}).x, -3, 1e-4f);
}

}  // namespace
