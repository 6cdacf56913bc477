// Every source of this family against a damageable stand-in: the cause it
// deals, the layers it spares, the tags it spares; and what the drawn body of
// a liquid looks like for a lone drop, a pair and a pool.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/liquid_blob.h"
#include "engine/render/liquid_surface.h"
#include "liquids_fixture.h"

namespace gametest {

using game::DeadType;
using Causes = Liquids;

TEST_F(Causes, EverySourceDealsItsOwnCause) {
  struct Case {
    const char* source;
    DeadType cause;
  };
  const Case cases[] = {
      {"FireItem", DeadType::Fire},          {"LavaPiece", DeadType::Fire},
      {"WaterElectricPiece", DeadType::WaterElectric}, {"Outlet", DeadType::OutletPower},
      {"ToxicSmokePiece", DeadType::ToxicSmoke}, {"Soap", DeadType::Soap},
      {"SoapBubble", DeadType::SoapBubble},
  };
  for (const Case& c : cases) {
    for (int layer : {kHero, kEnemy, kStone}) {
      SCOPED_TRACE(std::string(c.source) + " on layer " + std::to_string(layer));
      // the source hangs still (a fixed body added where it has none); the probe drops onto it
      Load(Placed("Source", c.source, 0, 0.5f, R"({"type": "Rigidbody2D", "bodyType": "Kinematic"})") + ", " +
           Probe("Victim", layer, 0, 1.6f));
      rt.RunFor(1);
      auto* probe = ProbeOf("Victim");
      if (layer == kStone) {
        EXPECT_TRUE(probe->causes.empty());  // no source here hurts stones
        continue;
      }
      ASSERT_FALSE(probe->causes.empty());
      EXPECT_EQ(probe->causes[0], c.cause);
      EXPECT_EQ(probe->instigators[0], "Source");
    }
  }
}

TEST_F(Causes, LavaAndChargedWaterSpareTheTagsTheyAreTold) {
  for (const char* source : {"LavaPiece", "WaterElectricPiece"}) {
    SCOPED_TRACE(source);
    std::string kind = std::string(source) == "LavaPiece" ? "LavaItem" : "WaterElectricItem";
    std::string still = R"({"type": "Rigidbody2D", "bodyType": "Kinematic"}, {"type": ")" + kind + R"(", "lstNotAttackTag": ["Golem"]})";
    Load(Placed("Source", source, 0, 0.5f, still) + ", " + Placed("Source2", source, 1.5f, 0.5f, still) + ", " +
         Probe("Golem", kEnemy, 0, 1.6f, "Golem") + ", " + Probe("Victim", kEnemy, 1.5f, 1.6f));
    rt.RunFor(1.5);
    EXPECT_TRUE(ProbeOf("Golem")->causes.empty());
    EXPECT_FALSE(ProbeOf("Victim")->causes.empty());
  }
}

TEST_F(Causes, ChargedWaterFlashesAndPlainWaterStaysStill) {
  Load(Placed("Spark", "WaterElectricPiece", 0, 3) + ", " + Placed("Drop", "WaterPiece", 1, 3));
  auto* charged = Find<engine::LiquidBlob>("Spark");
  auto* plain = Find<engine::LiquidBlob>("Drop");
  EXPECT_EQ(charged->Look(0).light, engine::Color::White());  // the start of each flash
  EXPECT_EQ(charged->Look(0.5 / charged->flash).light, charged->lightColor);
  EXPECT_GT(charged->Look(0).highlight, charged->highlight);
  EXPECT_EQ(plain->Look(0).light, plain->Look(0.123).light);
}

TEST(LiquidSurface, ALoneDropIsARoundBlobAndNearDropsMeltIntoOne) {
  engine::LiquidSurface s;
  engine::LiquidLook look;
  const float r = 0.1f;
  const engine::Vec2 lo{-5, -5}, hi{5, 5};
  std::vector<engine::Vec2> one{{0, 0}};
  s.Build(one, r, look, lo, hi);
  float drawn = engine::LiquidSurface::DrawnRadius(r);
  EXPECT_NEAR(drawn, 1.25f * r, 0.01f);
  EXPECT_TRUE(s.Inside({0, 0}));
  EXPECT_TRUE(s.Inside({drawn - 0.03f, 0}));
  EXPECT_FALSE(s.Inside({drawn + 0.03f, 0}));
  EXPECT_FALSE(s.Triangles().empty());

  struct Case {
    float apart;
    bool joined;
  };
  for (Case c : {Case{0.2f, true}, Case{0.3f, true}, Case{0.45f, false}}) {
    SCOPED_TRACE(c.apart);
    std::vector<engine::Vec2> two{{-c.apart / 2, 0}, {c.apart / 2, 0}};
    s.Build(two, r, look, lo, hi);
    EXPECT_EQ(s.Inside({0, 0}), c.joined);
    EXPECT_TRUE(s.Inside(two[0]));
    EXPECT_TRUE(s.Inside(two[1]));
  }
}

TEST(LiquidSurface, TheBandsComeInOrderAndTheViewCutsThePicture) {
  engine::LiquidSurface s;
  engine::LiquidLook look;
  std::vector<engine::Vec2> pool;
  for (int i = 0; i < 20; ++i)
    for (int j = 0; j < 5; ++j) pool.push_back({-2 + i * 0.2f, j * 0.2f});
  s.Build(pool, 0.1f, look, {-10, -10}, {10, 10});
  const auto& t = s.Triangles();
  ASSERT_EQ(t.size() % 3, 0u);
  // outline first, then the light band, then the body over it
  ASSERT_FALSE(t.empty());
  EXPECT_EQ(t.front().color, look.outline);
  EXPECT_EQ(t.back().color, look.fill);
  float top = -1e9, bottom = 1e9, lightTop = -1e9;
  for (const engine::Vertex& v : t) {
    top = std::max(top, v.position.y);
    bottom = std::min(bottom, v.position.y);
    if (v.color == look.light) lightTop = std::max(lightTop, v.position.y);
  }
  EXPECT_NEAR(top, 0.8f + 0.125f + look.outlineWidth, 0.06f);  // the outline stands beyond the top row
  EXPECT_GT(lightTop, 0.8f);
  // only the visible part is built
  size_t whole = t.size();
  s.Build(pool, 0.1f, look, {0, -10}, {10, 10});
  EXPECT_LT(s.Triangles().size(), whole);
  for (const engine::Vertex& v : s.Triangles()) EXPECT_GE(v.position.x, -1e-4f);
  s.Build({}, 0.1f, look, {-10, -10}, {10, 10});
  EXPECT_TRUE(s.Triangles().empty());
  // a piece flung far away or gone wrong does not stretch the grid or break the rest
  std::vector<engine::Vec2> odd{{0, 0}, {1e30f, 0}, {std::nanf(""), 1}, {-4e6f, -4e6f}};
  s.Build(odd, 0.1f, look, {-10, -10}, {10, 10});
  EXPECT_TRUE(s.Inside({0, 0}));
  for (const engine::Vertex& v : s.Triangles()) EXPECT_LT(v.position.Length(), 0.5f);
}

}  // namespace gametest
