#pragma once
// The orthographic camera: it looks down -z at its object's position and
// shows `orthographicSize` world units above and below its centre; the width
// follows the screen's aspect.
#include "engine/base/math.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace engine {

class Runtime;

// Size of the game view in pixels: the current renderer's, else 540x960.
namespace Screen {
constexpr int kDefaultWidth = 540;
constexpr int kDefaultHeight = 960;
Vec2 Size();
inline float width() { return Size().x; }
inline float height() { return Size().y; }
}  // namespace Screen

class Camera : public Component {
  PINFOLD_TYPE(Camera)
 public:
  float orthographicSize = 5;  // half the view height, world units
  Color backgroundColor{0.18f, 0.16f, 0.27f, 1};
  int depth = 0;  // higher draws later when several cameras render

  template <class Self>
  static void Describe(Fields<Self>& f) {
    f.Field("orthographicSize", &Camera::orthographicSize);
    f.Field("backgroundColor", &Camera::backgroundColor);
    f.Field("depth", &Camera::depth);
  }

  // The enabled camera on an object tagged "MainCamera", else the first enabled camera.
  static Camera* main();

  float aspect() const;  // width / height of the screen
  // Half the view width and height, world units.
  Vec2 HalfExtents() const;
  // Pixels per world unit on the screen.
  float PixelsPerUnit() const;

  // Screen pixels (origin bottom-left) to world; z is the camera's z plus `screen.z`.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec2 ScreenToWorldPoint(Vec2 screen) const;
  // World to screen pixels; z is the distance in front of the camera.
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec2 WorldToScreenPoint(Vec2 world) const;
  // 0..1 across the view.
  Vec2 WorldToViewportPoint(Vec2 world) const;
  Vec2 ViewportToWorldPoint(Vec2 viewport) const;

  // Same conversions for a given screen size (tests, a window being resized).
  Vec2 ScreenToWorld(Vec2 screen, Vec2 screenSize) const;
  Vec2 WorldToScreen(Vec2 world, Vec2 screenSize) const;

  ~Camera() override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

// Gives the runtime's pointer input the main camera's screen-to-world
// conversions (done when a camera wakes; idempotent).
void InstallCameraConversions(Runtime& runtime);

// The letterboxed game view inside a window's drawable area: the largest
// rectangle of the given aspect (width / height), centred. Window pixels,
// origin top-left.
struct ViewRect {
  int x = 0, y = 0, w = 0, h = 0;
};
ViewRect Letterbox(int outputWidth, int outputHeight, float aspect = 9.0f / 16.0f);
// A point in window pixels (origin top-left) to screen space of the view
// (origin bottom-left); outside points land outside 0..size.
Vec2 WindowPixelToScreen(Vec2 pixel, const ViewRect& view);
Vec2 ScreenToWindowPixel(Vec2 screen, const ViewRect& view);

}  // namespace engine
