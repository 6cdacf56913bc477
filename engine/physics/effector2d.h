#pragma once
// Effectors act through the colliders of their own object that have
// usedByEffector set. With useColliderMask, those colliders touch only
// objects on layers in colliderMask (a switchable collision mask).
#include "engine/physics/layers.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace engine {

class PhysicsSystem;

class Effector2D : public Component {
 public:
  enum class Kind : uint8_t { Platform, Surface, Point };
  explicit Effector2D(Kind kind) : kind_(kind) {}
  Kind kind() const { return kind_; }

  bool useColliderMask = false;
  LayerMask colliderMask = LayerMask::Everything();

  template <class Self>
  static void Describe(Fields<Self>& f) {
    f.Field("useColliderMask", &Effector2D::useColliderMask);
    f.Field("colliderMask", &Effector2D::colliderMask);
  }

  void OnEnable() override;
  void OnDisable() override;

  // Whether the effector lets its colliders touch an object on `layer`.
  bool Admits(int layer) const { return !useColliderMask || colliderMask.Contains(layer); }

 private:
  friend class PhysicsSystem;
  Kind kind_;
  bool appliedUse_ = false;
  LayerMask appliedMask_;
  PhysicsSystem* system_ = nullptr;
};

// A platform: with useOneWay, things pass through from below and stand on it
// from above (within surfaceArc degrees around its up axis, turned by
// rotationalOffset). Off by default: most uses only switch the mask.
class PlatformEffector2D : public Effector2D {
  PINFOLD_TYPE(PlatformEffector2D)
 public:
  PlatformEffector2D() : Effector2D(Kind::Platform) {}
  bool useOneWay = false;
  float surfaceArc = 180;
  float rotationalOffset = 0;
  template <class Self>
  static void Describe(Fields<Self>& f) {
    Effector2D::Describe(f);
    f.Field("useOneWay", &PlatformEffector2D::useOneWay);
    f.Field("surfaceArc", &PlatformEffector2D::surfaceArc);
    f.Field("rotationalOffset", &PlatformEffector2D::rotationalOffset);
  }
};

// A conveyor: what touches its colliders is carried along the object's right
// axis at `speed` (negative: leftward). Switch it with the component's enabled flag.
class SurfaceEffector2D : public Effector2D {
  PINFOLD_TYPE(SurfaceEffector2D)
 public:
  SurfaceEffector2D() : Effector2D(Kind::Surface) {}
  float speed = 1;
  // With useFriction the colliders' own friction limits the drive; else a firm grip.
  bool useFriction = false;
  bool useBounce = false;
  template <class Self>
  static void Describe(Fields<Self>& f) {
    Effector2D::Describe(f);
    f.Field("speed", &SurfaceEffector2D::speed);
    f.Field("useFriction", &SurfaceEffector2D::useFriction);
    f.Field("useBounce", &SurfaceEffector2D::useBounce);
  }
};

enum class EffectorForceMode2D { Constant, InverseLinear, InverseSquared };
PINFOLD_ENUM_NAMES(EffectorForceMode2D, "Constant", "InverseLinear", "InverseSquared")
enum class EffectorSelection2D { Rigidbody, Collider };
PINFOLD_ENUM_NAMES(EffectorSelection2D, "Rigidbody", "Collider")

// Pushes (positive force) or pulls (negative) every body overlapping its
// trigger colliders, away from the source; drag slows them while inside.
// Distances are scaled by distanceScale; the inverse modes clamp distance at 0.1.
class PointEffector2D : public Effector2D {
  PINFOLD_TYPE(PointEffector2D)
 public:
  PointEffector2D() : Effector2D(Kind::Point) {}
  float forceMagnitude = 0;
  EffectorForceMode2D forceMode = EffectorForceMode2D::Constant;
  float distanceScale = 1;
  float drag = 0;
  float angularDrag = 0;
  EffectorSelection2D forceSource = EffectorSelection2D::Collider;
  EffectorSelection2D forceTarget = EffectorSelection2D::Rigidbody;
  template <class Self>
  static void Describe(Fields<Self>& f) {
    Effector2D::Describe(f);
    f.Field("forceMagnitude", &PointEffector2D::forceMagnitude);
    f.Field("forceMode", &PointEffector2D::forceMode);
    f.Field("distanceScale", &PointEffector2D::distanceScale);
    f.Field("drag", &PointEffector2D::drag);
    f.Field("angularDrag", &PointEffector2D::angularDrag);
    f.Field("forceSource", &PointEffector2D::forceSource);
    f.Field("forceTarget", &PointEffector2D::forceTarget);
  }
};

}  // namespace engine
