/*
 * Tracks the enabled cameras, picks the main one, and converts points between world units, screen
 * pixels with a bottom-left origin and window pixels with a top-left origin. A camera joins the
 * list when enabled and leaves it when disabled or destroyed. The conversions that take a screen
 * size do the arithmetic; the others call them with Screen::Size(). Waking a camera also gives the
 * runtime's input system converters that look up the main camera on each call.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input_system.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"

namespace engine {

PINFOLD_COMPONENT(Camera);

namespace Screen {
Vec2 Size() {
  if (Renderer* r = CurrentRenderer()) {
    Vec2 s = r->ScreenSize();
    // A renderer reporting a zero width or height gets the default size, so aspect() and the
    // viewport conversions never divide by zero.
    if (s.x > 0 && s.y > 0) return s;
  }
  return {static_cast<float>(kDefaultWidth), static_cast<float>(kDefaultHeight)};
}
}  // namespace Screen

namespace {
// Enabled cameras in the order they were enabled.
std::vector<Camera*>& Cameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}
}  // namespace

void InstallCameraConversions(Runtime& rt) {
  InputSystem& input = InputSystem::Of(rt);
  // The first camera to wake installs both converters; later ones change nothing, because the
  // lambdas hold no particular camera.
  if (input.screenToWorld) return;
  // Through whichever camera is main when the pointer moves.
  input.screenToWorld = [](Vec2 screen) {
    Camera* c = Camera::main();
    return c ? c->ScreenToWorldPoint(screen) : screen;
  };
  input.worldToScreen = [](Vec2 world) {
    Camera* c = Camera::main();
    return c ? c->WorldToScreenPoint(world) : world;
  };
}

void Camera::Awake() {
  if (Runtime* rt = Runtime::Current()) InstallCameraConversions(*rt);
}

void Camera::OnEnable() {
  auto& c = Cameras();
  if (std::find(c.begin(), c.end(), this) == c.end()) c.push_back(this);
}

void Camera::OnDisable() { std::erase(Cameras(), this); }

// However the runtime ends, a freed camera never stays listed.
Camera::~Camera() { std::erase(Cameras(), this); }

Camera* Camera::main() {
  Runtime* rt = Runtime::Current();
  Camera* first = nullptr;
  for (Camera* c : Cameras()) {
    if (!c->IsActiveAndEnabled()) continue;
    // The list is shared by all runtimes, so a camera counts only if the current runtime holds
    // this very object under its id.
    if (rt && rt->ObjectAt(c->gameObject().Id()) != &c->gameObject()) continue;
    if (c->tag() == "MainCamera") return c;
    // Only remembered as a fallback: a tagged camera later in the list still wins.
    if (!first) first = c;
  }
  return first;
}

float Camera::aspect() const {
  Vec2 s = Screen::Size();
  return s.x / s.y;
}

Vec2 Camera::HalfExtents() const { return {orthographicSize * aspect(), orthographicSize}; }

float Camera::PixelsPerUnit() const {
  return orthographicSize > 0 ? Screen::Size().y / (2 * orthographicSize) : 0;
}

Vec2 Camera::ScreenToWorld(Vec2 screen, Vec2 screenSize) const {
  // The floor keeps the scale finite for a zero or negative size. At size 5 on a 960 pixel high
  // screen there are 96 pixels per unit, so the top edge, 480 pixels above the centre, lies 5
  // units above the camera.
  float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
  float ppu = screenSize.y / (2 * size);
  Vec2 c = transform().Position().xy();
  return c + (screen - screenSize * 0.5f) / ppu;
}

Vec2 Camera::WorldToScreen(Vec2 world, Vec2 screenSize) const {
  float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
  float ppu = screenSize.y / (2 * size);
  Vec2 c = transform().Position().xy();
  return (world - c) * ppu + screenSize * 0.5f;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  Vec2 w = ScreenToWorld(screen.xy(), Screen::Size());
  return {w, transform().Position().z + screen.z};
}
Vec2 Camera::ScreenToWorldPoint(Vec2 screen) const { return ScreenToWorld(screen, Screen::Size()); }

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec2 s = WorldToScreen(world.xy(), Screen::Size());
  return {s, world.z - transform().Position().z};
}
Vec2 Camera::WorldToScreenPoint(Vec2 world) const { return WorldToScreen(world, Screen::Size()); }

Vec2 Camera::WorldToViewportPoint(Vec2 world) const {
  Vec2 s = Screen::Size();
  Vec2 p = WorldToScreen(world, s);
  return {p.x / s.x, p.y / s.y};
}

Vec2 Camera::ViewportToWorldPoint(Vec2 viewport) const {
  Vec2 s = Screen::Size();
  return ScreenToWorld({viewport.x * s.x, viewport.y * s.y}, s);
}

ViewRect Letterbox(int outputWidth, int outputHeight, float aspect) {
  ViewRect v;
  if (outputWidth <= 0 || outputHeight <= 0 || aspect <= 0) return v;
  // A 1000x960 window at 9:16 has ratio 1.04 against 0.5625, so the view keeps the height 960,
  // becomes 540 wide and starts at x = 230.
  if (static_cast<float>(outputWidth) / outputHeight > aspect) {
    // Wider than the game: bars left and right.
    v.h = outputHeight;
    v.w = std::max(1, static_cast<int>(std::lround(outputHeight * aspect)));
  } else {
    v.w = outputWidth;
    v.h = std::max(1, static_cast<int>(std::lround(outputWidth / aspect)));
  }
  v.x = (outputWidth - v.w) / 2;
  v.y = (outputHeight - v.h) / 2;
  return v;
}

Vec2 WindowPixelToScreen(Vec2 pixel, const ViewRect& view) {
  // Flips y within the view: its top edge maps to view.h and its bottom edge to 0.
  return {pixel.x - view.x, static_cast<float>(view.h) - (pixel.y - view.y)};
}

Vec2 ScreenToWindowPixel(Vec2 screen, const ViewRect& view) {
  return {screen.x + view.x, view.y + (static_cast<float>(view.h) - screen.y)};
}

}  // namespace engine
