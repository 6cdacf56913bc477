#include "game/items/target_pull.h"

#include <algorithm>

#include "engine/physics/rigidbody2d.h"
#include "engine/scene/runtime.h"
#include "engine/scene/transform.h"

namespace game {

using engine::Vec2;

namespace {
constexpr float kArrived = 0.001f;
}

bool TargetPull::ByBody(const engine::Rigidbody2D* rb) {
  return rb && rb->IsActiveAndEnabled() && rb->simulated && rb->bodyType == engine::RigidbodyType2D::Dynamic;
}

bool TargetPull::Step(engine::Transform& t, engine::Rigidbody2D* rb, Vec2 goal, float speed, float dt) {
  engine::Vec3 p3 = t.Position();
  if (ByBody(rb)) {
    Vec2 delta = goal - rb->Position();
    float dist = delta.Length();
    if (dist < kArrived) {
      rb->SetVelocity({0, 0});
      return true;
    }
    if (p3.z != 0) t.localPosition.z -= p3.z;
    if (dt > 0) {
      float step = std::min(speed * dt, dist);
      rb->SetVelocity(delta * (step / dist / dt));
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
