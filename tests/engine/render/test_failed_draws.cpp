// A drawing that throws (a label out of memory, say) is counted for the
// frame, so `pinfold shot` can refuse the picture, and logged once however
// many frames it fails in.
#include <gtest/gtest.h>

#include <new>

#include "engine/base/log.h"
#include "engine/render/drawable.h"
#include "engine/render/null_renderer.h"
#include "engine/render/render_system.h"
#include "engine/scene/component.h"
#include "engine/scene/runtime.h"
#include "tests/engine/render/render_fixture.h"

namespace {

class Hungry : public engine::Component, public engine::ScreenDrawable {
  PINFOLD_TYPE(Hungry)
 public:
  bool starving = true;
  void OnEnable() override { AddDrawable(); }
  void OnDisable() override { RemoveDrawable(); }
  void DrawScreen(engine::RenderContext&) override {
    if (starving) throw std::bad_alloc();
  }
};

TEST(FailedDraws, AreCountedEachFrameAndLoggedOnce) {
  engine::Log::Capture log;
  engine::NullRenderer renderer;
  engine::Runtime rt;
  auto* system = rt.AddSystem(std::make_unique<engine::RenderSystem>(rt, renderer));
  rendertest::AddCamera(rt, {0, 0}, 5, engine::Color::Black());
  auto* first = rt.CreateObject("Label")->AddComponent<Hungry>();
  rt.CreateObject("Other")->AddComponent<Hungry>();
  for (int frame = 0; frame < 30; ++frame) {
    system->RenderFrame();
    ASSERT_EQ(system->lastFailedDraws(), 2) << "frame " << frame;
  }
  EXPECT_EQ(log.Count("error in render overlay"), 1u) << "one line for the same failure, not one a frame";
  first->starving = false;
  system->RenderFrame();
  EXPECT_EQ(system->lastFailedDraws(), 1);
}

}  // namespace
