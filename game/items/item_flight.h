#pragma once
// What both item bases share: where an item stands in the plane, and its
// flight to the hero after a won level.
#include <functional>

#include "engine/base/math.h"
#include "engine/scene/transform.h"

namespace engine {
class Rigidbody2D;
}

namespace game {

inline engine::Vec2 PlanePosition(const engine::Transform& t) {
  engine::Vec3 p = t.Position();
  return {p.x, p.y};
}

// Sets a body's gravity scale; at 0 the body also stops, so a falling item
// does not fight its flight. Nothing without a body.
void SetItemGravity(engine::Rigidbody2D* body, float scale);

// Moves `item` in a straight line to the hero plus `offset` at `speed` units
// per second; `arrived` runs at the end. False (and no move) without a hero.
bool FlyToHero(engine::Transform& item, engine::Vec2 offset, float speed, std::function<void()> arrived);

}  // namespace game
