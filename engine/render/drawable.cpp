/*
 * Keeps the lists of enabled world and screen drawables and gives them the context they draw with.
 * Each drawable stores its own index in the list, so adding and removing need no search, and
 * Collect picks out those belonging to one runtime. RenderContext fixes the scale and centre from
 * the camera once, at construction, and its sprite lookup, drawing and visibility test all use
 * those values.
 */
#include "engine/render/drawable.h"

#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/scene/runtime.h"

namespace engine {

std::vector<WorldDrawable*>& DrawList::World() {
  static std::vector<WorldDrawable*> list;
  return list;
}
std::vector<ScreenDrawable*>& DrawList::Screen() {
  static std::vector<ScreenDrawable*> list;
  return list;
}

template <class D>
void DrawList::Add(std::vector<D*>& list, D* d) {
  // slot_ is both the list index and the listed flag, so adding twice has no effect.
  if (d->slot_ >= 0) return;
  // Each instantiation has its own counter, so world and screen drawables are numbered separately.
  // Listing a drawable again gives it a new, higher serial.
  static uint64_t serial = 0;
  d->slot_ = static_cast<int>(list.size());
  d->serial_ = ++serial;
  d->runtime_ = Runtime::Current();
  list.push_back(d);
}

template <class D>
void DrawList::Remove(std::vector<D*>& list, D* d) {
  if (d->slot_ < 0) return;
  // Swap-remove: the render system sorts every frame, so list order does not matter.
  size_t i = static_cast<size_t>(d->slot_);
  if (i < list.size() && list[i] == d) {
    list[i] = list.back();
    list[i]->slot_ = static_cast<int>(i);
    list.pop_back();
  }
  // Must come after the swap: when d is the last element, the swap writes the index back into d
  // itself.
  d->slot_ = -1;
  d->runtime_ = nullptr;
}

void DrawList::Collect(Runtime* runtime, std::vector<WorldDrawable*>& world,
                       std::vector<ScreenDrawable*>& screen) {
  world.clear();
  screen.clear();
  for (WorldDrawable* d : World())
    if (d->runtime_ == runtime) world.push_back(d);
  for (ScreenDrawable* d : Screen())
    if (d->runtime_ == runtime) screen.push_back(d);
}

// Unlisting here keeps a freed drawable out of the list; it does nothing if OnDisable already did
// it.
WorldDrawable::~WorldDrawable() { RemoveDrawable(); }
void WorldDrawable::AddDrawable() { DrawList::Add(DrawList::World(), this); }
void WorldDrawable::RemoveDrawable() { DrawList::Remove(DrawList::World(), this); }

ScreenDrawable::~ScreenDrawable() { RemoveDrawable(); }
void ScreenDrawable::AddDrawable() { DrawList::Add(DrawList::Screen(), this); }
void ScreenDrawable::RemoveDrawable() { DrawList::Remove(DrawList::Screen(), this); }

RenderContext::RenderContext(Renderer& r, SpriteCache& s, const Camera* cam)
    : renderer(r), sprites(s), camera(cam), screenSize(r.ScreenSize()) {
  // Without a usable camera pixelsPerUnit stays 0, which makes WorldSprite return nullptr and
  // Visible return false.
  if (camera && camera->orthographicSize > 1e-6f) {
    pixelsPerUnit = screenSize.y / (2 * camera->orthographicSize);
    cameraCenter = camera->transform().Position().xy();
  }
}

const Sprite* RenderContext::WorldSprite(const std::string& name) {
  if (pixelsPerUnit <= 0) return nullptr;
  return sprites.Get(name, pixelsPerUnit / kSvgUnitsPerWorldUnit);
}

void RenderContext::DrawSprite(const Sprite& sprite, Vec2 worldPosition, float rotation, Vec2 scale,
                               Color color, const Vec2* size) {
  Vec2 ws = size ? *size : sprite.worldSize;
  // Swap in the art rasterised at the size it is shown at: sharper, and the software
  // renderer copies it instead of scaling.
  const Sprite* shown = &sprite;
  // A mirrored sprite has a negative scale, but a pixel count must be positive: 1.5 units at scale
  // -1 and 96 pixels per unit gives 144.
  int pw = static_cast<int>(std::lround(std::fabs(ws.x * scale.x * pixelsPerUnit)));
  int ph = static_cast<int>(std::lround(std::fabs(ws.y * scale.y * pixelsPerUnit)));
  if (pw > 0 && ph > 0 && (pw != sprite.pixelWidth || ph != sprite.pixelHeight) && !sprite.name.empty())
    if (const Sprite* exact = sprites.GetSized(sprite.name, pw, ph)) shown = exact;
  Quad q;
  q.texture = shown->texture;
  q.position = WorldToScreen(worldPosition);
  // The quad keeps the sign and the unrounded size, so mirroring survives and motion stays smooth
  // whichever texture was chosen.
  q.size = {ws.x * scale.x * pixelsPerUnit, ws.y * scale.y * pixelsPerUnit};
  q.pivot = sprite.pivot;
  q.rotation = rotation;
  q.color = color;
  renderer.Draw(q);
  ++drawCalls;
}

bool RenderContext::Visible(Vec2 center, float radius) const {
  if (pixelsPerUnit <= 0) return false;
  // Half the view in world units: 540x960 at 96 pixels per unit gives 2.8125 by 5. The circle is
  // tested as its bounding square, so one just off a corner may still pass.
  Vec2 half = screenSize * (0.5f / pixelsPerUnit);
  return std::fabs(center.x - cameraCenter.x) <= half.x + radius &&
         std::fabs(center.y - cameraCenter.y) <= half.y + radius;
}

}  // namespace engine
