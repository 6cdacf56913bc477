#pragma once
// Small components and a headless runtime for the foundation tests.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/paths.h"
#include "engine/scene/component.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"

namespace foundationtest {

// The projectile of the pool templates; counts its lifecycle calls.
class TestBullet : public engine::Component {
  PINFOLD_TYPE(TestBullet)
 public:
  int awakes = 0, enables = 0, disables = 0, starts = 0;
  bool spawnedWhenEnabled = false;
  void Awake() override { ++awakes; }
  void OnEnable() override;
  void OnDisable() override { ++disables; }
  void Start() override { ++starts; }
};

// A headless runtime reading the shared test fixtures.
struct RuntimeTest : ::testing::Test {
  engine::Runtime rt;
  void SetUp() override {
    engine::Paths::SetAssets(std::filesystem::path(PINFOLD_SOURCE_DIR) / "tests/fixtures/assets");
  }
};

}  // namespace foundationtest
