/*
 * Draws one runtime's frame in layers, with DrawScene as the path shared by shown frames and
 * warm-up passes. It collects the drawables, draws the sorted world only if there is a camera,
 * lets image effects rework that picture, then puts overlays on top. The newest system becomes the
 * current one, along with its renderer and sprite cache.
 */
#include "engine/render/render_system.h"

#include <algorithm>

#include "engine/base/guard.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/drawable.h"
#include "engine/render/image_effect.h"

namespace engine {

namespace {
RenderSystem* gCurrent = nullptr;
}

RenderSystem::RenderSystem(Runtime& runtime, Renderer& renderer)
    : runtime_(runtime), renderer_(renderer), sprites_(renderer) {
  SetCurrentRenderer(&renderer_);
  SetCurrentSprites(&sprites_);
  gCurrent = this;
}

RenderSystem* RenderSystem::Current() { return gCurrent; }

RenderSystem::~RenderSystem() {
  sprites_.Clear();
  // Each global is cleared only if it is still this system's, so destroying an old system leaves a
  // newer one's in place.
  if (CurrentRenderer() == &renderer_) SetCurrentRenderer(nullptr);
  if (CurrentSprites() == &sprites_) SetCurrentSprites(nullptr);
  if (gCurrent == this) gCurrent = nullptr;
}

void RenderSystem::Render() { RenderFrame(); }

void RenderSystem::RenderFrame() {
  uint64_t failedBefore = ReportedExceptions();
  Camera* camera = Camera::main();
  renderer_.BeginFrame(camera ? camera->backgroundColor : Color::Black());
  lastDrawCount_ = DrawScene(camera, true);
  renderer_.EndFrame();
  sprites_.NextFrame();
  // The exception count is a running total, so 10 before and 12 after means 2 failures in this
  // frame.
  lastFailedDraws_ = static_cast<int>(ReportedExceptions() - failedBefore);
}

int RenderSystem::Prepare() {
  int before = sprites_.RasterCount();
  Camera* camera = Camera::main();
  sprites_.SetPreparing(true);
  renderer_.BeginFrame(camera ? camera->backgroundColor : Color::Black());
  DrawScene(camera, false);
  renderer_.EndFrame();
  sprites_.SetPreparing(false);
  return sprites_.RasterCount() - before;
}

int RenderSystem::DrawScene(Camera* camera, bool effects) {
  // Reused between frames so a steady scene allocates nothing.
  static thread_local std::vector<WorldDrawable*> world;
  static thread_local std::vector<ScreenDrawable*> screen;
  static thread_local std::vector<std::pair<SortKey, WorldDrawable*>> keyed;
  DrawList::Collect(&runtime_, world, screen);

  RenderContext ctx(renderer_, sprites_, camera);
  if (camera) {
    keyed.clear();
    // Keys are taken once up front, so sorting makes no virtual calls.
    for (WorldDrawable* d : world) keyed.emplace_back(d->DrawOrder(), d);
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
      if (a.first.Before(b.first)) return true;
      if (b.first.Before(a.first)) return false;
      // std::sort is not stable; with equal keys, serial 4 draws before serial 9 in every frame.
      return a.second->serial_ < b.second->serial_;
    });
    for (auto& entry : keyed) {
      WorldDrawable* d = entry.second;
      Guard("render", [&] { d->DrawWorld(ctx); });
    }
  }
  if (effects) ApplyEffects();
  std::sort(screen.begin(), screen.end(), [](ScreenDrawable* a, ScreenDrawable* b) {
    int oa = a->OverlayOrder(), ob = b->OverlayOrder();
    return oa != ob ? oa < ob : a->serial_ < b->serial_;
  });
  for (ScreenDrawable* d : screen) Guard("render overlay", [&] { d->DrawScreen(ctx); });
  return ctx.drawCalls;
}

void RenderSystem::ApplyEffects() {
  static thread_local std::vector<ImageEffect*> effects;
  ImageEffect::Collect(&runtime_, effects);
  // Leaving here spares the pixel readback when nothing would use it.
  if (effects.empty() || !renderer_.Draws()) return;
  if (!renderer_.ReadFrame(frame_)) return;
  // Effects share one image, so each starts from what the previous one left, even if that one
  // threw midway.
  for (ImageEffect* e : effects) Guard("image effect", [&] { e->ApplyEffect(frame_); });
  renderer_.WriteFrame(frame_);
}

}  // namespace engine
