/*
 * Keeps one Box2D body in step with a component and gives game code access to it. Enabling hands
 * the component to the physics system; CreateBody then builds the body from the transform and
 * fields, and ApplyParameters later carries over what differs from the values last applied. Mass
 * is worked out lazily: changes only set a dirty flag, and ApplyMass settles it before a force, an
 * impulse or a mass reading. While there is no body, velocities are stored for the next one, but
 * forces are dropped.
 */
#include "engine/physics/rigidbody2d.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/physics/collider2d.h"
#include "engine/physics/finite.h"
#include "engine/physics/physics_system.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"

namespace engine {

// Accepts one constraint or an array of them, each a name or a number from 0 to 7, and ORs their
// bits: ["FreezePositionX", "FreezeRotation"] gives 1 | 4 = 5.
void FieldCodec<RigidbodyConstraints2D>::Read(const Json& v, RigidbodyConstraints2D& out, LoadContext& ctx) {
  static const std::pair<const char*, uint32_t> names[] = {
      {"None", 0},           {"FreezePositionX", 1}, {"FreezePositionY", 2},
      {"FreezePosition", 3}, {"FreezeRotation", 4},  {"FreezeAll", 7}};
  auto one = [&](const Json& item) -> uint32_t {
    if (item.is_string()) {
      for (auto& [n, b] : names)
        if (item.get<std::string>() == n) return b;
      ctx.Fail("unknown constraint '" + item.get<std::string>() +
               "' (one of: None, FreezePositionX, FreezePositionY, FreezePosition, FreezeRotation, FreezeAll)");
    }
    long long x = 0;
    ReadInteger(item, x, 0, 7, ctx);
    return static_cast<uint32_t>(x);
  };
  if (v.is_array()) {
    // Cleared first, so bits already in out don't survive and an empty array means no constraints.
    out.bits = 0;
    for (const Json& item : v) out.bits |= one(item);
  } else {
    out.bits = one(v);
  }
}

namespace {
b2BodyType ToB2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    default: return b2_dynamicBody;
  }
}
}  // namespace

void Rigidbody2D::OnEnable() {
  Runtime* rt = Runtime::Current();
  if (!rt) return;
  PhysicsSystem::Of(*rt).Add(this);
}

void Rigidbody2D::OnDisable() {
  if (system_) system_->Remove(this);
}

// Needs system_ set and no body yet, since body_ is overwritten.
void Rigidbody2D::CreateBody() {
  using namespace physics;
  const Transform& t = transform();
  // Without a parent, local and world values are the same, so the fields are read directly. The
  // synced values stay unbounded; only the copies given to Box2D are limited.
  syncedPosition_ = t.Parent() ? t.Position().xy() : t.localPosition.xy();
  syncedRotation_ = t.Parent() ? t.Rotation() : t.localRotation;
  b2BodyDef d;
  d.type = ToB2(bodyType);
  Vec2 p = Bounded(syncedPosition_, kMaxPosition);
  d.position.Set(p.x, p.y);
  d.angle = Bounded(syncedRotation_, kMaxDegrees) * kDeg2Rad;
  // Box2D copies these velocities whatever the type, and a static body must have none.
  if (bodyType != RigidbodyType2D::Static) {
    Vec2 v = Bounded(initialVelocity_, kMaxSpeed);
    d.linearVelocity.Set(v.x, v.y);
    d.angularVelocity = Bounded(initialAngularVelocity_, kMaxDegrees) * kDeg2Rad;
  }
  d.gravityScale = Bounded(gravityScale, 1e3f);
  d.linearDamping = NonNegative(linearDrag, 1e4f);
  d.angularDamping = NonNegative(angularDrag, 1e4f);
  d.fixedRotation = constraints.Has(RigidbodyConstraints2D::FreezeRotation);
  d.bullet = isBullet;
  d.allowSleep = sleepMode != RigidbodySleepMode2D::NeverSleep;
  d.awake = sleepMode != RigidbodySleepMode2D::StartAsleep;
  d.enabled = simulated;
  // Lets Box2D callbacks and queries find this component, so the body must not outlive it.
  d.userData.pointer = reinterpret_cast<uintptr_t>(this);
  body_ = system_->World().CreateBody(&d);
  // The definition already holds these values, so the next ApplyParameters sees no difference.
  applied_ = Wanted();
  massDirty_ = true;
  outOfWorld_ = false;
  sweep_ = hasMoveTarget_ = hasRotateTarget_ = false;
}

void Rigidbody2D::DestroyBody() {
  if (!body_) return;
  // Must come before DestroyBody, which deletes the contacts that lead to the neighbours; sleeping
  // ones would otherwise stay resting on nothing.
  PhysicsSystem::WakeAround(body_);
  system_->World().DestroyBody(body_);
  body_ = nullptr;
}

// Needs a body. Each setting is compared with its old value, so an unrelated edit doesn't wake the
// body or recompute its mass.
void Rigidbody2D::ApplyParameters(bool force) {
  Applied w = Wanted();
  if (!force && w == applied_) return;
  const Applied old = applied_;
  applied_ = w;
  if (w.bodyType != old.bodyType || w.simulated != old.simulated) system_->KinematicContactsStale();
  if (w.bodyType != old.bodyType) {
    body_->SetType(ToB2(w.bodyType));
    // SetType resets the mass from the fixtures, which carry no density, so it has to be summed
    // again.
    massDirty_ = true;
    PhysicsSystem::WakeAround(body_);
  }
  if (w.simulated != old.simulated) {
    // Disabling deletes the body's contacts, so the neighbours are woken while they can still be
    // found.
    if (!w.simulated) PhysicsSystem::WakeAround(body_);
    // A body outside the world bounds stays disabled even when simulated is turned on.
    body_->SetEnabled(w.simulated && !outOfWorld_);
  }
  if (w.gravityScale != old.gravityScale) {
    body_->SetGravityScale(physics::Bounded(w.gravityScale, 1e3f));
    body_->SetAwake(true);
  }
  if (w.linearDrag != old.linearDrag) body_->SetLinearDamping(physics::NonNegative(w.linearDrag, 1e4f));
  if (w.angularDrag != old.angularDrag) body_->SetAngularDamping(physics::NonNegative(w.angularDrag, 1e4f));
  if (w.constraints != old.constraints) {
    // Only rotation is frozen by Box2D itself. This call also resets the mass data, hence the
    // dirty flag.
    body_->SetFixedRotation(w.constraints.Has(RigidbodyConstraints2D::FreezeRotation));
    massDirty_ = true;
    body_->SetAwake(true);
  }
  if (w.isBullet != old.isBullet) body_->SetBullet(w.isBullet);
  if (w.sleepMode != old.sleepMode) body_->SetSleepingAllowed(w.sleepMode != RigidbodySleepMode2D::NeverSleep);
  if (w.mass != old.mass || w.useAutoMass != old.useAutoMass) massDirty_ = true;
}

void Rigidbody2D::ApplyMass() {
  if (!massDirty_ || !body_) return;
  massDirty_ = false;
  // The flag is already cleared here; a later change to dynamic sets it again through
  // ApplyParameters.
  if (body_->GetType() != b2_dynamicBody) return;
  // Fixtures carry no density (Box2D's own sums assert on far or tiny shapes):
  // the mass is summed here in double precision from the colliders' density.
  double m = 0, cx = 0, cy = 0, inertia = 0;
  for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
    auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
    // Triggers and pick-only colliders add no weight.
    if (!c || c->isTrigger || c->pickOnly) continue;
    float density = physics::NonNegative(c->density, 1e6f);
    if (density <= 0) continue;
    b2MassData md;
    f->GetShape()->ComputeMass(&md, density);
    if (!(md.mass > 0) || !std::isfinite(md.mass) || !std::isfinite(md.I)) continue;
    // Centres are summed weighted by mass, and md.I is about the body's origin, so the inertias
    // can simply be added.
    m += md.mass;
    cx += static_cast<double>(md.mass) * md.center.x;
    cy += static_cast<double>(md.mass) * md.center.y;
    inertia += md.I;
  }
  // A set mass is clamped, or becomes 1 if not finite. Automatic mass with nothing to sum also
  // ends up as 1.
  double total = useAutoMass ? m : (std::isfinite(mass) ? std::clamp(static_cast<double>(mass), 1e-4, 1e9) : 1.0);
  if (!(total > 0)) total = 1;
  // Example: m = 2, centre (1, 0), inertia 2.5 and a set mass of 4 give (2.5 - 2 * 1) * (4 / 2) =
  // 1 about the centre.
  double centreX = m > 0 ? cx / m : 0, centreY = m > 0 ? cy / m : 0;
  // inertia about the centre, scaled to the mass in use
  double iCentre = m > 0 ? (inertia - m * (centreX * centreX + centreY * centreY)) * (total / m) : total * 0.1;
  b2MassData md;
  md.mass = static_cast<float>(total);
  md.center.Set(static_cast<float>(centreX), static_cast<float>(centreY));
  // Box2D subtracts mass * |centre|^2 again in float: keep what remains above its rounding
  float base = md.mass * b2Dot(md.center, md.center);
  float iMin = std::max(base * 1e-5f, md.mass * 1e-8f + 1e-12f);
  // SetMassData expects inertia about the origin, so the offset is added back: in the example 4 *
  // 1 + 1 = 5. The floor keeps the result positive after Box2D's subtraction, which it asserts.
  md.I = base + std::max(static_cast<float>(iCentre), iMin);
  body_->SetMassData(&md);
}

Vec2 Rigidbody2D::Velocity() const {
  if (!body_) return initialVelocity_;
  b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 v) {
  if (!std::isfinite(v.x) || !std::isfinite(v.y)) return;
  v = physics::Bounded(v, physics::kMaxSpeed);
  // Kept for CreateBody, which starts the body with it.
  if (!body_) {
    initialVelocity_ = v;
    return;
  }
  // During a sweep the requested velocity is also remembered separately from the body's own.
  if (sweep_) sweepUserVelocity_ = v;
  body_->SetLinearVelocity(b2Vec2(v.x, v.y));
  if (v.x != 0 || v.y != 0) body_->SetAwake(true);
}

float Rigidbody2D::AngularVelocity() const {
  // Degrees per second outside, radians per second in Box2D.
  return body_ ? body_->GetAngularVelocity() * kRad2Deg : initialAngularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float dps) {
  if (!std::isfinite(dps)) return;
  dps = physics::Bounded(dps, physics::kMaxDegrees);
  if (!body_) {
    initialAngularVelocity_ = dps;
    return;
  }
  body_->SetAngularVelocity(dps * kDeg2Rad);
  if (dps != 0) body_->SetAwake(true);
}

Vec2 Rigidbody2D::Position() const {
  if (!body_) return transform().Position().xy();
  b2Vec2 p = body_->GetPosition();
  return {p.x, p.y};
}

float Rigidbody2D::Rotation() const { return body_ ? body_->GetAngle() * kRad2Deg : transform().Rotation(); }

float Rigidbody2D::Mass() const {
  if (!body_) return useAutoMass ? 0.f : mass;
  // Settles a pending change first, so a reading right after an edit isn't stale.
  if (massDirty_) const_cast<Rigidbody2D*>(this)->ApplyMass();
  return body_->GetMass();
}

void Rigidbody2D::AddForce(Vec2 f, ForceMode2D mode) {
  if (!body_ || !std::isfinite(f.x) || !std::isfinite(f.y)) return;
  // An impulse changes velocity at once by impulse / mass: 10 on a mass of 2 adds 5. A stale mass
  // would give the wrong speed.
  ApplyMass();
  if (mode == ForceMode2D::Force) body_->ApplyForceToCenter(b2Vec2(f.x, f.y), true);
  else body_->ApplyLinearImpulseToCenter(b2Vec2(f.x, f.y), true);
}

void Rigidbody2D::AddForceAtPosition(Vec2 f, Vec2 p, ForceMode2D mode) {
  if (!body_ || !std::isfinite(f.x) || !std::isfinite(f.y)) return;
  // The centre of mass matters here too: a push at world point p turns the body by its offset from
  // that centre.
  ApplyMass();
  if (mode == ForceMode2D::Force) body_->ApplyForce(b2Vec2(f.x, f.y), b2Vec2(p.x, p.y), true);
  else body_->ApplyLinearImpulse(b2Vec2(f.x, f.y), b2Vec2(p.x, p.y), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!body_ || !std::isfinite(torque)) return;
  ApplyMass();
  if (mode == ForceMode2D::Force) body_->ApplyTorque(torque, true);
  else body_->ApplyAngularImpulse(torque, true);
}

// Only records the target, and a later call replaces it; the body doesn't move here. CreateBody
// discards a pending target.
void Rigidbody2D::MovePosition(Vec2 p) {
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
  hasMoveTarget_ = true;
  moveTarget_ = p;
}

void Rigidbody2D::MoveRotation(float degrees) {
  if (!std::isfinite(degrees)) return;
  hasRotateTarget_ = true;
  rotateTarget_ = degrees;
}

bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }

void Rigidbody2D::WakeUp() {
  if (body_) body_->SetAwake(true);
}

void Rigidbody2D::Sleep() {
  // Box2D also zeroes the velocities and pending forces of a body put to sleep.
  if (body_) body_->SetAwake(false);
}

bool Rigidbody2D::IsTouching(const Collider2D* other) const { return system_ && system_->IsTouching(this, other); }

bool Rigidbody2D::IsTouchingLayers(LayerMask mask) const { return system_ && system_->IsTouchingLayers(this, mask); }

PINFOLD_COMPONENT(Rigidbody2D);

}  // namespace engine
