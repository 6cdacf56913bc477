// Renders a busy level frame at 540x960 with SDL's software renderer
// (offscreen) and reports its cost as a share of the 16.7 ms frame budget
// ("budget_%"; the goal is under 25).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "engine/base/paths.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/runtime.h"

namespace {

constexpr double kFrameBudget = 1.0 / 60.0;

struct BusyLevel {
  std::unique_ptr<engine::OffscreenTarget> target;
  std::unique_ptr<engine::Runtime> rt;
  engine::RenderSystem* render = nullptr;
  std::vector<engine::SpriteRenderer*> pieces;
};

// The demo level (backdrop, tiled walls, pins, stones, chest, coins, goal)
// plus what a level in full swing adds: 120 loose stones and coins at a few
// sizes, mirrored, some tinted or fading.
bool Build(BusyLevel& b, std::string& error) {
  if (!std::getenv("PINFOLD_ASSETS")) engine::Paths::SetAssets(std::filesystem::path(PINFOLD_SOURCE_DIR) / "assets");
  b.target = engine::OffscreenTarget::Open(540, 960, &error);
  if (!b.target) return false;
  b.rt = std::make_unique<engine::Runtime>();
  b.render = b.rt->AddSystem(std::make_unique<engine::RenderSystem>(*b.rt, b.target->renderer()));
  if (!b.rt->LoadScene("RenderDemo")) {
    error = "cannot load RenderDemo";
    return false;
  }
  uint32_t seed = 12345;
  auto rnd = [&] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  const char* art[] = {"items/stone_small", "items/coin", "items/stone_big"};
  const float sizes[] = {0.6f, 0.8f, 1.0f};
  for (int i = 0; i < 120; ++i) {
    auto* o = b.rt->CreateObject("Piece");
    o->transform.SetPosition(engine::Vec3{-2.4f + 4.8f * rnd(), -4.2f + 8.5f * rnd(), 0});
    o->transform.localRotation = 360 * rnd();
    float s = sizes[i % 3];
    o->transform.localScale = {i % 2 ? -s : s, s, 1};
    auto* r = o->AddComponent<engine::SpriteRenderer>();
    r->sprite = art[(i / 3) % 3];
    r->SetSortingLayer("Items");
    r->sortingOrder = i % 7;
    if (i % 6 == 0) r->color = {1, 0.7f, 0.7f, 1};
    if (i % 10 == 0) r->color.a = 0.6f;
    b.pieces.push_back(r);
  }
  b.rt->RunFrames(1);
  // The first second of a level: the art is rasterised a few sizes per frame.
  for (int i = 0; i < 60; ++i) b.render->RenderFrame();
  return true;
}

void Measure(benchmark::State& state, BusyLevel& b, bool rolling) {
  double seconds = 0;
  int frame = 0;
  for (auto _ : state) {
    if (rolling) {
      // A third of the pieces roll (90 to 270 degrees a second) and every tenth one fades.
      for (size_t i = 0; i < b.pieces.size(); i += 3)
        b.pieces[i]->transform().localRotation += 1.5f + (i % 5) * 0.75f;
      for (size_t i = 1; i < b.pieces.size(); i += 10) b.pieces[i]->color.a = 0.5f + 0.5f * ((frame % 60) / 60.0f);
    }
    ++frame;
    auto start = std::chrono::steady_clock::now();
    b.render->RenderFrame();
    // The frame is only drawn once the software renderer has run its queue.
    SDL_RenderFlush(b.target->renderer().sdl());
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  double perFrame = state.iterations() ? seconds / static_cast<double>(state.iterations()) : 0;
  state.counters["budget_%"] = 100.0 * perFrame / kFrameBudget;
  state.counters["draws"] = b.render->lastDrawCount();
  state.counters["textures"] = b.render->sprites().CachedCount();
}

void BM_BusyLevelStill(benchmark::State& state) {
  BusyLevel b;
  std::string error;
  if (!Build(b, error)) return state.SkipWithError(error.c_str());
  Measure(state, b, false);
}
BENCHMARK(BM_BusyLevelStill)->Unit(benchmark::kMillisecond);

void BM_BusyLevelRolling(benchmark::State& state) {
  BusyLevel b;
  std::string error;
  if (!Build(b, error)) return state.SkipWithError(error.c_str());
  Measure(state, b, true);
}
BENCHMARK(BM_BusyLevelRolling)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace

BENCHMARK_MAIN();
