// Texture scrolling: a fixed step per frame, paused with the game, restarted when enabled.
#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/runtime.h"
#include "game/foundation/material_texture_scroll.h"

using namespace engine;
using game::MaterialTextureScroll;

namespace {
// The initialisers run in declaration order and build on each other, so the runtime must stay
// first, then the object, then its components.
struct Scroll : ::testing::Test {
  Runtime rt;
  SceneObject* o = rt.CreateObject("Water");
  SpriteRenderer* sprite = o->AddComponent<SpriteRenderer>();
  MaterialTextureScroll* scroll = o->AddComponent<MaterialTextureScroll>();
};
}  // namespace

TEST_F(Scroll, StepsAFixedAmountPerFrameWhateverTheFrameTime) {
  rt.Frame(1.0 / 60);
  EXPECT_NEAR(sprite->TextureOffset().x, 0.005f, 1e-6f);
  rt.Frame(0.25);  // a long frame moves it no further
  EXPECT_NEAR(sprite->TextureOffset().x, 0.010f, 1e-6f);
  scroll->scrollSpeed = 2;
  rt.RunFrames(10);
  // The step is a hundredth of the speed. Ten frames at speed 2 add 10 * 0.02 = 0.2 to the 0.01
  // already there.
  EXPECT_NEAR(sprite->TextureOffset().x, 0.21f, 1e-5f);
  EXPECT_FLOAT_EQ(sprite->TextureOffset().y, 0);
}

TEST_F(Scroll, WrapsAroundAndGoesBackwardsWithANegativeSpeed) {
  scroll->scrollSpeed = 30;  // 0.3 a frame
  rt.RunFrames(4);
  // 4 * 0.3 = 1.2 wraps to 0.2.
  EXPECT_NEAR(sprite->TextureOffset().x, 0.2f, 1e-5f);
  scroll->scrollSpeed = -50;
  rt.RunFrames(1);
  // 0.2 - 0.5 = -0.3 wraps to 0.7, so a negative result is also brought back into the range from 0
  // to 1.
  EXPECT_NEAR(sprite->TextureOffset().x, 0.7f, 1e-5f);
}

TEST_F(Scroll, StandsStillWhilePausedAndRestartsWhenEnabled) {
  rt.RunFrames(4);
  float before = sprite->TextureOffset().x;
  // A negative time scale counts as paused just like zero and does not scroll backwards.
  for (float scale : {0.f, -1.f}) {
    rt.clock.timeScale = scale;
    rt.RunFrames(5);
    EXPECT_FLOAT_EQ(sprite->TextureOffset().x, before) << scale;
  }
  rt.clock.timeScale = 0.1f;  // slowed, not paused: still a full step
  rt.RunFrames(1);
  EXPECT_NEAR(sprite->TextureOffset().x, before + 0.005f, 1e-6f);

  scroll->SetEnabled(false);
  rt.RunFrames(1);
  scroll->SetEnabled(true);
  // No frame has run since enabling, so the reset comes from the enabling itself.
  EXPECT_FLOAT_EQ(sprite->TextureOffset().x, 0);
}

TEST(ScrollWithoutSprite, DoesNothing) {
  Runtime rt;
  auto* s = rt.CreateObject("Bare")->AddComponent<MaterialTextureScroll>();
  rt.RunFrames(3);
  // The missing sprite renderer is accepted and the pointer stays null, so the three frames above
  // must pass without using it.
  EXPECT_EQ(s->spriteRenderer, nullptr);
}
