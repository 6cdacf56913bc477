/*
 * Sizes a sprite once, at Start, so that it covers the camera's orthographic view, stretching
 * width and height independently.
 */
#include "game/foundation/scale_background.h"

#include "engine/render/camera.h"
#include "engine/scene/registry.h"

namespace game {

PINFOLD_COMPONENT(ScaleBackground);

void ScaleBackground::Start() {
  auto* sprite = GetComponent<engine::SpriteRenderer>();
  engine::Camera* cam = engine::Camera::main();
  if (!sprite || !cam) return;
  engine::Vec2 size = sprite->WorldSize();
  engine::Vec2 screen = engine::Screen::Size();
  if (size.x == 0 || size.y == 0 || screen.y == 0) return;
  engine::Vec3& s = transform().localScale;
  // With orthographicSize 5, a 200 by 100 screen and a sprite 4 wide, x becomes 20 / 4 = 5.
  s.x = (2 * cam->orthographicSize * screen.x / screen.y) / size.x;
  s.y = 2 * cam->orthographicSize / size.y;
}

}  // namespace game
