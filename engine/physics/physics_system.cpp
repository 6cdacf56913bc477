/*
 * Runs a Box2D world for a Runtime: it reads the scene's physics settings, keeps bodies,
 * colliders, joints and effectors in step with their objects, and turns contacts into enter, stay
 * and exit callbacks. FixedStep pushes poses and shapes into Box2D, steps the world, copies poses
 * back, collects contact changes and dispatches events, in that order. During the step Box2D's
 * callbacks note what began, ended or was turned off in changes_; CollectContacts folds that into
 * touching_, sorted by pair key, which the touching queries read. Removing a body or collider
 * leaves a null slot in its list, closed up at the start of the next step.
 */
#include "engine/physics/physics_system.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/base/guard.h"
#include "engine/base/log.h"
#include "engine/physics/finite.h"

namespace engine {

// --- the scene section ---------------------------------------------------------

void ReadPhysicsSection(const Json& j, PhysicsSettings& out, LoadContext& ctx) {
  // ctx.field is the path shown in error messages. It is lengthened for each member, so the
  // caller's value is kept here and put back at the end.
  std::string outer = ctx.field;
  if (!j.is_object()) ctx.Fail("expected an object");
  // With outer "physics" and key "gravity" the path becomes "physics.gravity".
  auto at = [&](const std::string& key) { ctx.field = outer + "." + key; };
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& k = it.key();
    const Json& v = it.value();
    at(k);
    if (k == "gravity") {
      FieldCodec<Vec2>::Read(v, out.gravity, ctx);
    } else if (k == "allowSleep") {
      FieldCodec<bool>::Read(v, out.allowSleep, ctx);
    } else if (k == "velocityIterations" || k == "positionIterations") {
      // Both iteration counts share this branch and the range 1 to 50; the key decides which
      // setting receives the number.
      long long n = 0;
      ReadInteger(v, n, 1, 50, ctx);
      (k == "velocityIterations" ? out.velocityIterations : out.positionIterations) = static_cast<int>(n);
    } else if (k == "ignore") {
      if (!v.is_array()) ctx.Fail("expected a list of layer pairs");
      for (size_t i = 0; i < v.size(); ++i) {
        ctx.field = outer + ".ignore[" + std::to_string(i) + "]";
        if (!v[i].is_array() || v[i].size() != 2) ctx.Fail("expected a pair of layers");
        // Switches off just this pair and leaves the others as they are. Members are applied in
        // the order the JSON object yields them, so where ignore and collisionMatrix name the same
        // pair the later one wins.
        out.matrix.Set(ReadLayer(v[i][0], ctx), ReadLayer(v[i][1], ctx), false);
      }
    } else if (k == "collisionMatrix") {
      if (!v.is_object()) ctx.Fail("expected an object: layer -> the layers it touches");
      for (auto row = v.begin(); row != v.end(); ++row) {
        ctx.field = outer + ".collisionMatrix." + row.key();
        Json key = row.key();
        // JSON keys are strings, so a layer number arrives as text. One or two digits are turned
        // into a number ("9" becomes 9), other keys go to ReadLayer as names; the length limit
        // also keeps std::stoi within range.
        bool numeric = !row.key().empty() && row.key().size() <= 2 &&
                       std::all_of(row.key().begin(), row.key().end(), [](char c) { return c >= '0' && c <= '9'; });
        if (numeric) key = std::stoi(row.key());
        int layer = ReadLayer(key, ctx);
        if (!row.value().is_array()) ctx.Fail("expected a list of layers");
        // A row describes its layer completely: [0, 9] gives the bits 0x201, and the loop below
        // switches the 30 layers not listed off as well as the two listed on. As the matrix is
        // symmetric, a later row for another layer can change a pair set here.
        uint32_t bits = 0;
        for (const Json& l : row.value()) bits |= 1u << ReadLayer(l, ctx);
        for (int other = 0; other < kLayerCount; ++other) out.matrix.Set(layer, other, (bits >> other) & 1u);
      }
    } else if (k == "worldBounds") {
      if (!v.is_object() || !v.contains("min") || !v.contains("max")) ctx.Fail("expected {\"min\": [x, y], \"max\": [x, y]}");
      // Both corners are known to be present here; any further member is refused, so a misspelt
      // one is reported under its own path.
      for (auto b = v.begin(); b != v.end(); ++b)
        if (b.key() != "min" && b.key() != "max") {
          ctx.field = outer + ".worldBounds." + b.key();
          ctx.Fail("unknown member");
        }
      ctx.field = outer + ".worldBounds.min";
      FieldCodec<Vec2>::Read(v["min"], out.worldMin, ctx);
      ctx.field = outer + ".worldBounds.max";
      FieldCodec<Vec2>::Read(v["max"], out.worldMax, ctx);
      // Equal edges are refused as well as reversed ones: a box without area would put nearly
      // every body out of the world.
      if (out.worldMin.x >= out.worldMax.x || out.worldMin.y >= out.worldMax.y) ctx.Fail("min must lie below max");
      out.hasWorldBounds = true;
    } else {
      ctx.Fail("unknown member of the physics section");
    }
  }
  ctx.field = outer;
}

namespace {
// Runs during static initialisation, before any PhysicsSystem exists, and registers the reader and
// the check with the scene loader.
const bool kSectionRegistered = [] {
  RegisterSceneSection("physics", [](const Json& v, LoadContext& ctx) {
    // The result is thrown away: this pass is for the errors it finds. ApplySceneSettings reads
    // the section again for the values in force.
    PhysicsSettings s;
    ReadPhysicsSection(v, s, ctx);
  });
  // Counts colliders of every kind through their base class, enabled or not, so a scene is refused
  // before its colliders could run into the limit one by one in Add.
  RegisterSceneCheck([](const std::vector<SceneObject*>& objects, const Json&, LoadContext& ctx) {
    size_t colliders = 0;
    for (SceneObject* o : objects)
      for (auto& c : o->Components())
        if (dynamic_cast<const Collider2D*>(c.get())) ++colliders;
    if (colliders > PhysicsSystem::kMaxColliders)
      ctx.Fail("the scene has " + std::to_string(colliders) + " colliders; a scene may have at most " +
               std::to_string(PhysicsSystem::kMaxColliders));
  });
  return true;
}();

// Relies on the fixture's user data being a Collider2D pointer or null; the cast itself checks
// nothing.
inline Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }
inline Vec2 V(b2Vec2 v) { return {v.x, v.y}; }

// New component families of the physics belong in this test, or their mere presence would count as
// a listener and cause events to be built for nobody.
bool IsPhysicsComponent(const Component* c) {
  return dynamic_cast<const Collider2D*>(c) || dynamic_cast<const Rigidbody2D*>(c) ||
         dynamic_cast<const Effector2D*>(c) || dynamic_cast<const Joint2D*>(c);
}

// A cheap upper bound: any component outside the physics counts, whether or not it handles a
// callback. An object with just a collider and a rigidbody has no listeners.
bool HasListeners(const SceneObject& o) {
  for (auto& c : o.Components())
    if (!IsPhysicsComponent(c.get())) return true;
  return false;
}

// The pose of an object as the physics sees it (roots without a matrix walk).
inline Vec2 PoseOf(const Transform& t, float* degrees) {
  // Without a parent the local pose is the world pose, so the matrices need not be touched. z is
  // left out in both branches.
  if (!t.Parent()) {
    *degrees = t.localRotation;
    return {t.localPosition.x, t.localPosition.y};
  }
  *degrees = t.Rotation();
  return t.Position().xy();
}

// Keeps an exception from one handler from ending the whole dispatch: it is reported under the
// component's description and the callback's name, and the caller goes on with the next component.
template <class F>
void CallGuarded(Component* c, const char* what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    ReportException(c->Describe() + "." + what, &e);
  } catch (...) {
    ReportException(c->Describe() + "." + what, nullptr);
  }
}
}  // namespace

// --- Box2D callbacks -----------------------------------------------------------

struct PhysicsSystem::Listener : b2ContactFilter, b2ContactListener, b2DestructionListener {
  explicit Listener(PhysicsSystem& s) : sys(s) {}
  PhysicsSystem& sys;
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    Collider2D* ca = ColliderOf(a);
    Collider2D* cb = ColliderOf(b);
    // A fixture without a collider is not subject to layers or effectors, so it collides.
    if (!ca || !cb) return true;
    return sys.ShouldCollide(ca, cb);
  }
  void PreSolve(b2Contact* contact, const b2Manifold*) override { sys.PreSolve(contact); }
  // Solved contacts of bodies swept only on approach, against a static or
  // moving body, are kept out of the time of impact that follows in the same
  // step, then turned on again (GuardUntimed).
  void PostSolve(b2Contact* contact, const b2ContactImpulse*) override {
    // The flag is set by PushBodies when enough bodies are swept on approach only; below that
    // number contacts keep their normal time of impact handling.
    if (!sys.heapSweptOnApproach_) return;
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    // The record is the same whichever side the piece is on: contact, moving body, surface fixture
    // and the child index of the surface, which GuardUntimed needs for its ray cast.
    if (SweptOnApproach(fa) && Surface(fb))
      sys.untimed_.push_back({contact, fa->GetBody(), fb, contact->GetChildIndexB()});
    else if (SweptOnApproach(fb) && Surface(fa))
      sys.untimed_.push_back({contact, fb->GetBody(), fa, contact->GetChildIndexA()});
    else
      return;
    // Box2D skips disabled contacts in its time of impact pass. The solver has already used this
    // one, so its push in this step is not lost.
    contact->SetEnabled(false);
  }
  // True for a body that does not ask for continuous handling while touching and is not a bullet
  // at this moment.
  static bool SweptOnApproach(b2Fixture* f) {
    Collider2D* c = ColliderOf(f);
    return c && c->attached_ && !c->attached_->continuousWhileTouching && !f->GetBody()->IsBullet();
  }
  // Static and kinematic bodies count as surfaces; contacts between two dynamic bodies are left
  // alone.
  static bool Surface(b2Fixture* f) { return f->GetBody()->GetType() != b2_dynamicBody; }
  // the velocities at the moment of impact, before the solver stops them
  void BeginContact(b2Contact* contact) override {
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (a && b && a != b) {
      // Recorded for sensors too, hence before the sensor test below.
      sys.changes_.push_back(sys.ChangeOf(a, b));
      // The contact pointer is kept just for contacts that begin inside the step, since
      // CollectContacts reads it right after that step. For others it has to search.
      if (sys.inStep_) sys.changes_.back().begun = contact;
    }
    // Sensors are not solved and their events carry no collision data, so no impact velocity is
    // needed.
    if (contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()) return;
    b2Vec2 va = contact->GetFixtureA()->GetBody()->GetLinearVelocity();
    b2Vec2 vb = contact->GetFixtureB()->GetBody()->GetLinearVelocity();
    // Stored as B minus A in the contact's own order; FillCollision turns the sign when the pair's
    // first collider is B.
    sys.impacts_[contact] = vb - va;
  }
  // also outside the step, as fixtures and bodies go
  void EndContact(b2Contact* contact) override {
    // The change carries the key but no collider pointers, as the colliders may be on their way
    // out. CollectContacts takes them from the pair in touching_.
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (a && b && a != b) sys.changes_.push_back({sys.ChangeOf(a, b).key, nullptr, nullptr, nullptr, true});
    // Box2D can hand the same address to a new contact, which would then wrongly count as turned
    // off.
    if (!sys.turnedOff_.empty()) sys.turnedOff_.erase(contact);
  }
  // Called when Box2D destroys a joint along with one of its bodies; the component must drop its
  // pointer.
  void SayGoodbye(b2Joint* joint) override {
    if (auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer)) sys.JointGone(j);
  }
  void SayGoodbye(b2Fixture*) override {}
};

// --- life ----------------------------------------------------------------------

PhysicsSystem::PhysicsSystem(Runtime& rt) : rt_(rt), listener_(std::make_unique<Listener>(*this)) {
  (void)kSectionRegistered;
  // Starts with the default settings; ApplySceneSettings below replaces them with those of the
  // loaded scenes.
  world_ = std::make_unique<b2World>(b2Vec2(settings_.gravity.x, settings_.gravity.y));
  world_->SetContactFilter(listener_.get());
  world_->SetContactListener(listener_.get());
  world_->SetDestructionListener(listener_.get());
  world_->SetAllowSleeping(settings_.allowSleep);
  ApplySceneSettings();
}

PhysicsSystem::~PhysicsSystem() {
  // components that outlive the world must not touch it
  for (Rigidbody2D* rb : bodies_)
    if (rb) {
      // Body pointers die with the world, and a null body_ or system_ tells the component that
      // there is no physics behind it any more.
      rb->body_ = nullptr;
      rb->system_ = nullptr;
    }
  for (Collider2D* c : colliders_)
    if (c) {
      c->body_ = nullptr;
      // The fixtures are freed by the world, so the list is emptied without destroying them one by
      // one.
      c->fixtures_.clear();
      c->system_ = nullptr;
      c->registered_ = false;
    }
  for (Joint2D* j : joints_)
    if (j) {
      j->joint_ = nullptr;
      j->system_ = nullptr;
    }
  for (Effector2D* e : effectors_)
    if (e) e->system_ = nullptr;
  // No goodbye may reach a component that has just been let go.
  world_->SetDestructionListener(nullptr);
}

// Creates the system on first use, so callers need not care whether the runtime has one yet.
PhysicsSystem& PhysicsSystem::Of(Runtime& rt) {
  if (auto* s = rt.GetSystem<PhysicsSystem>()) return *s;
  return *rt.AddSystem(std::make_unique<PhysicsSystem>(rt));
}

// Null when no runtime is current; the Physics2D functions then answer with empty results.
PhysicsSystem* PhysicsSystem::Current() {
  Runtime* rt = Runtime::Current();
  return rt ? &Of(*rt) : nullptr;
}

void PhysicsSystem::SetSettings(const PhysicsSettings& s) {
  // Compared before settings_ is overwritten. Refiltering visits every collider, so it is done
  // just when the matrix really differs.
  bool refilter = !(s.matrix == settings_.matrix);
  settings_ = s;
  // Overlaps of kinematic bodies also depend on the matrix and must be looked up again.
  kinematicStale_ = true;
  // The world gets the bounded vector, while settings_ keeps the value as given, which
  // Physics2D::Gravity returns.
  Vec2 g = physics::Bounded(s.gravity, 1e4f);
  world_->SetGravity(b2Vec2(g.x, g.y));
  world_->SetAllowSleeping(s.allowSleep);
  // A sleeping body would not notice new gravity and would stay hanging where it is.
  for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
    if (b->GetType() != b2_staticBody) b->SetAwake(true);
  if (refilter)
    for (Collider2D* c : colliders_)
      if (c) Refilter(c);
}

// The last loaded scene with a physics section decides; sections are not merged. Without one the
// defaults apply. Either way the settings are replaced as a whole, including changes made in code
// through Physics2D.
void PhysicsSystem::ApplySceneSettings() {
  const Json* section = nullptr;
  for (const SceneInfo& s : rt_.LoadedScenes())
    if (s.sections.is_object() && s.sections.contains("physics")) section = &s.sections["physics"];
  PhysicsSettings s;
  if (section) {
    LoadContext ctx;
    ctx.field = "physics";
    try {
      ReadPhysicsSection(*section, s, ctx);
    } catch (const DataError& e) {
      Log::Error(e.what());
      // Reading may have failed halfway, so the partly filled settings are dropped for the
      // defaults.
      s = PhysicsSettings{};
    }
  }
  SetSettings(s);
}

// A scene without a physics section leaves the current settings alone, including those changed in
// code.
void PhysicsSystem::OnSceneActivated(SceneId, const std::string&, const Json& sections) {
  if (sections.is_object() && sections.contains("physics")) ApplySceneSettings();
}

// The scene that left may have supplied the settings, so they are worked out again from those that
// remain.
void PhysicsSystem::OnSceneUnloaded(SceneId) { ApplySceneSettings(); }

// --- registration --------------------------------------------------------------

void PhysicsSystem::Add(Rigidbody2D* rb) {
  // A body that already exists means the component is registered; a second call does nothing.
  if (rb->body_) return;
  rb->system_ = this;
  // The body must exist before the colliders below are built, as their fixtures go onto it.
  rb->CreateBody();
  rb->index_ = bodies_.size();
  bodies_.push_back(rb);
  // colliders of the object join the body now; those of children at the next step
  for (auto& comp : rb->gameObject().Components())
    if (auto* c = dynamic_cast<Collider2D*>(comp.get()); c && c->registered_) c->Build();
  // Colliders on child objects may now belong to this body. Searching for them waits for
  // SyncAttachments, so adding many bodies costs one pass.
  attachmentsDirty_ = true;
}

void PhysicsSystem::Remove(Rigidbody2D* rb) {
  if (!rb->body_) return;
  // Remembers which colliders lose their body, so that they can be rebuilt once it is gone.
  std::vector<Collider2D*> moved;
  for (Collider2D* c : colliders_)
    if (c && c->attached_ == rb) {
      c->DestroyFixtures();
      moved.push_back(c);
    }
  // Box2D destroys a body's joints together with it, so they are let go first. The components stay
  // in joints_, and FixedStep tries Create again as long as they have no joint.
  for (Joint2D* j : joints_)
    if (j && j->joint_ && (j->joint_->GetBodyA() == rb->body_ || j->joint_->GetBodyB() == rb->body_)) j->DestroyJoint();
  rb->DestroyBody();
  // The slot is set to null instead of erased, so the index_ of the other bodies stays right and a
  // loop over the list does not shift. FixedStep closes the gap.
  if (rb->index_ < bodies_.size() && bodies_[rb->index_] == rb) bodies_[rb->index_] = nullptr;
  // colliders left behind stand alone (or join a body further up)
  for (Collider2D* c : moved)
    if (c->IsActiveAndEnabled() && !c->gameObject().IsDestroying()) c->Build();
}

void PhysicsSystem::Add(Collider2D* c) {
  if (c->registered_) return;
  // Past the limit the collider stays unregistered, and so without fixtures. The error is logged
  // for the first one refused, not for each.
  if (ColliderCount() >= maxColliders_) {
    if (!reportedFull_)
      Log::Error("physics: '" + c->gameObject().Path() + "' and any collider after it stay out of the physics: a world holds at most " +
                 std::to_string(maxColliders_) + " colliders");
    reportedFull_ = true;
    return;
  }
  c->system_ = this;
  // The id survives disabling and enabling again. It is never 0 for a registered collider, as 0
  // means no id here; pair keys and the order of a pair depend on it.
  if (!c->id_) c->id_ = nextColliderId_++;
  c->registered_ = true;
  c->index_ = colliders_.size();
  colliders_.push_back(c);
  c->Build();
}

void PhysicsSystem::Remove(Collider2D* c) {
  if (!c->registered_) return;
  // Exits are queued while the pairs still name this collider. The end changes that destroying the
  // fixtures causes then find no live pair and are ignored, so no exit is sent twice.
  QueueExits(c);
  c->DestroyFixtures();
  c->registered_ = false;
  // Leaves a hole for the next step to close; the counter tells FixedStep that there is one.
  if (c->index_ < colliders_.size() && colliders_[c->index_] == c) {
    colliders_[c->index_] = nullptr;
    ++freeColliderSlots_;
  }
}

void PhysicsSystem::Add(Effector2D* e) {
  e->system_ = this;
  // Records the mask now in force, so that FixedStep refilters on later changes alone.
  e->appliedUse_ = e->useColliderMask;
  e->appliedMask_ = e->colliderMask;
  // Enabling an effector that is already listed must not list it twice.
  if (std::find(effectors_.begin(), effectors_.end(), e) == effectors_.end()) effectors_.push_back(e);
  for (auto& comp : e->gameObject().Components())
    if (auto* c = dynamic_cast<Collider2D*>(comp.get()); c && c->registered_ && c->usedByEffector) c->Build();
}

void PhysicsSystem::Remove(Effector2D* e) {
  // Erased at once, unlike bodies and colliders: effectors carry no index into this list.
  std::erase(effectors_, e);
  for (Collider2D* c : colliders_)
    if (c && c->effector_ == e) {
      c->effector_ = nullptr;
      // another enabled effector on the object takes over, or none
      for (auto& comp : c->gameObject().Components())
        if (auto* other = dynamic_cast<Effector2D*>(comp.get()); other && other != e && other->IsActiveAndEnabled()) {
          c->effector_ = other;
          break;
        }
      // What the old mask kept apart may touch now, or the other way round.
      Refilter(c);
    }
}

void PhysicsSystem::Add(Joint2D* j) {
  j->system_ = this;
  if (std::find(joints_.begin(), joints_.end(), j) == joints_.end()) joints_.push_back(j);
  // This can fail while one of the bodies does not exist yet; the step repeats it as long as
  // joint_ is null.
  j->Create();
}

void PhysicsSystem::Remove(Joint2D* j) {
  j->DestroyJoint();
  std::erase(joints_, j);
}

// Just forgets the pointer: Box2D is freeing the joint itself, so destroying it here would free it
// twice.
void PhysicsSystem::JointGone(Joint2D* j) { j->joint_ = nullptr; }

// Wakes a body and its direct neighbours through contacts and joints. Box2D does not wake them
// when a body is moved by SetTransform, and a sleeping piece would stay in the air above a floor
// that left.
void PhysicsSystem::WakeAround(b2Body* body) {
  if (!body) return;
  if (body->GetType() != b2_staticBody) body->SetAwake(true);
  for (b2ContactEdge* e = body->GetContactList(); e; e = e->next)
    if (e->other->GetType() != b2_staticBody) e->other->SetAwake(true);
  for (b2JointEdge* e = body->GetJointList(); e; e = e->next)
    if (e->other->GetType() != b2_staticBody) e->other->SetAwake(true);
}

void PhysicsSystem::Refilter(Collider2D* c) {
  kinematicStale_ = true;
  // ShouldCollide reads layer_, so the new layer has to be in place before the fixtures ask to be
  // filtered again.
  c->layer_ = c->gameObject().layer;
  for (b2Fixture* f : c->fixtures_) f->Refilter();
  WakeAround(c->body_);
}

// Both sides must agree: neither is pickOnly, the matrix allows the two layers, and each side's
// effector admits the layer of the other. It uses the layer last applied, not the object's live
// one, so answers stay consistent until Refilter runs.
bool PhysicsSystem::ShouldCollide(const Collider2D* a, const Collider2D* b) const {
  if (a->pickOnly || b->pickOnly) return false;
  if (!settings_.matrix.Collides(a->layer_, b->layer_)) return false;
  if (a->effector_ && !a->effector_->Admits(b->layer_)) return false;
  if (b->effector_ && !b->effector_->Admits(a->layer_)) return false;
  return true;
}

void PhysicsSystem::QueueExits(Collider2D* c) {
  for (Pair& p : touching_) {
    // Pairs already emptied by an earlier removal are passed over, so their exit is not queued
    // again.
    if (!p.a || (p.a != c && p.b != c)) continue;
    // The event holds Refs instead of pointers, because the collider may be destroyed before
    // Dispatch delivers it.
    removalExits_.push_back(Event{Phase::Exit, p.trigger, Ref<Collider2D>(p.a), Ref<Collider2D>(p.b), {}});
    // gone from the queries at once, from the list at the next step
    p.a = p.b = nullptr;
    // Makes CollectContacts rebuild the list even if nothing else changed. Until then the emptied
    // pair keeps its key, which keeps the list sorted for binary searches.
    ++goneOfTouching_;
  }
}

// The first id fills the upper 32 bits: ids 3 and 7 give 3 * 2^32 + 7 = 12884901895. Callers must
// pass the smaller id first, or the same pair would have two keys.
uint64_t PhysicsSystem::Key(const Collider2D* a, const Collider2D* b) const {
  return (static_cast<uint64_t>(a->id_) << 32) | b->id_;
}

PhysicsSystem::Change PhysicsSystem::ChangeOf(Collider2D* a, Collider2D* b) const {
  // Puts the smaller id first, so both orders in which Box2D may name a pair lead to one key.
  if (a->id_ > b->id_) std::swap(a, b);
  return {Key(a, b), a, b};
}

// --- the step ------------------------------------------------------------------

void PhysicsSystem::FixedStep(double dtD) {
  const float dt = static_cast<float>(dtD);
  // Closes the holes left by removals. The indexes must be numbered anew, as Remove finds a
  // collider's slot through index_.
  if (freeColliderSlots_ > 0) {
    std::erase(colliders_, nullptr);
    for (size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->index_ = i;
    freeColliderSlots_ = 0;
  }
  if (std::find(bodies_.begin(), bodies_.end(), nullptr) != bodies_.end()) {
    std::erase(bodies_, nullptr);
    for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->index_ = i;
  }
  // Colliders must sit on the right body before poses and shapes are pushed.
  if (attachmentsDirty_) SyncAttachments();
  // Joints whose bodies were missing, or that went away with a body, get another try each step.
  for (Joint2D* j : joints_)
    if (!j->joint_) j->Create();
  // Notices masks changed in code by comparing them with the values last applied; just the
  // colliders of a changed effector are refiltered.
  for (Effector2D* e : effectors_) {
    if (e->useColliderMask == e->appliedUse_ && e->colliderMask == e->appliedMask_) continue;
    e->appliedUse_ = e->useColliderMask;
    e->appliedMask_ = e->colliderMask;
    for (Collider2D* c : colliders_)
      if (c && c->effector_ == e) Refilter(c);
  }
  PushBodies(dt);
  PushColliders();
  // after shape changes, which reset Box2D's mass
  for (Rigidbody2D* rb : bodies_)
    if (rb) rb->ApplyMass();
  // After PushBodies, so a move made by code shifts the frozen spot instead of being undone by the
  // freeze.
  ApplyFreezesBefore();
  ApplyEffectorForces(dt);
  inStep_ = true;
  // Cleared before the step, not after it, because CollectContacts still reads the impact
  // velocities.
  impacts_.clear();
  // The centres before the step are the start points of the rays in GuardUntimed; they are needed
  // just when contacts may be kept out of the time of impact.
  if (heapSweptOnApproach_)
    for (Rigidbody2D* rb : bodies_)
      if (rb && rb->body_ && !rb->continuousWhileTouching) rb->stepStart_ = V(rb->body_->GetWorldCenter());
  world_->Step(dt, settings_.velocityIterations, settings_.positionIterations);
  // Comes before ReadBack, so that the objects get the corrected poses.
  GuardUntimed();
  inStep_ = false;
  ReadBack();
  CollectContacts();
  // Last, as handlers may move, add or destroy anything, and by now poses and touching_ are up to
  // date.
  Dispatch();
}

// The contacts kept out of the step's time of impact are turned on again. An
// edge or a chain has no inside to push a piece back out of: a piece whose
// centre crossed one in this step (pushed by the heap) is put back on the
// side it came from, its speed into the surface taken away.
void PhysicsSystem::GuardUntimed() {
  for (const Untimed& u : untimed_) {
    u.contact->SetEnabled(true);
    b2Shape::Type type = u.surface->GetType();
    if (type != b2Shape::e_edge && type != b2Shape::e_chain) continue;
    auto* rb = reinterpret_cast<Rigidbody2D*>(u.piece->GetUserData().pointer);
    // The ray is the path of the piece's centre during this step. Start (0, 1) and end (0, -1)
    // across an edge on y = 0 give the fraction 0.5.
    b2RayCastInput in{b2Vec2(rb->stepStart_.x, rb->stepStart_.y), u.piece->GetWorldCenter(), 1};
    b2RayCastOutput out;
    // Without movement there is no ray to cast, and without a hit the centre stayed on its side.
    if (in.p1 == in.p2 || !u.surface->GetShape()->RayCast(&out, in, u.surface->GetBody()->GetTransform(), u.child))
      continue;
    // The normal points to the side the ray came from. Two slops of distance keep the centre off
    // the line: in the example above, with Box2D's slop of 0.005, it lands at (0, 0.01).
    b2Vec2 hit = in.p1 + out.fraction * (in.p2 - in.p1) + 2 * b2_linearSlop * out.normal;
    // SetTransform takes the body's origin, not its centre of mass, so the offset between the two
    // is subtracted.
    u.piece->SetTransform(hit - (u.piece->GetWorldCenter() - u.piece->GetPosition()), u.piece->GetAngle());
    b2Vec2 v = u.piece->GetLinearVelocity();
    float into = b2Dot(v, out.normal);
    // Removes just the part going into the surface: with normal (0, 1) a velocity of (1, -4)
    // becomes (1, 0), so the piece keeps sliding. One already moving away is not changed.
    if (into < 0) u.piece->SetLinearVelocity(v - into * out.normal);
  }
  untimed_.clear();
}

void PhysicsSystem::SyncAttachments() {
  // Cleared before the loop, so that a request raised while colliders are rebuilt is kept for the
  // next step.
  attachmentsDirty_ = false;
  for (size_t i = 0; i < colliders_.size(); ++i) {
    Collider2D* c = colliders_[i];
    // Only colliders whose nearest body has changed are rebuilt; the others keep their fixtures
    // and contacts.
    if (c && c->FindBody() != c->attached_) c->Build();
  }
}

void PhysicsSystem::PushBodies(float dt) {
  size_t sweptOnApproach = 0;
  for (Rigidbody2D* rb : bodies_) {
    if (!rb || !rb->body_) continue;
    rb->ApplyParameters(false);
    if (!rb->continuousWhileTouching) ++sweptOnApproach;
    b2Body* body = rb->body_;
    float rot;
    Vec2 pos = PoseOf(rb->transform(), &rot);
    // ReadBack stored exactly the pose it wrote to the transform, so any difference comes from
    // code that moved the object since.
    bool moved = pos != rb->syncedPosition_ || rot != rb->syncedRotation_;
    if (!moved && !rb->hasMoveTarget_ && !rb->hasRotateTarget_) continue;
    // A pose written to the transform wins over move and rotate targets. If just one target is
    // set, the other part keeps the current pose.
    Vec2 target = moved || !rb->hasMoveTarget_ ? pos : rb->moveTarget_;
    float targetRot = moved || !rb->hasRotateTarget_ ? rot : rb->rotateTarget_;
    // Targets count for one step, even if they turn out unusable below.
    rb->hasMoveTarget_ = rb->hasRotateTarget_ = false;
    // A pose with NaN or infinity is ignored and the body stays where it was, since Box2D asserts
    // on such numbers.
    if (!std::isfinite(target.x) || !std::isfinite(target.y) || !std::isfinite(targetRot)) continue;
    target = physics::Bounded(target, physics::kMaxPosition);
    targetRot = physics::Bounded(targetRot, physics::kMaxDegrees);
    // Being placed by code brings a body back that had left the world bounds, provided it is
    // simulated.
    if (rb->outOfWorld_) {
      rb->outOfWorld_ = false;
      body->SetEnabled(rb->simulated);
      kinematicStale_ = true;
    }
    b2Vec2 cur = body->GetPosition();
    Vec2 d{target.x - cur.x, target.y - cur.y};
    // kinematic bodies sweep to where code put them, pushing what is in the way
    if (body->GetType() == b2_kinematicBody && d.Length() < 2.0f) {
      // Saves the velocity set by code before the sweep replaces it. If a sweep is still open, the
      // body's velocity is the sweep's own and must not be taken for it.
      if (!rb->sweep_) {
        rb->sweepUserVelocity_ = V(body->GetLinearVelocity());
        rb->sweepUserAngular_ = body->GetAngularVelocity();
      }
      rb->sweep_ = true;
      // ReadBack puts the body exactly here after the step, which removes the rounding of the
      // velocity.
      rb->moveTarget_ = target;
      rb->rotateTarget_ = targetRot;
      // The speed that covers the distance in one step: 0.1 units with dt 0.02 gives 5 units per
      // second. Moving by velocity lets Box2D push what is in the way, which a jump would not;
      // moves of 2 units or more are treated as jumps.
      body->SetLinearVelocity(b2Vec2(d.x / dt, d.y / dt));
      body->SetAngularVelocity((targetRot * kDeg2Rad - body->GetAngle()) / dt);
      // what rests on a moving pin moves (or falls) with it
      WakeAround(body);
    } else {
      body->SetTransform(b2Vec2(target.x, target.y), targetRot * kDeg2Rad);
      if (body->GetType() == b2_staticBody) kinematicStale_ = true;
      WakeAround(body);
      // Noted here because ReadBack skips static bodies; otherwise the same pose would look like a
      // new move in every step.
      rb->syncedPosition_ = target;
      rb->syncedRotation_ = targetRot;
    }
  }
  heapSweptOnApproach_ = sweptOnApproach >= kLargeHeap;
}

void PhysicsSystem::PushColliders() {
  for (size_t i = 0; i < colliders_.size(); ++i) {
    Collider2D* c = colliders_[i];
    if (!c) continue;
    if (c->ownsBody_ && c->body_) {
      float rot;
      Vec2 pos = PoseOf(c->transform(), &rot);
      // The stored pose is the one last pushed, so a resting collider costs one comparison. A pose
      // that is not finite is ignored and the body keeps its old place.
      if ((pos != c->staticPosition_ || rot != c->staticRotation_) && std::isfinite(pos.x) && std::isfinite(pos.y) &&
          std::isfinite(rot)) {
        c->staticPosition_ = pos;
        c->staticRotation_ = rot;
        kinematicStale_ = true;
        WakeAround(c->body_);
        Vec2 p = physics::Bounded(pos, physics::kMaxPosition);
        c->body_->SetTransform(b2Vec2(p.x, p.y), physics::Bounded(rot, physics::kMaxDegrees) * kDeg2Rad);
        WakeAround(c->body_);
      }
    }
    // The signature catches changes made in code without setters: if it differs, the fixtures are
    // built anew. A different layer alone keeps the shapes and needs no more than a new filter.
    Collider2D::Sig sig;
    c->FullSignature(sig);
    if (!(sig == c->signature_)) c->Build();
    else if (c->gameObject().layer != c->layer_) Refilter(c);
  }
}

void PhysicsSystem::ApplyFreezesBefore() {
  for (Rigidbody2D* rb : bodies_) {
    // FreezePosition holds both axis bits, so this lets through bodies with either axis frozen.
    if (!rb || !rb->body_ || !(rb->constraints.bits & RigidbodyConstraints2D::FreezePosition)) continue;
    b2Body* b = rb->body_;
    if (b->GetType() != b2_dynamicBody) continue;
    // The solver should not start with speed along a frozen axis; ReadBack undoes what the step
    // itself adds.
    b2Vec2 v = b->GetLinearVelocity();
    if (rb->constraints.Has(RigidbodyConstraints2D::FreezePositionX)) v.x = 0;
    if (rb->constraints.Has(RigidbodyConstraints2D::FreezePositionY)) v.y = 0;
    b->SetLinearVelocity(v);
    // The position to which ReadBack returns the frozen axes.
    rb->frozenPosition_ = V(b->GetPosition());
  }
}

void PhysicsSystem::ApplyEffectorForces(float dt) {
  if (effectors_.empty()) return;
  // Works on the pairs found in the last step, so the force begins one step after a body enters
  // the trigger.
  for (const Pair& p : touching_) {
    if (!p.a || !p.trigger) continue;
    // Either collider of a pair may carry the effector, or both, so each is tried as the source.
    for (int side = 0; side < 2; ++side) {
      Collider2D* src = side == 0 ? p.a : p.b;
      Collider2D* dst = side == 0 ? p.b : p.a;
      auto* pe = src->effector_ && src->effector_->kind() == Effector2D::Kind::Point
                     ? static_cast<PointEffector2D*>(src->effector_)
                     : nullptr;
      if (!pe || !src->isTrigger || !pe->IsActiveAndEnabled() || !pe->Admits(dst->layer_)) continue;
      Rigidbody2D* rb = dst->attached_;
      // Forces have no effect on static and kinematic bodies.
      if (!rb || !rb->body_ || rb->body_->GetType() != b2_dynamicBody) continue;
      b2Body* body = rb->body_;
      Vec2 from;
      if (pe->forceSource == EffectorSelection2D::Rigidbody && src->attached_ && src->attached_->body_) {
        from = V(src->attached_->body_->GetWorldCenter());
      } else {
        Vec2 lo, hi;
        // The middle of the source's bounds; without a shape the body's origin stands in.
        from = src->Bounds(&lo, &hi) ? (lo + hi) * 0.5f : V(src->body_->GetPosition());
      }
      Vec2 to = V(body->GetWorldCenter());
      if (pe->forceTarget == EffectorSelection2D::Collider) {
        Vec2 lo, hi;
        if (dst->Bounds(&lo, &hi)) to = (lo + hi) * 0.5f;
      }
      Vec2 d = to - from;
      // A negative scale counts as 0, which the clamps below turn into the smallest distance.
      float dist = d.Length() * std::max(pe->distanceScale, 0.f);
      // With both centres in one place there is no direction, so the push goes straight up instead
      // of dividing by zero.
      Vec2 dir = d.Length() > 1e-6f ? d / d.Length() : Vec2{0, 1};
      float f = physics::Bounded(pe->forceMagnitude, 1e9f);
      // A magnitude of 10 at scaled distance 2 gives 5 in linear mode and 2.5 in squared mode.
      // Closer than 0.1 the clamps hold them at 100 and 1000, so the force cannot grow without end
      // near the source.
      if (pe->forceMode == EffectorForceMode2D::InverseLinear) f /= std::max(dist, 0.1f);
      if (pe->forceMode == EffectorForceMode2D::InverseSquared) f /= std::max(dist * dist, 0.01f);
      // Applied at the target point: the centre of mass gives a plain push, a collider's centre
      // elsewhere on the body also turns it. A negative force pulls.
      if (std::isfinite(f) && f != 0) body->ApplyForce(b2Vec2(dir.x * f, dir.y * f), b2Vec2(to.x, to.y), true);
      // Dividing by 1 + dt * drag slows the body without ever reversing it, however large the
      // drag: dt 0.02 and drag 5 leave about 0.91 of the speed.
      if (pe->drag > 0) body->SetLinearVelocity((1.0f / (1.0f + dt * pe->drag)) * body->GetLinearVelocity());
      if (pe->angularDrag > 0) body->SetAngularVelocity(body->GetAngularVelocity() / (1.0f + dt * pe->angularDrag));
    }
  }
}

void PhysicsSystem::PreSolve(b2Contact* contact) {
  Collider2D* ca = ColliderOf(contact->GetFixtureA());
  Collider2D* cb = ColliderOf(contact->GetFixtureB());
  // a conveyor's drive stays on a contact until reset: reset it once the conveyor is gone
  if (contact->GetTangentSpeed() != 0) {
    contact->SetTangentSpeed(0);
    contact->ResetFriction();
    contact->ResetRestitution();
  }
  // a platform turned off that is gone: the contact counts again
  if (!ca || !cb || (!ca->effector_ && !cb->effector_)) {
    // Erasing tells whether the contact had been turned off; if so, the pair is queued as a change
    // so that CollectContacts can send its enter.
    if (ca && cb && ca != cb && !turnedOff_.empty() && turnedOff_.erase(contact)) changes_.push_back(ChangeOf(ca, cb));
    return;
  }
  b2WorldManifold wm;
  contact->GetWorldManifold(&wm);
  Vec2 n = V(wm.normal);  // from A toward B
  for (int side = 0; side < 2; ++side) {
    Collider2D* self = side == 0 ? ca : cb;
    if (!self->effector_ || !self->effector_->IsActiveAndEnabled()) continue;
    Vec2 out = side == 0 ? n : -n;  // from the effector's collider toward the other
    if (self->effector_->kind() == Effector2D::Kind::Platform) {
      auto* pl = static_cast<PlatformEffector2D*>(self->effector_);
      if (!pl->useOneWay) continue;
      // The up axis as an angle: an unturned object without offset gives 90 degrees, that is (0,
      // 1).
      float a = (self->transform().Rotation() + 90 + pl->rotationalOffset) * kDeg2Rad;
      Vec2 up{std::cos(a), std::sin(a)};
      float half = std::clamp(pl->surfaceArc, 0.f, 360.f) * 0.5f * kDeg2Rad;
      // An arc of 180 gives a half angle of 90 and a cosine of 0: something above (dot 1) is held,
      // something below (dot -1) passes. The small tolerance keeps contacts exactly at the limit.
      // Box2D enables a contact again at its next update, so this is decided anew each time.
      if (Vec2::Dot(out, up) < std::cos(half) - 1e-4f) contact->SetEnabled(false);
    } else if (self->effector_->kind() == Effector2D::Kind::Surface) {
      auto* se = static_cast<SurfaceEffector2D*>(self->effector_);
      // Box2D's own tangent for this normal: (0, 1) gives (1, 0).
      Vec2 t{n.y, -n.x};
      Vec2 dir = self->transform().Right();
      float ts = physics::Bounded(se->speed, physics::kMaxSpeed) * Vec2::Dot(dir, t);
      // Box2D's tangent speed is that of B relative to A. For a conveyor that is B, below the
      // other shape, n is (0, -1) and t is (-1, 0); speed 2 to the right gives ts = -2, and the
      // turned sign makes it 2, which again carries A to the right.
      contact->SetTangentSpeed(side == 0 ? ts : -ts);
      if (!se->useFriction) contact->SetFriction(1.0f);
      if (!se->useBounce) contact->SetRestitution(0);
    }
  }
  // a touching contact turned off does not touch for the events; the last word of the step counts
  if (ca == cb) return;
  // True just when the state flips: insert and erase report whether turnedOff_ really changed. A
  // contact held off for many steps thus queues one change, not one per step.
  bool turned = contact->IsEnabled() ? turnedOff_.erase(contact) > 0 : turnedOff_.insert(contact).second;
  if (turned) changes_.push_back(ChangeOf(ca, cb));
}

void PhysicsSystem::ReadBack() {
  for (Rigidbody2D* rb : bodies_) {
    if (!rb || !rb->body_) continue;
    b2Body* b = rb->body_;
    if (b->GetType() == b2_staticBody) continue;
    bool swept = rb->sweep_;
    // Ends the sweep begun in PushBodies: the body goes to the exact target and gets back the
    // velocity that code had given it, or it would coast on with the sweep's speed.
    if (swept) {
      rb->sweep_ = false;
      b->SetTransform(b2Vec2(rb->moveTarget_.x, rb->moveTarget_.y), rb->rotateTarget_ * kDeg2Rad);
      b->SetLinearVelocity(b2Vec2(rb->sweepUserVelocity_.x, rb->sweepUserVelocity_.y));
      b->SetAngularVelocity(rb->sweepUserAngular_);
    }
    // The solver may have pushed the body along a frozen axis, so that coordinate and its speed
    // are set back; the free axis keeps its result.
    if (b->GetType() == b2_dynamicBody && (rb->constraints.bits & RigidbodyConstraints2D::FreezePosition)) {
      b2Vec2 p = b->GetPosition();
      b2Vec2 v = b->GetLinearVelocity();
      b2Vec2 q = p;
      if (rb->constraints.Has(RigidbodyConstraints2D::FreezePositionX)) {
        q.x = rb->frozenPosition_.x;
        v.x = 0;
      }
      if (rb->constraints.Has(RigidbodyConstraints2D::FreezePositionY)) {
        q.y = rb->frozenPosition_.y;
        v.y = 0;
      }
      if (q.x != p.x || q.y != p.y) b->SetTransform(q, b->GetAngle());
      b->SetLinearVelocity(v);
    }
    // A sleeping body has not moved, so its transform is left alone. A swept one is written
    // regardless, as its target has yet to reach the object.
    if (!b->IsAwake() && !swept) continue;
    b2Vec2 p = b->GetPosition();
    float deg = b->GetAngle() * kRad2Deg;
    Transform& t = rb->transform();
    if (!t.Parent()) {
      // x and y alone are written; z belongs to the scene and stays.
      t.localPosition.x = p.x;
      t.localPosition.y = p.y;
      t.localRotation = deg;
      rb->syncedPosition_ = {p.x, p.y};
      rb->syncedRotation_ = deg;
    } else {
      // a child: the world pose into local terms, with the parent's matrix walked once
      const Transform* parent = t.Parent();
      Vec2 local = parent->InverseTransformPoint({p.x, p.y});
      t.localPosition.x = local.x;
      t.localPosition.y = local.y;
      // A world angle of 90 under a parent turned by 30 becomes a local 60.
      t.localRotation = deg - parent->Rotation();
      // Read back through the parent instead of taken from p: the way into local terms and back
      // rounds, and the small difference would look like a move by code in the next step.
      rb->syncedPosition_ = PoseOf(t, &rb->syncedRotation_);
    }
    // Tests the body's origin, not its shapes. Disabling it also ends this test, so the message
    // comes once per departure; PushBodies enables the body again when code places it elsewhere.
    if (settings_.hasWorldBounds && b->IsEnabled() &&
        (p.x < settings_.worldMin.x || p.y < settings_.worldMin.y || p.x > settings_.worldMax.x || p.y > settings_.worldMax.y)) {
      rb->outOfWorld_ = true;
      b->SetEnabled(false);
      kinematicStale_ = true;
      Log::Info(rb->Component::Describe() + " left the world bounds and stopped");
    }
  }
}

void PhysicsSystem::QueryKinematicContacts(std::vector<Pair>& out) {
  struct Query : b2QueryCallback {
    PhysicsSystem* sys;
    b2Fixture* self;
    int32 child;
    std::vector<Pair>* out;
    // Returning true keeps the query going; each rejected candidate does so as well.
    bool ReportFixture(b2Fixture* other) override {
      b2Body* ob = other->GetBody();
      // Pairs with a dynamic body have real Box2D contacts, so reporting them here would count
      // them twice.
      if (ob == self->GetBody() || ob->GetType() == b2_dynamicBody) return true;
      Collider2D* a = ColliderOf(self);
      Collider2D* b = ColliderOf(other);
      if (!a || !b || a == b || !sys->ShouldCollide(a, b)) return true;
      bool touching = false;
      // One overlapping child is enough for the pair, so the loop stops there.
      for (int32 j = 0; j < other->GetShape()->GetChildCount() && !touching; ++j)
        touching = b2TestOverlap(self->GetShape(), child, other->GetShape(), j, self->GetBody()->GetTransform(),
                                 ob->GetTransform());
      if (!touching) return true;
      if (a->id_ > b->id_) std::swap(a, b);
      // These pairs have no Box2D contact, hence the null; FillCollision handles that case.
      out->push_back({sys->Key(a, b), a, b, nullptr, self->IsSensor() || other->IsSensor()});
      return true;
    }
  };
  out.clear();
  for (Rigidbody2D* rb : bodies_) {
    if (!rb || !rb->kinematicQueried_) continue;
    for (b2Fixture* f = rb->body_->GetFixtureList(); f; f = f->GetNext()) {
      for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
        Query q;
        q.sys = this;
        q.self = f;
        q.child = i;
        q.out = &out;
        // The broad phase answers with candidates by bounding box; ReportFixture then tests the
        // real shapes.
        world_->QueryAABB(&q, f->GetAABB(i));
      }
    }
  }
  // A pair can be found more than once, through several fixtures or from both sides if both bodies
  // are queried. Sorting brings equal keys together, and the sorted order is needed by the merge
  // in UpdateKinematicContacts and the search in CollectContacts.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end(), [](const Pair& x, const Pair& y) { return x.key == y.key; }), out.end());
}

// Box2D keeps no contacts between bodies that are not dynamic: kinematic
// bodies that must feel walls look for their overlaps themselves, again only
// when one of them moved or anything not dynamic was built, moved or refiltered.
void PhysicsSystem::UpdateKinematicContacts() {
  for (Rigidbody2D* rb : bodies_) {
    if (!rb || !rb->body_) continue;
    b2Body* body = rb->body_;
    bool wanted = rb->useFullKinematicContacts && body->GetType() == b2_kinematicBody && body->IsEnabled();
    // Switching the option on or off, or the body's type or enabled state changing, alters the set
    // of bodies to query.
    if (wanted != rb->kinematicQueried_) {
      rb->kinematicQueried_ = wanted;
      kinematicStale_ = true;
    }
    if (!wanted) continue;
    Vec2 p = V(body->GetPosition());
    if (p != rb->kinematicPosition_ || body->GetAngle() != rb->kinematicAngle_) {
      rb->kinematicPosition_ = p;
      rb->kinematicAngle_ = body->GetAngle();
      kinematicStale_ = true;
    }
  }
  // With nothing moved or rebuilt the last result still holds, and the queries are saved.
  if (!kinematicStale_) return;
  kinematicStale_ = false;
  QueryKinematicContacts(kinematicNext_);
  // the overlaps that began or ended, as changes
  size_t i = 0, j = 0;
  // Walks two sorted lists side by side. With keys 2 and 5 found now and 5 and 9 before, 2 is
  // queued as begun, 5 is unchanged and 9 is queued as ended.
  while (i < kinematicNext_.size() || j < kinematicNow_.size()) {
    if (j >= kinematicNow_.size() || (i < kinematicNext_.size() && kinematicNext_[i].key < kinematicNow_[j].key)) {
      changes_.push_back({kinematicNext_[i].key, kinematicNext_[i].a, kinematicNext_[i].b});
      ++i;
    } else if (i >= kinematicNext_.size() || kinematicNow_[j].key < kinematicNext_[i].key) {
      // Not marked as ended by Box2D, so CollectContacts still checks whether a Box2D contact
      // holds the pair together.
      changes_.push_back({kinematicNow_[j].key, nullptr, nullptr});
      ++j;
    } else {
      ++i;
      ++j;
    }
  }
  kinematicNow_.swap(kinematicNext_);
}

// Fills the data from the point of view of collider a: b's velocity minus a's, normals toward a.
// Dispatch mirrors it for b.
void PhysicsSystem::FillCollision(Event& e, b2Contact* contact) {
  Collider2D* a = e.a.Get();
  Collider2D* b = e.b.Get();
  Collision2D& d = e.data;
  if (!a || !b) return;
  b2Vec2 va = a->body_ ? a->body_->GetLinearVelocity() : b2Vec2_zero;
  b2Vec2 vb = b->body_ ? b->body_->GetLinearVelocity() : b2Vec2_zero;
  d.relativeVelocity = {vb.x - va.x, vb.y - va.y};
  // For a contact begun in this step the velocities after the solver would be nearly those of
  // rest, so the difference saved at impact replaces them.
  if (auto it = contact ? impacts_.find(contact) : impacts_.end(); it != impacts_.end()) {
    bool aFirst = ColliderOf(contact->GetFixtureA()) == a;
    d.relativeVelocity = aFirst ? V(it->second) : -V(it->second);
  }
  // A kinematic overlap has no manifold: contactCount stays 0, and the normal is the direction
  // between the centres of the bounds. The sum of two corners is twice the centre, which
  // normalising cancels out.
  if (!contact) {
    Vec2 la, ha, lb, hb;
    if (a->Bounds(&la, &ha) && b->Bounds(&lb, &hb)) d.contacts[0].normal = ((la + ha) - (lb + hb)).Normalized();
    return;
  }
  b2WorldManifold wm;
  contact->GetWorldManifold(&wm);
  int count = contact->GetManifold()->pointCount;
  bool aIsA = ColliderOf(contact->GetFixtureA()) == a;
  // Box2D's normal runs from A to B, so it must be turned if a is A.
  Vec2 n = aIsA ? -V(wm.normal) : V(wm.normal);  // toward a
  // The array in Collision2D has room for two points.
  d.contactCount = std::min(count, 2);
  for (int i = 0; i < d.contactCount; ++i) d.contacts[i] = {V(wm.points[i]), n, wm.separations[i]};
}

PhysicsSystem::Pair* PhysicsSystem::FindPair(uint64_t key) {
  // Needs touching_ sorted by key. A pair emptied by QueueExits still has its key but counts as
  // not found.
  auto it = std::lower_bound(touching_.begin(), touching_.end(), key, [](const Pair& p, uint64_t k) { return p.key < k; });
  return it != touching_.end() && it->key == key && it->a ? &*it : nullptr;
}

bool PhysicsSystem::TouchingContact(Collider2D* a, Collider2D* b, b2Contact** contact, bool* trigger) const {
  // through the body with fewer contacts: a floor may hold hundreds
  b2Body* body = a->body_ && (a->body_->GetType() != b2_staticBody || !b->body_) ? a->body_ : b->body_;
  if (!body) return false;
  for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
    b2Contact* c = e->contact;
    if (!c->IsTouching()) continue;
    Collider2D* ca = ColliderOf(c->GetFixtureA());
    Collider2D* cb = ColliderOf(c->GetFixtureB());
    // Box2D decides which fixture is A, so both orders are accepted.
    if (!((ca == a && cb == b) || (ca == b && cb == a))) continue;
    // A contact switched off by a one-way platform touches in geometry, but not for the events.
    if (!turnedOff_.empty() && turnedOff_.count(c)) continue;
    *contact = c;
    *trigger = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
    return true;
  }
  return false;
}

namespace {
// One fixture with one child means that two such colliders can share at most one contact, so the
// end of that contact settles the pair without a search.
bool SingleContact(const Collider2D* c) {
  const std::vector<b2Fixture*>& f = c->Fixtures();
  return f.size() == 1 && f[0]->GetShape()->GetChildCount() == 1;
}
}  // namespace

// Follows the contacts that began, ended or were turned since the last step;
// the pairs touching before and after are compared only there.
void PhysicsSystem::CollectContacts() {
  // Must come first, as it adds the kinematic overlaps to changes_.
  UpdateKinematicContacts();
  // Brings all changes of one pair together, and makes entered_ come out in key order, as the
  // merge below requires.
  std::sort(changes_.begin(), changes_.end(), [](const Change& x, const Change& y) { return x.key < y.key; });
  entered_.clear();
  exited_.clear();
  for (size_t i = 0; i < changes_.size();) {
    const uint64_t key = changes_[i].key;
    Collider2D *a = nullptr, *b = nullptr;
    b2Contact* begun = nullptr;
    bool onlyBox2D = true;  // every change a contact Box2D began or ended
    // Folds a pair's changes into one: what counts is the state after the step, so a contact that
    // ended and began again leads to neither exit nor enter.
    for (; i < changes_.size() && changes_[i].key == key; ++i) {
      const Change& c = changes_[i];
      if (c.begun) begun = c.begun;
      else if (!c.ended) onlyBox2D = false;
      if (c.a) {
        a = c.a;
        b = c.b;
      }
    }
    Pair* was = FindPair(key);
    // Changes for ended contacts carry no colliders, so the known pair supplies them.
    if (was) {
      a = was->a;
      b = was->b;
    }
    if (!a) continue;  // ended, and not touching before
    b2Contact* contact = nullptr;
    bool trigger = false;
    // a contact that began and still touches answers without walking the body's contacts
    bool now = begun && begun->IsTouching() && (turnedOff_.empty() || !turnedOff_.count(begun));
    if (now) {
      contact = begun;
      trigger = begun->GetFixtureA()->IsSensor() || begun->GetFixtureB()->IsSensor();
    } else if (!onlyBox2D || !SingleContact(a) || !SingleContact(b)) {
      // two shapes of one child each meet in one contact: once it ended, or
      // began and no longer touches, the pair does not touch; else walk
      now = TouchingContact(a, b, &contact, &trigger);
    }
    // Without a Box2D contact the pair may still overlap as two bodies that are not dynamic.
    if (!now) {
      auto k = std::lower_bound(kinematicNow_.begin(), kinematicNow_.end(), key,
                                [](const Pair& p, uint64_t x) { return p.key < x; });
      if (k != kinematicNow_.end() && k->key == key) {
        now = true;
        trigger = k->trigger;
      }
    }
    if (was && now) {
      // The old contact may be gone and another may hold the pair now, so the pointer must be
      // renewed before the stay event reads it.
      was->contact = contact;
      was->trigger = trigger;
    } else if (was) {
      // Only marked here: exited_ points into touching_, so that list must not change until the
      // exits are queued.
      was->leaving = true;
      exited_.push_back(was);
    } else if (now) {
      entered_.push_back({key, a, b, contact, trigger});
    }
  }
  changes_.clear();

  // Whether somebody may listen on the collider's object is cached until its number of components
  // changes; the object of its body, if another one, is asked each time.
  auto wants = [](Collider2D* c) {
    size_t n = c->gameObject().Components().size();
    if (n != c->componentCount_) {
      c->componentCount_ = n;
      c->listeners_ = HasListeners(c->gameObject());
    }
    if (c->listeners_) return true;
    return c->attached_ && &c->attached_->gameObject() != &c->gameObject() && HasListeners(c->attached_->gameObject());
  };
  auto queue = [&](Phase ph, const Pair& p) {
    // Dropping events that nobody can hear saves the work of filling them, which counts for heaps
    // with many resting contacts.
    if (!wants(p.a) && !wants(p.b)) return;
    if (ph == Phase::Stay && !WantsStay(p.a, p.trigger) && !WantsStay(p.b, p.trigger)) return;
    events_.push_back(Event{ph, p.trigger, Ref<Collider2D>(p.a), Ref<Collider2D>(p.b), {}});
    // Triggers carry no collision data, and an exit has no contact left to describe.
    if (!p.trigger && ph != Phase::Exit) FillCollision(events_.back(), p.contact);
  };
  events_.clear();
  // enters, then stays, then exits, each in pair order
  for (const Pair& p : entered_) queue(Phase::Enter, p);
  // Pairs that began in this step are not in touching_ yet, so they get their first stay one step
  // after the enter.
  for (const Pair& p : touching_)
    if (p.a && !p.leaving) queue(Phase::Stay, p);
  for (const Pair* p : exited_) queue(Phase::Exit, *p);

  // The usual case for resting bodies: the list is already right and needs no rebuilding.
  if (entered_.empty() && exited_.empty() && goneOfTouching_ == 0) return;
  // Merges the surviving pairs with the new ones into a second buffer and swaps, so the result is
  // sorted without a sort and the memory is used again.
  merged_.clear();
  merged_.reserve(touching_.size() + entered_.size());
  size_t e = 0;
  for (const Pair& p : touching_) {
    if (!p.a || p.leaving) continue;
    while (e < entered_.size() && entered_[e].key < p.key) merged_.push_back(entered_[e++]);
    merged_.push_back(p);
  }
  merged_.insert(merged_.end(), entered_.begin() + static_cast<long>(e), entered_.end());
  touching_.swap(merged_);
  goneOfTouching_ = 0;
}

bool PhysicsSystem::HearsStays(const SceneObject& o, int kind) {
  for (auto& c : o.Components()) {
    if (IsPhysicsComponent(c.get())) continue;
    auto it = stayHearing_.find(std::type_index(typeid(*c)));
    // A type not met yet, or marked -1, counts as hearing: it has to be called once before
    // LearnStay can know better.
    if (it == stayHearing_.end() || it->second[static_cast<size_t>(kind)] != 0) return true;
  }
  return false;
}

// kind is 0 for collisions and 1 for triggers; callers pass the trigger flag directly. The answers
// for both kinds are cached until LearnStay learns something new or the number of components
// changes.
bool PhysicsSystem::WantsStay(Collider2D* c, int kind) {
  size_t n = c->gameObject().Components().size();
  if (c->stayGeneration_ != stayGeneration_ || c->stayComponentCount_ != n) {
    c->stayGeneration_ = stayGeneration_;
    c->stayComponentCount_ = n;
    for (int k = 0; k < 2; ++k) {
      c->staysHeard_[k] = HearsStays(c->gameObject(), k);
      if (c->attached_ && &c->attached_->gameObject() != &c->gameObject())
        c->staysHeard_[k] = c->staysHeard_[k] || HearsStays(c->attached_->gameObject(), k);
    }
  }
  return c->staysHeard_[kind];
}

// Remembers per component type whether its stay callback does anything. The first answer stands;
// the new generation number makes the cached answers in all colliders out of date.
void PhysicsSystem::LearnStay(const Component* c, int kind, bool heard) {
  auto [it, added] = stayHearing_.try_emplace(std::type_index(typeid(*c)), std::array<int8_t, 2>{-1, -1});
  int8_t& known = it->second[static_cast<size_t>(kind)];
  if (known != -1) return;
  known = heard ? 1 : 0;
  ++stayGeneration_;
}

void PhysicsSystem::Deliver(Phase phase, bool trigger, Collider2D* self, Collider2D* other, const Collision2D* data) {
  // The event goes to the collider's own object and to the object of its body, if that is another
  // one, so no object hears it twice.
  SceneObject* objects[2] = {&self->gameObject(), nullptr};
  if (self->attached_ && &self->attached_->gameObject() != objects[0]) objects[1] = &self->attached_->gameObject();
  Collision2D col;
  if (!trigger) {
    col = *data;
    col.collider = other;
    col.otherCollider = self;
    col.rigidbody = other ? other->attached_ : nullptr;
    col.otherRigidbody = self->attached_;
    col.gameObject = other ? &other->gameObject() : nullptr;
    col.transform = other ? &other->transform() : nullptr;
  }
  // Refs to both sides are needed because a handler can destroy either object between two calls.
  Ref<Collider2D> otherRef(other);
  for (SceneObject* target : objects) {
    if (!target) continue;
    ObjRef ref(target);
    // The count is taken beforehand, so components added by a handler do not receive this event.
    size_t n = target->Components().size();
    for (size_t k = 0; k < n; ++k) {
      SceneObject* o = ref.Get();
      // The object may be gone or have fewer components after the previous call, so both are
      // checked before each access.
      if (!o || k >= o->Components().size()) break;
      Component* c = o->Components()[k].get();
      if (!c->IsActiveAndEnabled()) continue;
      // a handler may have destroyed the other side at once
      Collider2D* oth = other ? otherRef.Get() : nullptr;
      if (!oth) {
        col.collider = nullptr;
        col.rigidbody = nullptr;
        col.gameObject = nullptr;
        col.transform = nullptr;
      }
      if (trigger) {
        switch (phase) {
          case Phase::Enter: CallGuarded(c, "OnTriggerEnter2D", [&] { c->OnTriggerEnter2D(oth); }); break;
          case Phase::Stay:
            // Cleared before the call and read after it: if the flag is set by then, the type is
            // noted as not hearing stays and may be skipped from now on.
            Component::stayUnheard_ = false;
            CallGuarded(c, "OnTriggerStay2D", [&] { c->OnTriggerStay2D(oth); });
            LearnStay(c, 1, !Component::stayUnheard_);
            break;
          case Phase::Exit: CallGuarded(c, "OnTriggerExit2D", [&] { c->OnTriggerExit2D(oth); }); break;
        }
      } else {
        switch (phase) {
          case Phase::Enter: CallGuarded(c, "OnCollisionEnter2D", [&] { c->OnCollisionEnter2D(col); }); break;
          case Phase::Stay:
            Component::stayUnheard_ = false;
            CallGuarded(c, "OnCollisionStay2D", [&] { c->OnCollisionStay2D(col); });
            LearnStay(c, 0, !Component::stayUnheard_);
            break;
          case Phase::Exit: CallGuarded(c, "OnCollisionExit2D", [&] { c->OnCollisionExit2D(col); }); break;
        }
      }
    }
  }
}

void PhysicsSystem::Dispatch() {
  std::vector<Event> list;
  // Works on a list of its own: handlers can remove colliders, which adds to removalExits_ during
  // the loop. Those exits are delivered in the next step. Exits from earlier removals go ahead of
  // the step's own events.
  list.swap(removalExits_);
  list.insert(list.end(), std::make_move_iterator(events_.begin()), std::make_move_iterator(events_.end()));
  events_.clear();
  for (Event& e : list) {
    Collider2D* a = e.a.Get();
    Collider2D* b = e.b.Get();
    if (a) Deliver(e.phase, e.trigger, a, b, &e.data);
    if (!b) continue;
    // The handlers on a's side have just run and may have destroyed either collider, so both are
    // looked up again.
    b = e.b.Get();
    a = e.a.Get();
    if (!b) continue;
    // The same contact seen from b: the relative velocity and the normals change sign, points and
    // separations stay.
    Collision2D mirrored = e.data;
    mirrored.relativeVelocity = -e.data.relativeVelocity;
    for (int i = 0; i < mirrored.contactCount; ++i) mirrored.contacts[i].normal = -mirrored.contacts[i].normal;
    Deliver(e.phase, e.trigger, b, a, &mirrored);
  }
  // keep the buffer for the next step
  if (events_.capacity() < list.capacity()) {
    // Cleared first, so that just the memory is handed back and no old events.
    list.clear();
    events_.swap(list);
  }
}

// --- queries -------------------------------------------------------------------

bool PhysicsSystem::IsTouching(const Collider2D* a, const Collider2D* b) const {
  // An id of 0 means the collider was never registered, so it cannot be in a pair.
  if (!a || !b || a == b || !a->id_ || !b->id_) return false;
  if (a->id_ > b->id_) std::swap(a, b);
  uint64_t k = Key(a, b);
  auto it = std::lower_bound(touching_.begin(), touching_.end(), k, [](const Pair& p, uint64_t key) { return p.key < key; });
  // Answers as of the last step, except that pairs of a removed collider are gone at once.
  return it != touching_.end() && it->key == k && it->a;
}

bool PhysicsSystem::IsTouchingLayers(const Collider2D* c, LayerMask mask) const {
  if (!c) return false;
  for (const Pair& p : touching_) {
    if (!p.a) continue;
    if (p.a == c && mask.Contains(p.b->Layer())) return true;
    if (p.b == c && mask.Contains(p.a->Layer())) return true;
  }
  return false;
}

bool PhysicsSystem::IsTouchingLayers(const Rigidbody2D* rb, LayerMask mask) const {
  if (!rb) return false;
  for (const Pair& p : touching_) {
    if (!p.a) continue;
    // Contacts between two colliders of the same body do not count as touching something.
    if (p.a->attached_ == rb && p.b->attached_ != rb && mask.Contains(p.b->Layer())) return true;
    if (p.b->attached_ == rb && p.a->attached_ != rb && mask.Contains(p.a->Layer())) return true;
  }
  return false;
}

bool PhysicsSystem::IsTouching(const Rigidbody2D* rb, const Collider2D* other) const {
  if (!rb || !other) return false;
  for (const Pair& p : touching_) {
    if (!p.a) continue;
    if (p.a->attached_ == rb && p.b == other) return true;
    if (p.b->attached_ == rb && p.a == other) return true;
  }
  return false;
}

namespace {
struct RayAll : b2RayCastCallback {
  LayerMask mask;
  bool triggers;
  bool closestOnly;
  std::vector<RaycastHit2D> hits;
  float length;
  float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    Collider2D* c = ColliderOf(f);
    // Returning -1 makes Box2D ignore this fixture and carry on with the ray unchanged.
    if (!c || c->pickOnly || !mask.Contains(c->Layer()) || (f->IsSensor() && !triggers)) return -1;
    RaycastHit2D h;
    h.collider = c;
    h.rigidbody = c->AttachedRigidbody();
    h.point = {point.x, point.y};
    h.normal = {normal.x, normal.y};
    h.fraction = fraction;
    h.distance = fraction * length;
    if (closestOnly) {
      // Box2D reports hits in no fixed order. Returning the fraction cuts the ray there, so a
      // later report can only be nearer and replaces this one.
      hits.assign(1, h);
      return fraction;
    }
    hits.push_back(h);
    // Returning 1 keeps the full length, so that every hit is gathered.
    return 1;
  }
};

float ZOf(const Collider2D* c) {
  const Transform& t = c->transform();
  return t.Parent() ? t.Position().z : t.localPosition.z;
}

// Smaller z comes first, and equal z is decided by the id, so results do not depend on the order
// of Box2D's answers. Since ids differ, entries of one collider end up side by side, where
// std::unique can remove them.
void SortFrontFirst(std::vector<Collider2D*>& v) {
  std::sort(v.begin(), v.end(), [](Collider2D* a, Collider2D* b) {
    float za = ZOf(a), zb = ZOf(b);
    if (za != zb) return za < zb;
    return a->PhysicsId() < b->PhysicsId();
  });
  v.erase(std::unique(v.begin(), v.end()), v.end());
}
}  // namespace

RaycastHit2D PhysicsSystem::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask, bool hitTriggers) {
  auto all = RaycastAll(origin, direction, distance, mask, hitTriggers);
  return all.empty() ? RaycastHit2D{} : all.front();
}

std::vector<RaycastHit2D> PhysicsSystem::RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                                                    bool hitTriggers) {
  Vec2 dir = direction.Normalized();
  // Written as a negation so that a NaN distance is refused along with zero and negative ones.
  if (dir.SqrLength() == 0 || !(distance > 0) || !std::isfinite(origin.x) || !std::isfinite(origin.y)) return {};
  // An infinite distance is allowed and becomes a long but finite ray.
  float len = std::min(distance, 1e5f);
  // Box2D asserts on a ray of no length
  if (!(len > 1e-5f)) return {};
  RayAll cb;
  cb.mask = mask;
  cb.triggers = hitTriggers;
  cb.closestOnly = false;
  cb.length = len;
  Vec2 end = origin + dir * len;
  world_->RayCast(&cb, b2Vec2(origin.x, origin.y), b2Vec2(end.x, end.y));
  std::stable_sort(cb.hits.begin(), cb.hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
    if (a.fraction != b.fraction) return a.fraction < b.fraction;
    return a.collider->PhysicsId() < b.collider->PhysicsId();
  });
  // one hit per collider, its nearest
  std::vector<RaycastHit2D> out;
  // A collider may be hit through several fixtures or children. The hits are sorted, so the first
  // one kept is the nearest.
  for (auto& h : cb.hits)
    if (std::none_of(out.begin(), out.end(), [&](const RaycastHit2D& o) { return o.collider == h.collider; })) out.push_back(h);
  return out;
}

std::vector<Collider2D*> PhysicsSystem::OverlapPointAll(Vec2 point, LayerMask mask, bool hitTriggers) {
  struct Q : b2QueryCallback {
    b2Vec2 p;
    LayerMask mask;
    bool triggers;
    std::vector<Collider2D*> out;
    bool ReportFixture(b2Fixture* f) override {
      Collider2D* c = ColliderOf(f);
      // The query goes by bounding boxes; TestPoint decides on the real shape, where it stood
      // after the last step or move in Box2D.
      if (c && !c->pickOnly && mask.Contains(c->Layer()) && (triggers || !f->IsSensor()) && f->TestPoint(p))
        out.push_back(c);
      return true;
    }
  } q;
  if (!std::isfinite(point.x) || !std::isfinite(point.y)) return {};
  q.p.Set(point.x, point.y);
  q.mask = mask;
  q.triggers = hitTriggers;
  // A query needs a box, so the point gets a margin of 0.0001 on each side.
  b2AABB box;
  box.lowerBound.Set(point.x - 1e-4f, point.y - 1e-4f);
  box.upperBound.Set(point.x + 1e-4f, point.y + 1e-4f);
  world_->QueryAABB(&q, box);
  SortFrontFirst(q.out);
  return q.out;
}

Collider2D* PhysicsSystem::OverlapPoint(Vec2 point, LayerMask mask, bool hitTriggers) {
  auto all = OverlapPointAll(point, mask, hitTriggers);
  return all.empty() ? nullptr : all.front();
}

namespace {
// Every collider whose shapes overlap `probe` (given in world coordinates).
std::vector<Collider2D*> OverlapShape(b2World& world, const b2Shape& probe, LayerMask mask, bool triggers) {
  struct Q : b2QueryCallback {
    const b2Shape* probe;
    LayerMask mask;
    bool triggers;
    std::vector<Collider2D*> out;
    bool ReportFixture(b2Fixture* f) override {
      Collider2D* c = ColliderOf(f);
      if (!c || c->pickOnly || !mask.Contains(c->Layer()) || (!triggers && f->IsSensor())) return true;
      // The probe is already in world coordinates, so its transform is the identity.
      b2Transform id;
      id.SetIdentity();
      for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i)
        if (b2TestOverlap(probe, 0, f->GetShape(), i, id, f->GetBody()->GetTransform())) {
          // Added once per fixture; a collider with several overlapping fixtures is reduced to one
          // entry by SortFrontFirst.
          out.push_back(c);
          break;
        }
      return true;
    }
  } q;
  q.probe = &probe;
  q.mask = mask;
  q.triggers = triggers;
  b2Transform id;
  id.SetIdentity();
  b2AABB box;
  probe.ComputeAABB(&box, id, 0);
  world.QueryAABB(&q, box);
  SortFrontFirst(q.out);
  return q.out;
}
}  // namespace

std::vector<Collider2D*> PhysicsSystem::OverlapCircleAll(Vec2 center, float radius, LayerMask mask, bool hitTriggers) {
  // The negated comparison also refuses a NaN radius. A radius of 0 is allowed and widened to a
  // tiny circle below.
  if (!std::isfinite(center.x) || !std::isfinite(center.y) || !(radius >= 0) || !std::isfinite(radius)) return {};
  b2CircleShape circle;
  circle.m_p.Set(center.x, center.y);
  circle.m_radius = std::max(radius, 1e-4f);
  return OverlapShape(*world_, circle, mask, hitTriggers);
}

std::vector<Collider2D*> PhysicsSystem::OverlapBoxAll(Vec2 center, Vec2 size, float angle, LayerMask mask,
                                                      bool hitTriggers) {
  if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(size.x) || !std::isfinite(size.y) ||
      !std::isfinite(angle))
    return {};
  b2PolygonShape box;
  // SetAsBox takes half sizes: a size of (2, 1) becomes 1 and 0.5. Negative sizes count by their
  // amount, and a very thin box keeps a width of 0.01.
  box.SetAsBox(std::max(std::fabs(size.x) * 0.5f, 0.005f), std::max(std::fabs(size.y) * 0.5f, 0.005f),
               b2Vec2(center.x, center.y), angle * kDeg2Rad);
  return OverlapShape(*world_, box, mask, hitTriggers);
}

Collider2D* PhysicsSystem::Pick(Vec2 point, LayerMask mask) {
  std::vector<Collider2D*> hits = PickAll(point, mask);
  return hits.empty() ? nullptr : hits.front();
}

// Unlike OverlapPointAll, this tests against the transforms as they are now and also finds
// pickOnly colliders, so a click hits what was moved since the last step. It walks all colliders,
// as Box2D's broad phase knows just the pushed poses.
std::vector<Collider2D*> PhysicsSystem::PickAll(Vec2 point, LayerMask mask) {
  std::vector<Collider2D*> hits;
  if (!std::isfinite(point.x) || !std::isfinite(point.y)) return hits;
  b2Vec2 p(point.x, point.y);
  for (Collider2D* c : colliders_) {
    if (!c || c->fixtures_.empty() || !mask.Contains(c->Layer())) continue;
    if (c->attached_ && !c->attached_->simulated) continue;
    // the body where its object stands now
    const Transform& bt = c->attached_ ? c->attached_->transform() : c->transform();
    float rot;
    Vec2 pos = PoseOf(bt, &rot);
    b2Transform xf(b2Vec2(pos.x, pos.y), b2Rot(rot * kDeg2Rad));
    for (b2Fixture* f : c->fixtures_)
      if (f->GetShape()->TestPoint(xf, p)) {
        hits.push_back(c);
        break;
      }
  }
  SortFrontFirst(hits);
  return hits;
}

// --- Physics2D -----------------------------------------------------------------

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask, bool hitTriggers) {
  PhysicsSystem* s = PhysicsSystem::Current();
  return s ? s->Raycast(origin, direction, distance, mask, hitTriggers) : RaycastHit2D{};
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, LayerMask mask, bool hitTriggers) {
  PhysicsSystem* s = PhysicsSystem::Current();
  return s ? s->OverlapPoint(point, mask, hitTriggers) : nullptr;
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                                               bool hitTriggers) {
  PhysicsSystem* s = PhysicsSystem::Current();
  return s ? s->RaycastAll(origin, direction, distance, mask, hitTriggers) : std::vector<RaycastHit2D>{};
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vec2 center, Vec2 size, float angle, LayerMask mask, bool hitTriggers) {
  PhysicsSystem* s = PhysicsSystem::Current();
  return s ? s->OverlapBoxAll(center, size, angle, mask, hitTriggers) : std::vector<Collider2D*>{};
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius, LayerMask mask, bool hitTriggers) {
  PhysicsSystem* s = PhysicsSystem::Current();
  return s ? s->OverlapCircleAll(center, radius, mask, hitTriggers) : std::vector<Collider2D*>{};
}

Vec2 Physics2D::Gravity() {
  PhysicsSystem* s = PhysicsSystem::Current();
  // Without a runtime the usual earth gravity is given.
  return s ? s->Settings().gravity : Vec2{0, -9.81f};
}

void Physics2D::SetGravity(Vec2 g) {
  if (PhysicsSystem* s = PhysicsSystem::Current()) {
    // Goes through SetSettings with a changed copy, so the world gets the new value and sleeping
    // bodies wake to feel it. It lasts until scene settings are applied again.
    PhysicsSettings st = s->Settings();
    st.gravity = g;
    s->SetSettings(st);
  }
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
  PhysicsSystem* s = PhysicsSystem::Current();
  // Without a system no pair is ignored.
  return s && !s->Settings().matrix.Collides(a, b);
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (PhysicsSystem* s = PhysicsSystem::Current()) {
    PhysicsSettings st = s->Settings();
    // The matrix says who collides, so the flag is turned round. SetSettings sees the changed
    // matrix and refilters contacts that already exist.
    st.matrix.Set(a, b, !ignore);
    s->SetSettings(st);
  }
}

}  // namespace engine
