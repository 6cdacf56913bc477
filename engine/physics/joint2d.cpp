/*
 * Turns joint components into Box2D joints. Enabling a joint registers it with the physics system,
 * which calls Create at once and again at every step while no Box2D joint exists, so a joint can
 * wait for a body that is not ready. Create finds the two bodies and the world anchors, and the
 * subclass's Make fills in the definition. A joint marked broken is not tried again until it is
 * re-enabled.
 */
#include "engine/physics/joint2d.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/base/log.h"

#include "engine/physics/finite.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"

namespace engine {

void Joint2D::OnEnable() {
  Runtime* rt = Runtime::Current();
  if (!rt) return;
  broken_ = false;
  PhysicsSystem::Of(*rt).Add(this);
}

void Joint2D::OnDisable() {
  if (system_) system_->Remove(this);
}

bool Joint2D::Create() {
  if (joint_ || broken_ || !system_) return joint_ != nullptr;
  Rigidbody2D* own = GetComponent<Rigidbody2D>();
  if (!own || !own->Body()) return false;
  b2Body* other = nullptr;
  // Index 0 means the reference was never set, which ties the joint to the world.
  if (connectedBody.Id().index != 0) {
    Rigidbody2D* c = connectedBody.Get();
    // the connected body is gone for good: the joint stays broken
    if (!c) {
      broken_ = true;
      return false;
    }
    // The other body is alive but not built yet; broken_ stays false so that a later step tries
    // again.
    if (!c->Body()) return false;
    other = c->Body();
  }
  b2Body* ownBody = own->Body();
  if (other == ownBody) {
    Log::Error(Component::Describe() + ": connectedBody is the joint's own body; the joint is not made");
    broken_ = true;
    return false;
  }
  Vec2 a = physics::Bounded(anchor, physics::kMaxPosition), ca = physics::Bounded(connectedAnchor, physics::kMaxPosition);
  b2Vec2 wa = ownBody->GetWorldPoint(b2Vec2(a.x, a.y));
  Vec2 worldAnchor{wa.x, wa.y};
  Vec2 worldConnected = worldAnchor;
  if (!autoConfigureConnectedAnchor) {
    if (other) {
      b2Vec2 wc = other->GetWorldPoint(b2Vec2(ca.x, ca.y));
      worldConnected = {wc.x, wc.y};
    } else {
      // With no other body the connected anchor is read as a world point.
      worldConnected = ca;
    }
  }
  joint_ = Make(*own, other, worldAnchor, worldConnected);
  return joint_ != nullptr;
}

void Joint2D::DestroyJoint() {
  if (joint_ && system_) {
    system_->World().DestroyJoint(joint_);
  }
  joint_ = nullptr;
}

namespace {
b2Body* Ground(PhysicsSystem& s) {
  // one static body at the origin stands for "the world"
  b2World* w = &s.World();
  for (b2Body* b = w->GetBodyList(); b; b = b->GetNext())
    if (b->GetUserData().pointer == 1) return b;
  b2BodyDef d;
  d.type = b2_staticBody;
  d.userData.pointer = 1;
  return w->CreateBody(&d);
}
}  // namespace

b2Joint* RevoluteJoint2D::Make(Rigidbody2D& own, b2Body* other, Vec2 wa, Vec2 wc) {
  b2RevoluteJointDef d;
  d.bodyA = own.Body();
  d.bodyB = other ? other : Ground(*system_);
  d.localAnchorA = d.bodyA->GetLocalPoint(b2Vec2(wa.x, wa.y));
  d.localAnchorB = d.bodyB->GetLocalPoint(b2Vec2(wc.x, wc.y));
  // Limits count from the pose at creation: bodies at 10 and 40 degrees start at joint angle 0.
  d.referenceAngle = d.bodyB->GetAngle() - d.bodyA->GetAngle();
  d.enableLimit = useLimits;
  float lo = physics::Bounded(lowerAngle, 1e5f), hi = physics::Bounded(upperAngle, 1e5f);
  // Swapped limits are put in order: 30 and -10 give -10 to 30.
  d.lowerAngle = std::min(lo, hi) * kDeg2Rad;
  d.upperAngle = std::max(lo, hi) * kDeg2Rad;
  d.enableMotor = useMotor;
  d.motorSpeed = physics::Bounded(motorSpeed, 1e6f) * kDeg2Rad;
  d.maxMotorTorque = physics::NonNegative(maxMotorTorque, 1e12f);
  d.collideConnected = enableCollision;
  // Stored as a Joint2D pointer because the destruction listener casts it back to exactly that
  // type.
  d.userData.pointer = reinterpret_cast<uintptr_t>(static_cast<Joint2D*>(this));
  return system_->World().CreateJoint(&d);
}

b2Joint* DistanceJoint2D::Make(Rigidbody2D& own, b2Body* other, Vec2 wa, Vec2 wc) {
  b2DistanceJointDef d;
  d.bodyA = own.Body();
  d.bodyB = other ? other : Ground(*system_);
  d.localAnchorA = d.bodyA->GetLocalPoint(b2Vec2(wa.x, wa.y));
  d.localAnchorB = d.bodyB->GetLocalPoint(b2Vec2(wc.x, wc.y));
  float len = autoConfigureDistance ? Vec2::Distance(wa, wc) : distance;
  len = std::clamp(std::isfinite(len) ? len : 1.f, b2_linearSlop, physics::kMaxPosition);
  if (autoConfigureDistance) distance = len;
  d.length = len;
  // A rope may shorten down to the slop, a rod may not: at length 3 the rod stays at 3.
  d.minLength = maxDistanceOnly ? b2_linearSlop : len;
  d.maxLength = len;
  d.stiffness = 0;
  d.damping = 0;
  d.collideConnected = enableCollision;
  d.userData.pointer = reinterpret_cast<uintptr_t>(static_cast<Joint2D*>(this));
  return system_->World().CreateJoint(&d);
}

PINFOLD_COMPONENT(RevoluteJoint2D);
PINFOLD_COMPONENT(DistanceJoint2D);

}  // namespace engine
