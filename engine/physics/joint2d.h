#pragma once
// Joints between the Rigidbody2D of their object and `connectedBody` (or the
// world when it is unset). Anchors are in each body's local space; with
// autoConfigureConnectedAnchor the connected anchor is where `anchor` is at start.
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/handle.h"

class b2Joint;
class b2Body;

namespace engine {

class PhysicsSystem;
class Rigidbody2D;

class Joint2D : public Component {
 public:
  Ref<Rigidbody2D> connectedBody;
  Vec2 anchor;
  Vec2 connectedAnchor;
  bool autoConfigureConnectedAnchor = true;
  bool enableCollision = false;

  template <class Self>
  static void Describe(Fields<Self>& f) {
    f.Field("connectedBody", &Joint2D::connectedBody);
    f.Field("anchor", &Joint2D::anchor);
    f.Field("connectedAnchor", &Joint2D::connectedAnchor);
    f.Field("autoConfigureConnectedAnchor", &Joint2D::autoConfigureConnectedAnchor);
    f.Field("enableCollision", &Joint2D::enableCollision);
  }

  void OnEnable() override;
  void OnDisable() override;
  b2Joint* Joint() const { return joint_; }

 protected:
  friend class PhysicsSystem;
  // Creates the Box2D joint once both bodies exist; true when it did.
  bool Create();
  void DestroyJoint();
  virtual b2Joint* Make(Rigidbody2D& own, b2Body* other, Vec2 worldAnchor, Vec2 worldConnected) = 0;

  b2Joint* joint_ = nullptr;
  PhysicsSystem* system_ = nullptr;
  bool broken_ = false;
};

// A hinge: both anchors stay together; optional angle limits (degrees) and motor.
class RevoluteJoint2D : public Joint2D {
  PINFOLD_TYPE(RevoluteJoint2D)
 public:
  bool useLimits = false;
  float lowerAngle = 0, upperAngle = 0;
  bool useMotor = false;
  float motorSpeed = 0;  // degrees per second
  float maxMotorTorque = 10000;
  template <class Self>
  static void Describe(Fields<Self>& f) {
    Joint2D::Describe(f);
    f.Field("useLimits", &RevoluteJoint2D::useLimits);
    f.Field("lowerAngle", &RevoluteJoint2D::lowerAngle);
    f.Field("upperAngle", &RevoluteJoint2D::upperAngle);
    f.Field("useMotor", &RevoluteJoint2D::useMotor);
    f.Field("motorSpeed", &RevoluteJoint2D::motorSpeed);
    f.Field("maxMotorTorque", &RevoluteJoint2D::maxMotorTorque);
  }

 protected:
  b2Joint* Make(Rigidbody2D& own, b2Body* other, Vec2 worldAnchor, Vec2 worldConnected) override;
};

// Keeps the anchors at `distance` (measured at start with autoConfigureDistance);
// with maxDistanceOnly it is a rope that only stops them drifting apart.
class DistanceJoint2D : public Joint2D {
  PINFOLD_TYPE(DistanceJoint2D)
 public:
  DistanceJoint2D() { autoConfigureConnectedAnchor = false; }
  float distance = 1;
  bool autoConfigureDistance = true;
  bool maxDistanceOnly = false;
  template <class Self>
  static void Describe(Fields<Self>& f) {
    Joint2D::Describe(f);
    f.Field("distance", &DistanceJoint2D::distance);
    f.Field("autoConfigureDistance", &DistanceJoint2D::autoConfigureDistance);
    f.Field("maxDistanceOnly", &DistanceJoint2D::maxDistanceOnly);
  }

 protected:
  b2Joint* Make(Rigidbody2D& own, b2Body* other, Vec2 worldAnchor, Vec2 worldConnected) override;
};

}  // namespace engine
