#pragma once
// The 2D physics world of a Runtime, on Box2D. Each fixed step (after the
// fixed updates and fixed routines): settings and shape changes applied,
// transforms written by code pushed into the world (kinematic bodies sweep to
// them, others are placed), the Box2D step, transforms read back, touching
// pairs compared with the previous step where Box2D reported a contact that
// began or ended (a pair touches while any of its contacts does, unless a
// one-way platform turned it off), and the contact events of the step
// delivered after it to both objects: exits of colliders that were disabled
// or destroyed since, then enters, stays and exits, each in the order of the
// colliders' creation. Trigger stays come every fixed step.
//
// Scene section "physics" (the last loaded scene that has one wins):
//   {"gravity": [0, -9.81], "allowSleep": true,
//    "ignore": [["Hero", "Enemy"], [3, 5]],          layer pairs that never touch
//    "collisionMatrix": {"Stone": ["Default", 9]},   a layer's whole row: what it touches
//    "worldBounds": {"min": [-50, -50], "max": [50, 50]},
//    "velocityIterations": 8, "positionIterations": 3}
// Layers are numbers or names registered with LayerNames. A body that leaves
// the world bounds stops simulating until code places it back inside.
//
// Sleep: bodies may sleep, but every change that can leave one resting on
// nothing (a body placed by code, a collider disabled, destroyed, reshaped or
// refiltered, a body type change) wakes the bodies that touched it.
#include <box2d/b2_math.h>

#include <array>
#include <cstdint>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <limits>
#include <memory>
#include <vector>

#include "engine/physics/collider2d.h"
#include "engine/physics/contact.h"
#include "engine/physics/effector2d.h"
#include "engine/physics/joint2d.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/runtime.h"

class b2World;
class b2Contact;
class b2Body;
class b2Fixture;

namespace engine {

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  Vec2 point;
  Vec2 normal;
  float distance = 0;
  float fraction = 0;
  explicit operator bool() const { return collider != nullptr; }
};

struct PhysicsSettings {
  Vec2 gravity{0, -9.81f};
  CollisionMatrix matrix;
  bool allowSleep = true;
  bool hasWorldBounds = false;
  Vec2 worldMin, worldMax;
  int velocityIterations = 8;
  int positionIterations = 3;
};

// Checks a "physics" section; throws DataError naming the member at fault.
void ReadPhysicsSection(const Json& j, PhysicsSettings& out, LoadContext& ctx);

class PhysicsSystem : public System {
 public:
  // The most colliders a world simulates, five times the busiest level: a
  // step's cost grows faster than their number (4,000 small bodies in a pile
  // take a second a step). A scene file with more does not load; colliders
  // made beyond it at run time stay out of the physics, logged once.
  static constexpr size_t kMaxColliders = 1024;
  // This world's own limit for colliders made at run time (benchmarks that
  // pour thousands of pieces); scene files keep kMaxColliders.
  void SetMaxColliders(size_t n) { maxColliders_ = n; }
  // From this many bodies with continuousWhileTouching off, their touching
  // contacts stay out of the time of impact (a heap's sweeps then cost more
  // than the rest of its step). Fewer keep every contact swept, as the
  // shipped levels were tuned: over ten times their most liquid pieces.
  static constexpr size_t kLargeHeap = 256;
  size_t MaxColliders() const { return maxColliders_; }

  explicit PhysicsSystem(Runtime& rt);
  ~PhysicsSystem() override;
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  // The runtime's physics, installed on first use.
  static PhysicsSystem& Of(Runtime& rt);
  // Of the current runtime; nullptr when there is none.
  static PhysicsSystem* Current();

  const PhysicsSettings& Settings() const { return settings_; }
  // Replaces the settings (refilters every contact when the matrix changed).
  void SetSettings(const PhysicsSettings& s);
  b2World& World() { return *world_; }
  Runtime& Owner() { return rt_; }

  // --- System
  void FixedStep(double dt) override;
  void OnSceneActivated(SceneId scene, const std::string& name, const Json& sections) override;
  void OnSceneUnloaded(SceneId scene) override;

  // --- queries (against the world as of the last step)
  // Closest hit along the ray within `distance`. Triggers are skipped unless
  // hitTriggers; a ray starting inside a shape does not hit that shape.
  RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = std::numeric_limits<float>::infinity(),
                       LayerMask mask = LayerMask::Everything(), bool hitTriggers = false);
  // Every hit, nearest first.
  std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                                       bool hitTriggers = false);
  // The front collider containing the point (triggers included unless told).
  Collider2D* OverlapPoint(Vec2 point, LayerMask mask = LayerMask::Everything(), bool hitTriggers = true);
  // Every collider containing the point, front first (smallest z), then by creation.
  std::vector<Collider2D*> OverlapPointAll(Vec2 point, LayerMask mask = LayerMask::Everything(),
                                           bool hitTriggers = true);
  std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, LayerMask mask = LayerMask::Everything(),
                                            bool hitTriggers = true);
  // A box of `size` centred at `center`, turned by `angle` degrees.
  std::vector<Collider2D*> OverlapBoxAll(Vec2 center, Vec2 size, float angle, LayerMask mask = LayerMask::Everything(),
                                         bool hitTriggers = true);
  // Picking for pointers: like OverlapPoint, but against the transforms as
  // they are now (objects moved since the last step are found where they are).
  Collider2D* Pick(Vec2 point, LayerMask mask = LayerMask::Everything());
  // Every collider Pick would choose from, front first.
  std::vector<Collider2D*> PickAll(Vec2 point, LayerMask mask = LayerMask::Everything());

  bool IsTouching(const Collider2D* a, const Collider2D* b) const;
  bool IsTouchingLayers(const Collider2D* c, LayerMask mask) const;
  bool IsTouchingLayers(const Rigidbody2D* rb, LayerMask mask) const;
  bool IsTouching(const Rigidbody2D* rb, const Collider2D* other) const;

  size_t TouchingPairCount() const { return touching_.size() - goneOfTouching_; }
  size_t ColliderCount() const { return colliders_.size() - freeColliderSlots_; }

  // --- used by the components
  void Add(Rigidbody2D* rb);
  void Remove(Rigidbody2D* rb);
  void Add(Collider2D* c);
  void Remove(Collider2D* c);
  void Add(Effector2D* e);
  void Remove(Effector2D* e);
  void Add(Joint2D* j);
  void Remove(Joint2D* j);
  // Wakes the body and every body touching it.
  static void WakeAround(b2Body* body);
  // The collider's layer or effector changed: contacts are filtered again.
  void Refilter(Collider2D* c);
  bool ShouldCollide(const Collider2D* a, const Collider2D* b) const;
  // Called from Box2D's pre-solve: one-way platforms and conveyors.
  void PreSolve(b2Contact* contact);
  void JointGone(Joint2D* j);
  // Something that is not dynamic was built, moved or changed: the overlaps of
  // kinematic bodies with full kinematic contacts are looked for again.
  void KinematicContactsStale() { kinematicStale_ = true; }

 private:
  struct Pair {
    uint64_t key;
    Collider2D* a;  // lower id; nullptr once a side was removed (the pair goes at the next step)
    Collider2D* b;
    b2Contact* contact;  // a touching contact of the pair; nullptr for a kinematic overlap
    bool trigger;
    bool leaving = false;  // exits at this step
    bool operator<(const Pair& o) const { return key < o.key; }
  };
  // A contact of the pair that began, ended or was turned on or off since the
  // last step; the colliders are known when it began or was turned.
  struct Change {
    uint64_t key;
    Collider2D* a;
    Collider2D* b;
    // The contact that began, in the step just taken (no code runs between
    // the step and the collection, so it still exists).
    b2Contact* begun = nullptr;
    bool ended = false;  // Box2D ended a contact of the pair
  };
  enum class Phase : uint8_t { Enter, Stay, Exit };
  struct Event {
    Phase phase;
    bool trigger;
    Ref<Collider2D> a, b;
    Collision2D data;  // from a's point of view; b's view is mirrored
  };
  struct Listener;

  void ApplySceneSettings();
  void SyncAttachments();
  void PushBodies(float dt);
  void PushColliders();
  void ApplyEffectorForces(float dt);
  void ApplyFreezesBefore();
  void ReadBack();
  void CollectContacts();
  void UpdateKinematicContacts();
  bool TouchingContact(Collider2D* a, Collider2D* b, b2Contact** contact, bool* trigger) const;
  Pair* FindPair(uint64_t key);
  Change ChangeOf(Collider2D* a, Collider2D* b) const;
  void Dispatch();
  void FillCollision(Event& e, b2Contact* contact);
  void Deliver(Phase phase, bool trigger, Collider2D* self, Collider2D* other, const Collision2D* data);
  void QueueExits(Collider2D* c);
  void RecomputeEffectors();
  void QueryKinematicContacts(std::vector<Pair>& out);
  uint64_t Key(const Collider2D* a, const Collider2D* b) const;

  Runtime& rt_;
  PhysicsSettings settings_;
  std::unique_ptr<b2World> world_;
  std::unique_ptr<Listener> listener_;
  std::vector<Rigidbody2D*> bodies_;      // enabled bodies, registration order (nullptr once gone)
  std::vector<Collider2D*> colliders_;    // enabled colliders (nullptr once gone)
  size_t freeColliderSlots_ = 0;
  size_t maxColliders_ = kMaxColliders;
  bool reportedFull_ = false;  // a collider was refused for the world's limit
  std::vector<Effector2D*> effectors_;
  std::vector<Joint2D*> joints_;
  uint32_t nextColliderId_ = 1;
  bool attachmentsDirty_ = false;
  bool effectorsDirty_ = true;
  bool inStep_ = false;
  // The pairs touching after the last step, by key: kept from step to step,
  // changed only where Box2D reports a contact that began or ended.
  std::vector<Pair> touching_;
  size_t goneOfTouching_ = 0;  // pairs of touching_ whose collider was removed since the last step
  std::vector<Change> changes_;  // since the last step, as Box2D reported them
  // Touching contacts a one-way platform turned off as of the last step.
  std::unordered_set<b2Contact*> turnedOff_;
  // Touching contacts kept out of this step's time of impact (see
  // Rigidbody2D::continuousWhileTouching); on again once the step is over.
  struct Untimed {
    b2Contact* contact;
    b2Body* piece;        // swept only on approach
    b2Fixture* surface;   // of a static or moving body
    int32_t child;        // the surface's edge, in a chain
  };
  std::vector<Untimed> untimed_;
  void GuardUntimed();
  bool heapSweptOnApproach_ = false;  // at least kLargeHeap such bodies, as of this step
  // Overlaps of kinematic bodies with full kinematic contacts, by key; looked
  // for again only when something that is not dynamic moved or changed.
  std::vector<Pair> kinematicNow_, kinematicNext_;
  bool kinematicStale_ = true;
  std::vector<Pair> entered_, merged_;
  std::vector<Pair*> exited_;
  std::vector<Event> events_, removalExits_;
  // Per component type: whether it hears collision [0] and trigger [1] stays
  // (-1 until its first stay shows it), so stays nobody hears are never built.
  std::unordered_map<std::type_index, std::array<int8_t, 2>> stayHearing_;
  int stayGeneration_ = 0;
  bool HearsStays(const SceneObject& o, int kind);
  bool WantsStay(Collider2D* c, int kind);
  void LearnStay(const Component* c, int kind, bool heard);
  // Relative velocities of the contacts that began in this step, at the moment of impact.
  std::unordered_map<b2Contact*, b2Vec2> impacts_;
};

// The physics of the current runtime, as static calls for game code.
struct Physics2D {
  static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = std::numeric_limits<float>::infinity(),
                              LayerMask mask = LayerMask::Everything(), bool hitTriggers = false);
  static Collider2D* OverlapPoint(Vec2 point, LayerMask mask = LayerMask::Everything(), bool hitTriggers = true);
  static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                              LayerMask mask = LayerMask::Everything(), bool hitTriggers = false);
  static std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, LayerMask mask = LayerMask::Everything(),
                                                   bool hitTriggers = true);
  static std::vector<Collider2D*> OverlapBoxAll(Vec2 center, Vec2 size, float angle,
                                                LayerMask mask = LayerMask::Everything(), bool hitTriggers = true);
  static Vec2 Gravity();
  static void SetGravity(Vec2 g);
  static bool GetIgnoreLayerCollision(int a, int b);
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
};

}  // namespace engine
