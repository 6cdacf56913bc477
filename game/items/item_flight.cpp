/*
 * Holds the gravity switch and the straight flight that the item classes share.
 */
#include "game/items/item_flight.h"

#include "engine/physics/rigidbody2d.h"
#include "engine/tween/tween.h"
#include "game/items/hero_lookup.h"

namespace game {

void SetItemGravity(engine::Rigidbody2D* body, float scale) {
  if (!body) return;
  body->gravityScale = scale;
  if (scale == 0) body->SetVelocity({0, 0});
}

bool FlyToHero(engine::Transform& item, engine::Vec2 offset, float speed, std::function<void()> arrived) {
  Player* hero = CurrentHero();
  if (!hero) return false;
  engine::Vec2 from = PlanePosition(item);
  engine::Vec2 to = PlanePosition(hero->transform()) + offset;
  // From (0,0) to a hero at (5,0) with offset (1,0) the distance is 6, so speed 2 gives 3 seconds.
  // A speed of 0 or less gives duration 0 and avoids the division.
  float duration = speed > 0 ? engine::Vec2::Distance(from, to) / speed : 0;
  engine::Tweens::Move(item, engine::Vec3{to, 0}, duration)->SetEase(engine::Ease::Linear)->OnComplete(std::move(arrived));
  return true;
}

}  // namespace game
