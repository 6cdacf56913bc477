#pragma once
// Moving an object toward a point at a set speed. With a simulated dynamic
// body the move drives the body's velocity in the fixed step, so walls and
// floors still stop it; otherwise the transform is written every frame.
#include "engine/base/math.h"

namespace engine {
class Rigidbody2D;
class Transform;
}  // namespace engine

namespace game {

struct TargetPull {
  // Whether the body carries the move (step it in FixedUpdate) or the transform does (in Update).
  static bool ByBody(const engine::Rigidbody2D* rb);
  // One step of at most speed * dt toward the goal, in the plane (the depth becomes 0).
  // True once the object is closer than 0.001 to the goal (0.01 for a body under gravity,
  // which rests on a floor within the physics slop of it).
  static bool Step(engine::Transform& t, engine::Rigidbody2D* rb, engine::Vec2 goal, float speed, float dt);
  // The pull ended: a body it drove keeps no velocity from it.
  static void Halt(engine::Rigidbody2D* rb);
  // The frame or fixed-step time, as the caller runs.
  static float DeltaTime();
};

}  // namespace game
