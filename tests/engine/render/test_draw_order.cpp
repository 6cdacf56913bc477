/*
 * Checks which sprites a frame draws, in what order and with what quads, without producing pixels.
 * The fixture feeds a RenderSystem with sprites and reads back the calls that a NullRenderer
 * recorded. A camera 10 units high on the 540x960 screen gives 96 pixels per unit with the world
 * origin at (270, 480), and the expected numbers rest on that. The last tests cover sprite sizes
 * and the errors for missing art and unknown sorting layers.
 */
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/render/null_renderer.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "tests/engine/render/render_fixture.h"

namespace {

using engine::NullRenderer;
using engine::SpriteRenderer;
using engine::Vec2;
using engine::Vec3;

struct Piece {
  const char* name;
  const char* layer;
  int order;
  float z;
};

class DrawOrder : public ::testing::Test {
 protected:
  void SetUp() override {
    art.Solid("box", 100, 100, "#ff0000");
    renderer.record = true;
    // The runtime owns the system; the returned pointer stays valid as long as rt does.
    system = rt.AddSystem(std::make_unique<engine::RenderSystem>(rt, renderer));
    rendertest::AddCamera(rt, {0, 0}, 5, engine::Color::Black());
  }
  // The sprite is live as soon as the component is added, so the order of Add calls is also the
  // order of enabling.
  SpriteRenderer* Add(const std::string& name, Vec3 at, const std::string& layer = "Default", int order = 0) {
    auto* o = rt.CreateObject(name);
    o->transform.SetPosition(at);
    auto* s = o->AddComponent<SpriteRenderer>();
    s->sprite = "box";
    s->SetSortingLayer(layer);
    s->sortingOrder = order;
    return s;
  }
  // The x of each drawn quad, in world units: the tests place each piece at its own x.
  std::vector<float> DrawnX() {
    // The recorded calls cover the latest frame alone, so a test can call this repeatedly without
    // clearing anything.
    system->RenderFrame();
    std::vector<float> xs;
    // Undoes the camera: a piece at x = 1 is drawn at pixel 270 + 96 = 366, and (366 - 270) / 96 =
    // 1.
    for (auto& c : renderer.calls) xs.push_back((c.quad.position.x - 270) / 96.0f);
    return xs;
  }

  // Members are destroyed in reverse order, so the art directory outlasts the runtime and the
  // renderer.
  rendertest::TempArt art;
  NullRenderer renderer;  // outlives the runtime, whose render system frees its textures
  engine::Runtime rt;
  engine::RenderSystem* system = nullptr;
};

TEST_F(DrawOrder, LayerThenOrderInLayerThenFartherZFirst) {
  // x / 0.5 is the expected place in the draw sequence.
  Add("fg", {2, 0, 0}, "Foreground", -5);
  Add("near", {1.5f, 0, -1}, "Default", 2);
  Add("far", {1, 0, 1}, "Default", 2);
  Add("low", {0.5f, 0, -3}, "Default", 1);
  Add("bg", {0, 0, -9}, "Background", 100);
  auto xs = DrawnX();
  ASSERT_EQ(xs.size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(xs[i], i * 0.5f, 1e-3f) << "draw " << i;
}

TEST_F(DrawOrder, TiesKeepTheOrderTheyWereEnabledIn) {
  Add("a", {0, 0, 0});
  auto* b = Add("b", {1, 0, 0});
  Add("c", {2, 0, 0});
  auto xs = DrawnX();
  ASSERT_EQ(xs.size(), 3u);
  EXPECT_NEAR(xs[0], 0, 1e-3f);
  EXPECT_NEAR(xs[2], 2, 1e-3f);
  // Re-enabling puts b last among equals.
  b->SetEnabled(false);
  // The sequence is now a, c, b, with x 0, 2, 1: enabling again counts as a new arrival.
  b->SetEnabled(true);
  xs = DrawnX();
  ASSERT_EQ(xs.size(), 3u);
  EXPECT_NEAR(xs[2], 1, 1e-3f);
}

TEST_F(DrawOrder, HiddenFadedAndOffscreenPiecesAreSkipped) {
  Add("shown", {0, 0, 0});
  Add("inactive", {1, 0, 0})->gameObject().SetActive(false);
  Add("disabled", {2, 0, 0})->SetEnabled(false);
  // The view reaches 5 * 540 / 960 = 2.8125 units to each side, so this box, spanning 2.5 to 3.5,
  // is still partly in view. It is skipped for its alpha, unlike the one at 40.
  Add("faded", {3, 0, 0})->SetAlpha(0);
  Add("far away", {40, 0, 0});
  auto* gone = Add("destroyed", {1.5f, 0, 0});
  rt.DestroyImmediate(&gone->gameObject());
  auto xs = DrawnX();
  ASSERT_EQ(xs.size(), 1u);
  EXPECT_NEAR(xs[0], 0, 1e-3f);
}

TEST_F(DrawOrder, MirrorRotationTintAndSizeReachTheQuad) {
  auto* s = Add("p", {1, 2, 0});
  s->gameObject().transform.localScale = {-2, 1, 1};
  s->gameObject().transform.localRotation = 30;
  s->color = {1, 0.5f, 0.25f, 0.5f};
  system->RenderFrame();
  ASSERT_EQ(renderer.calls.size(), 1u);
  const engine::Quad& q = renderer.calls[0].quad;
  // 960 px / 10 units = 96 px per unit; the box is 1x1 unit.
  EXPECT_NEAR(q.size.x, -192, 1e-3f);
  EXPECT_NEAR(q.size.y, 96, 1e-3f);
  EXPECT_NEAR(q.position.x, 270 + 96, 1e-3f);
  EXPECT_NEAR(q.position.y, 480 + 192, 1e-3f);
  EXPECT_FLOAT_EQ(q.rotation, 30);
  EXPECT_EQ(q.color, (engine::Color{1, 0.5f, 0.25f, 0.5f}));
  EXPECT_NE(q.texture, 0u);
}

TEST_F(DrawOrder, TiledAreaRepeatsTheArtAndCutsTheLastTiles) {
  auto* s = Add("wall", {0, 0, 0});
  s->size = {2.5f, 2};
  s->tiled = true;
  system->RenderFrame();
  ASSERT_EQ(renderer.calls.size(), 6u);  // 3 columns x 2 rows
  float widths = 0;
  for (auto& c : renderer.calls) widths += c.quad.size.x;
  // The columns are 1, 1 and 0.5 units wide, so two rows add up to 5 units, or 480 pixels.
  EXPECT_NEAR(widths, 2.5f * 2 * 96, 1e-2f);
  // Tiles go row by row, so call 2 is the third column of the first row.
  EXPECT_NEAR(renderer.calls[2].quad.uv.u1, 0.5f, 1e-4f);  // the cut column shows half the tile
}

TEST_F(DrawOrder, SizeComesFromTheSvgAtOneHundredUnitsPerWorldUnit) {
  art.Solid("bar", 250, 50, "#00ff00");
  auto* s = Add("bar", {0, 0, 0});
  s->sprite = "bar";
  EXPECT_NEAR(s->LocalSize().x, 2.5f, 1e-5f);
  EXPECT_NEAR(s->LocalSize().y, 0.5f, 1e-5f);
  s->gameObject().transform.localScale = {-2, 3, 1};
  // World size ignores the sign of the scale: 2.5 * |-2| = 5.
  EXPECT_NEAR(s->WorldSize().x, 5, 1e-5f);
  EXPECT_NEAR(s->WorldSize().y, 1.5f, 1e-5f);
}

TEST_F(DrawOrder, MissingArtIsReportedWhenTheObjectWakesNamingObjectAndFile) {
  engine::Log::Capture log;
  ASSERT_TRUE(rt.LoadSceneFromJson(
      "Ghosts", R"({"objects":[{"name":"Ghost","components":[{"type":"SpriteRenderer","sprite":"nope/ghost"}]}]})",
      engine::LoadSceneMode::Additive));
  // No frame has been drawn yet, so the report must come from loading the scene.
  ASSERT_EQ(log.Count("nope/ghost.svg"), 1u);
  EXPECT_TRUE(log.Contains("Ghost/SpriteRenderer"));
  system->RenderFrame();  // nothing to draw, nothing thrown, no second report
  EXPECT_TRUE(renderer.calls.empty());
  EXPECT_EQ(log.Count("nope/ghost.svg"), 1u);
}

TEST(SortingLayers, UnknownNameInASceneFileIsAnErrorNamingTheField) {
  // There is no render system here: the name is checked while the scene is read, not when
  // something is drawn.
  engine::Runtime rt;
  std::string error;
  bool ok = rt.LoadSceneFromJson(
      "Broken", R"({"objects":[{"name":"Rock","components":[{"type":"SpriteRenderer","sprite":"x","sortingLayer":"Nope"}]}]})",
      engine::LoadSceneMode::Single, &error);
  EXPECT_FALSE(ok);
  EXPECT_NE(error.find("Nope"), std::string::npos) << error;
  EXPECT_NE(error.find("sortingLayer"), std::string::npos) << error;
  EXPECT_NE(error.find("Rock"), std::string::npos) << error;
}

}  // namespace
