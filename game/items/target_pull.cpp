#include "game/items/target_pull.h"

#include <algorithm>

#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/runtime.h"
#include "engine/scene/transform.h"

namespace game {

using engine::Vec2;

namespace {
constexpr float kArrived = 0.001f;
// A body resting on a floor or against a wall settles within Box2D's linear slop (0.005) of
// it, so a goal on that surface is only ever reached to about that.
constexpr float kArrivedResting = 0.01f;
}

bool TargetPull::ByBody(const engine::Rigidbody2D* rb) {
  return rb && rb->IsActiveAndEnabled() && rb->simulated && rb->bodyType == engine::RigidbodyType2D::Dynamic;
}

bool TargetPull::Step(engine::Transform& t, engine::Rigidbody2D* rb, Vec2 goal, float speed, float dt) {
  engine::Vec3 p3 = t.Position();
  if (ByBody(rb)) {
    Vec2 delta = goal - rb->Position();
    float dist = delta.Length();
    if (dist < (rb->gravityScale != 0 ? kArrivedResting : kArrived)) {
      rb->SetVelocity({0, 0});
      return true;
    }
    if (p3.z != 0) t.localPosition.z -= p3.z;
    if (dt > 0) {
      float step = std::min(speed * dt, dist);
      // The step adds gravity and then drag to the velocity set here: take both back, or a
      // body under gravity lands g*dt^2 short of the goal on every step and never arrives.
      Vec2 want = delta * (step / dist / dt);
      Vec2 g = engine::Physics2D::Gravity() * rb->gravityScale;
      rb->SetVelocity(want * (1 + dt * std::max(rb->linearDrag, 0.f)) - g * dt);
    }
    return false;
  }
  Vec2 next = engine::MoveTowards(Vec2{p3.x, p3.y}, goal, speed * dt);
  t.SetPosition(engine::Vec3{next, 0});
  return Vec2::Distance(next, goal) < kArrived;
}

void TargetPull::Halt(engine::Rigidbody2D* rb) {
  if (ByBody(rb)) rb->SetVelocity({0, 0});
}

float TargetPull::DeltaTime() {
  engine::Runtime* rt = engine::Runtime::Current();
  return rt ? static_cast<float>(rt->clock.DeltaTime()) : 0.f;
}

}  // namespace game
