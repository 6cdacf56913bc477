#pragma once
// A bare Box2D copy of one of our worlds, for the benchmarks that set our whole
// frame against stepping the same bodies directly: the same bodies, shapes,
// masses and creation order, with none of our layers, contacts or components.
#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "bench/bench_pin.h"

namespace benchsupport {

struct BareCopy {
  std::unique_ptr<b2World> world;
  std::vector<b2Body*> bodies;  // the copies, in the source's creation order
};

inline BareCopy CopyWorld(b2World& src) {
  BareCopy out;
  out.world = std::make_unique<b2World>(src.GetGravity());
  out.world->SetAllowSleeping(src.GetAllowSleeping());
  std::vector<b2Body*> bodies;
  for (b2Body* b = src.GetBodyList(); b; b = b->GetNext()) bodies.push_back(b);
  // Box2D lists the newest first: copy from the oldest so the order matches
  for (auto it = bodies.rbegin(); it != bodies.rend(); ++it) {
    b2Body* b = *it;
    b2BodyDef d;
    d.type = b->GetType();
    d.position = b->GetPosition();
    d.angle = b->GetAngle();
    d.fixedRotation = b->IsFixedRotation();
    d.linearDamping = b->GetLinearDamping();
    d.angularDamping = b->GetAngularDamping();
    d.gravityScale = b->GetGravityScale();
    b2Body* c = out.world->CreateBody(&d);
    std::vector<b2Fixture*> fx;
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) fx.push_back(f);
    for (auto ft = fx.rbegin(); ft != fx.rend(); ++ft) {
      b2FixtureDef fd;
      fd.shape = (*ft)->GetShape();
      fd.density = (*ft)->GetDensity();
      fd.friction = (*ft)->GetFriction();
      fd.restitution = (*ft)->GetRestitution();
      fd.isSensor = (*ft)->IsSensor();
      c->CreateFixture(&fd);
    }
    b2MassData md;
    b->GetMassData(&md);
    if (d.type == b2_dynamicBody) c->SetMassData(&md);
    out.bodies.push_back(c);
  }
  return out;
}

// A static body of one solid box: a pin bar, which the benchmarks pull away.
inline bool IsPinBar(b2Body* b) {
  b2Fixture* f = b->GetFixtureList();
  return b->GetType() == b2_staticBody && f && !f->GetNext() && f->GetType() == b2Shape::e_polygon && !f->IsSensor();
}

// Steps a bare world as the runtime steps ours (1/60 s frames, 0.02 s fixed
// steps) and moves the pin bars away at the pull time; `beforeStep(time)` runs
// before every step.
template <class BeforeStep>
void RunBareFrames(b2World& world, const std::vector<b2Body*>& pins, int frames, BeforeStep&& beforeStep) {
  constexpr double kFrame = 1.0 / 60.0;
  double time = 0, acc = 0;
  bool pulled = false;
  for (int f = 0; f < frames; ++f) {
    time += kFrame;
    acc += kFrame;
    while (acc + 1e-9 >= 0.02) {
      acc -= 0.02;
      beforeStep(time);
      world.Step(0.02f, 8, 3);
    }
    if (!pulled && time >= kPinPullTime) {
      pulled = true;
      for (b2Body* p : pins) p->SetTransform(p->GetPosition() + b2Vec2(kPinPullShift, 0), p->GetAngle());
    }
  }
}

}  // namespace benchsupport
