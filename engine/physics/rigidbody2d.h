#pragma once
// A rigid body on the scene object: dynamic, kinematic or static, switchable
// at run time. Colliders on the object and on its children (without a body of
// their own) move with it. Fields may be written at any time; the physics step
// applies what changed before it runs.
#include <cstdint>

#include "engine/physics/layers.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

class b2Body;

namespace engine {

class Collider2D;
class PhysicsSystem;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
PINFOLD_ENUM_NAMES(RigidbodyType2D, "Dynamic", "Kinematic", "Static")

// Force: a push over one fixed step (force 500 on mass 1 adds 10 units/s);
// Impulse: an instant change of momentum (impulse 10 on mass 1 adds 10 units/s).
enum class ForceMode2D { Force, Impulse };
PINFOLD_ENUM_NAMES(ForceMode2D, "Force", "Impulse")

enum class RigidbodySleepMode2D { NeverSleep, StartAwake, StartAsleep };
PINFOLD_ENUM_NAMES(RigidbodySleepMode2D, "NeverSleep", "StartAwake", "StartAsleep")

// Bits: FreezePositionX 1, FreezePositionY 2, FreezeRotation 4. In scene data a
// number or a list of names: ["FreezePositionX", "FreezeRotation"]; "FreezeAll".
struct RigidbodyConstraints2D {
  static constexpr uint32_t None = 0, FreezePositionX = 1, FreezePositionY = 2, FreezePosition = 3,
                            FreezeRotation = 4, FreezeAll = 7;
  uint32_t bits = None;
  constexpr RigidbodyConstraints2D() = default;
  constexpr RigidbodyConstraints2D(uint32_t b) : bits(b) {}  // NOLINT: a flag set reads like its bits
  constexpr bool Has(uint32_t flag) const { return (bits & flag) == flag; }
  constexpr bool operator==(const RigidbodyConstraints2D&) const = default;
};

template <>
struct FieldCodec<RigidbodyConstraints2D> {
  static void Read(const Json& v, RigidbodyConstraints2D& out, LoadContext& ctx);
};

class Rigidbody2D : public Component {
  PINFOLD_TYPE(Rigidbody2D)
 public:
  // --- scene data
  RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
  // Off: the body and its colliders leave the simulation (no contacts, no queries).
  bool simulated = true;
  float gravityScale = 1;
  // With useAutoMass the mass comes from the colliders' density; else `mass`.
  bool useAutoMass = false;
  float mass = 1;
  float linearDrag = 0;
  float angularDrag = 0.05f;
  RigidbodyConstraints2D constraints;
  // Continuous collision against other dynamic bodies (fast projectiles).
  bool isBullet = false;
  RigidbodySleepMode2D sleepMode = RigidbodySleepMode2D::StartAwake;
  // Kinematic bodies also report contacts with static and kinematic bodies.
  bool useFullKinematicContacts = false;
  // Continuous collision (the time of impact against static and moving
  // bodies) also for the contacts that already touch. A body that comes near
  // a surface is always swept; off, what touches a static or moving body is
  // left to the solver once the world holds PhysicsSystem::kLargeHeap such
  // bodies (a centre pushed across an edge is put back). Many small round
  // bodies heaped on a floor (liquid pieces) turn it off: swept again every
  // step, a large heap costs far more than its pieces.
  bool continuousWhileTouching = true;

  template <class Self>
  static void Describe(Fields<Self>& f) {
    f.Field("bodyType", &Rigidbody2D::bodyType);
    f.Field("simulated", &Rigidbody2D::simulated);
    f.Field("gravityScale", &Rigidbody2D::gravityScale);
    f.Field("useAutoMass", &Rigidbody2D::useAutoMass);
    f.Field("mass", &Rigidbody2D::mass);
    f.Field("linearDrag", &Rigidbody2D::linearDrag);
    f.Field("angularDrag", &Rigidbody2D::angularDrag);
    f.Field("constraints", &Rigidbody2D::constraints);
    f.Field("isBullet", &Rigidbody2D::isBullet);
    f.Field("sleepMode", &Rigidbody2D::sleepMode);
    f.Field("useFullKinematicContacts", &Rigidbody2D::useFullKinematicContacts);
    f.Field("continuousWhileTouching", &Rigidbody2D::continuousWhileTouching);
    f.Field("velocity", &Rigidbody2D::initialVelocity_);
    f.Field("angularVelocity", &Rigidbody2D::initialAngularVelocity_);
  }

  // --- operations
  void OnEnable() override;
  void OnDisable() override;

  Vec2 Velocity() const;
  void SetVelocity(Vec2 v);
  float AngularVelocity() const;  // degrees per second
  void SetAngularVelocity(float degreesPerSecond);
  Vec2 Position() const;
  float Rotation() const;  // degrees
  // The mass the step uses (explicit or from density).
  float Mass() const;
  bool IsKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }

  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
  // Kinematic bodies sweep to the point during the next step, pushing what they meet.
  void MovePosition(Vec2 position);
  void MoveRotation(float degrees);

  bool IsAwake() const;
  void WakeUp();
  void Sleep();
  bool IsTouching(const Collider2D* other) const;
  bool IsTouchingLayers(LayerMask mask = LayerMask::Everything()) const;

  b2Body* Body() const { return body_; }

 private:
  friend class PhysicsSystem;
  friend class Collider2D;
  struct Applied {
    RigidbodyType2D bodyType;
    bool simulated;
    float gravityScale;
    bool useAutoMass;
    float mass;
    float linearDrag;
    float angularDrag;
    RigidbodyConstraints2D constraints;
    bool isBullet;
    RigidbodySleepMode2D sleepMode;
    bool operator==(const Applied&) const = default;
  };
  Applied Wanted() const {
    return {bodyType, simulated, gravityScale, useAutoMass, mass, linearDrag, angularDrag, constraints, isBullet, sleepMode};
  }
  void CreateBody();
  void DestroyBody();
  void ApplyParameters(bool force);
  void ApplyMass();

  Vec2 initialVelocity_;
  float initialAngularVelocity_ = 0;
  b2Body* body_ = nullptr;
  PhysicsSystem* system_ = nullptr;
  Applied applied_{};
  bool massDirty_ = true;
  // the pose last read back into (or pushed from) the transform
  Vec2 syncedPosition_;
  Vec2 stepStart_;  // the centre before the step (swept only on approach, in a large heap)
  float syncedRotation_ = 0;
  // a kinematic move written by code or MovePosition, swept during the next step
  bool sweep_ = false;
  bool hasMoveTarget_ = false;
  Vec2 moveTarget_;
  bool hasRotateTarget_ = false;
  float rotateTarget_ = 0;
  Vec2 sweepUserVelocity_;
  float sweepUserAngular_ = 0;
  Vec2 frozenPosition_;
  bool outOfWorld_ = false;
  // the pose at the last look for kinematic overlaps (full kinematic contacts)
  bool kinematicQueried_ = false;
  Vec2 kinematicPosition_;
  float kinematicAngle_ = 0;
  size_t index_ = 0;  // in the system's body list
};

}  // namespace engine
