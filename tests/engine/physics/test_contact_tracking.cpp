// The contact events of a busy scene, step by step, against the plain rule
// they must follow: after each step, the pairs of colliders touching are every
// touching contact of the world (less those a one-way platform turned off,
// plus what kinematic bodies with full kinematic contacts overlap); enters,
// stays and exits compare that set with the one of the step before, each in
// the order of the colliders' creation, and a removed collider's exits come
// first. The scene pours circles through a funnel onto an edge chain, past a
// trigger, a one-way platform and a pin sliding through a wall, while objects
// are disabled, enabled, destroyed and moved between layers.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/engine/physics/physics_support.h"

using namespace engine;

namespace {

struct Note {
  std::string self, kind, other;
  Vec2 normal;  // collisions: the first contact's normal
  int points = 0;
  bool operator==(const Note&) const = default;
};

std::vector<Note>& Notes() {
  static std::vector<Note> n;
  return n;
}

std::string NameOf(Collider2D* c) { return c ? c->gameObject().name : "<gone>"; }

class Witness : public Component {
  PINFOLD_TYPE(Witness)
 public:
  void Add(const char* kind, Collider2D* other, const Collision2D* c = nullptr) {
    Note n{gameObject().name, kind, NameOf(other), {}, 0};
    if (c) {
      n.points = c->contactCount;
      if (c->contactCount > 0) n.normal = c->contacts[0].normal;
    }
    Notes().push_back(n);
  }
  void OnTriggerEnter2D(Collider2D* o) override { Add("TriggerEnter", o); }
  void OnTriggerStay2D(Collider2D* o) override { Add("TriggerStay", o); }
  void OnTriggerExit2D(Collider2D* o) override { Add("TriggerExit", o); }
  void OnCollisionEnter2D(const Collision2D& c) override { Add("CollisionEnter", c.collider, &c); }
  void OnCollisionStay2D(const Collision2D& c) override { Add("CollisionStay", c.collider, &c); }
  void OnCollisionExit2D(const Collision2D& c) override { Add("CollisionExit", c.collider); }
};

Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

// The touching pairs as the plain rule has them after a step.
struct Touch {
  Collider2D* a;
  Collider2D* b;
  std::string nameA, nameB;
  bool trigger;
  std::vector<b2Contact*> contacts;  // none for a kinematic overlap
};
using TouchSet = std::map<uint64_t, Touch>;
int gOneWayOff = 0;  // touching contacts a one-way platform turned off, over the run

uint64_t KeyOf(Collider2D*& a, Collider2D*& b) {
  if (a->PhysicsId() > b->PhysicsId()) std::swap(a, b);
  return (static_cast<uint64_t>(a->PhysicsId()) << 32) | b->PhysicsId();
}

TouchSet Touching(PhysicsSystem& physics, const std::vector<Rigidbody2D*>& fullKinematic) {
  TouchSet out;
  b2World& w = physics.World();
  for (b2Contact* c = w.GetContactList(); c; c = c->GetNext()) {
    if (!c->IsTouching()) continue;
    Collider2D* a = ColliderOf(c->GetFixtureA());
    Collider2D* b = ColliderOf(c->GetFixtureB());
    if (!a || !b || a == b) continue;
    // only a one-way platform turns a touching contact off
    bool effector = a->usedByEffector || b->usedByEffector;
    if (effector && !c->IsEnabled()) {
      ++gOneWayOff;
      continue;
    }
    uint64_t k = KeyOf(a, b);
    Touch& t = out[k];
    t = {a, b, a->gameObject().name, b->gameObject().name,
         c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor(), std::move(t.contacts)};
    t.contacts.push_back(c);
  }
  for (Rigidbody2D* rb : fullKinematic) {
    b2Body* body = rb->Body();
    if (!body || !body->IsEnabled()) continue;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
      struct Q : b2QueryCallback {
        PhysicsSystem* sys;
        b2Fixture* self;
        TouchSet* out;
        bool ReportFixture(b2Fixture* other) override {
          b2Body* ob = other->GetBody();
          if (ob == self->GetBody() || ob->GetType() == b2_dynamicBody) return true;
          Collider2D* a = ColliderOf(self);
          Collider2D* b = ColliderOf(other);
          if (!a || !b || a == b || !sys->ShouldCollide(a, b)) return true;
          bool overlap = false;
          for (int32 j = 0; j < other->GetShape()->GetChildCount() && !overlap; ++j)
            overlap = b2TestOverlap(self->GetShape(), 0, other->GetShape(), j, self->GetBody()->GetTransform(), ob->GetTransform());
          if (!overlap) return true;
          uint64_t k = KeyOf(a, b);
          if (!out->count(k)) (*out)[k] = {a, b, a->gameObject().name, b->gameObject().name, self->IsSensor() || other->IsSensor(), {}};
          return true;
        }
      } q;
      q.sys = &physics;
      q.self = f;
      q.out = &out;
      physics.World().QueryAABB(&q, f->GetAABB(0));
    }
  }
  return out;
}

// What a collision note carries, seen from `self`, when the pair has one contact.
void Expect(std::vector<Note>& out, const std::string& kind, const Touch& t, bool aSide, bool withData) {
  Collider2D* self = aSide ? t.a : t.b;
  Note n{aSide ? t.nameA : t.nameB, (t.trigger ? "Trigger" : "Collision") + kind, aSide ? t.nameB : t.nameA, {}, 0};
  if (withData && !t.trigger && t.contacts.size() == 1) {
    b2Contact* c = t.contacts[0];
    b2WorldManifold wm;
    c->GetWorldManifold(&wm);
    bool selfIsA = ColliderOf(c->GetFixtureA()) == self;
    n.points = std::min(c->GetManifold()->pointCount, 2);
    // toward the receiver
    n.normal = selfIsA ? Vec2{-wm.normal.x, -wm.normal.y} : Vec2{wm.normal.x, wm.normal.y};
  }
  out.push_back(n);
}

bool SameNote(const Note& got, const Note& want, bool multi) {
  if (got.self != want.self || got.kind != want.kind || got.other != want.other) return false;
  if (multi || want.kind.rfind("Trigger", 0) == 0 || want.kind == "CollisionExit") return true;
  return got.points == want.points && std::fabs(got.normal.x - want.normal.x) < 1e-5f &&
         std::fabs(got.normal.y - want.normal.y) < 1e-5f;
}

std::string Show(const Note& n) {
  char buf[64];
  std::snprintf(buf, sizeof buf, " n=(%.3f, %.3f) k=%d", n.normal.x, n.normal.y, n.points);
  return n.self + ":" + n.kind + "(" + n.other + ")" + buf;
}

std::string Num(double v) { return std::to_string(v); }

std::string SceneText() {
  std::string o = R"({"objects": [)";
  auto add = [&](const std::string& s) { o += s + ","; };
  auto witness = R"({"type": "Witness"})";
  // a funnel of two tilted walls over a floor that is one edge chain
  add(std::string(R"({"name": "funnelL", "position": [-1.6, 3], "rotation": -35, "components": [{"type": "BoxCollider2D", "size": [2.4, 0.2]}, )") + witness + "]}");
  add(std::string(R"({"name": "funnelR", "position": [1.6, 3], "rotation": 35, "components": [{"type": "BoxCollider2D", "size": [2.4, 0.2]}, )") + witness + "]}");
  add(std::string(R"({"name": "floor", "components": [{"type": "EdgeCollider2D", "points": [[-4, 4], [-3, -3], [-1, -3.6], [1, -3.6], [3, -3], [4, 4]]}, )") + witness + "]}");
  add(std::string(R"({"name": "zone", "position": [0, 0.5], "components": [{"type": "BoxCollider2D", "size": [1.5, 1], "isTrigger": true}, )") + witness + "]}");
  add(std::string(R"({"name": "ledge", "position": [-1.8, -1.5], "components": [{"type": "BoxCollider2D", "size": [1.6, 0.2], "usedByEffector": true}, {"type": "PlatformEffector2D", "useOneWay": true}, )") + witness + "]}");
  add(std::string(R"({"name": "wall", "position": [2.4, -1.2], "components": [{"type": "BoxCollider2D", "size": [0.3, 1.4]}, )") + witness + "]}");
  add(std::string(R"({"name": "pin", "position": [1.2, -1.2], "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic", "useFullKinematicContacts": true}, {"type": "BoxCollider2D", "size": [1.6, 0.25]}, )") + witness + "]}");
  for (int i = 0; i < 70; ++i) {
    double x = -1.2 + (i % 10) * 0.26, y = 5 + (i / 10) * 0.3;
    const char* shape = i % 7 == 3 ? R"({"type": "BoxCollider2D", "size": [0.2, 0.2]})" : R"({"type": "CircleCollider2D", "radius": 0.1})";
    add(R"({"name": "drop)" + std::to_string(i) + R"(", "position": [)" + Num(x) + ", " + Num(y) +
        R"(], "components": [{"type": "Rigidbody2D"}, )" + shape + ", " + witness + "]}");
  }
  // two thrown up through the one-way ledge from below
  for (int i = 0; i < 2; ++i)
    add(R"({"name": "jumper)" + std::to_string(i) + R"(", "position": [)" + Num(-2.2 + i * 0.6) +
        R"(, -2.6], "components": [{"type": "Rigidbody2D", "velocity": [0, 6]}, {"type": "CircleCollider2D", "radius": 0.12}, )" + witness + "]}");
  o.pop_back();
  return o + "]}";
}

TEST(ContactTracking, EveryStepDeliversWhatThePlainRuleGivesInItsOrder) {
  Notes().clear();
  Runtime rt;
  phystest::Load(rt, SceneText());
  PhysicsSystem& physics = PhysicsSystem::Of(rt);
  std::vector<Rigidbody2D*> fullKinematic{rt.Find("pin")->GetComponent<Rigidbody2D>()};
  TouchSet before;
  int enters = 0, stays = 0, exits = 0, removals = 0, multi = 0, kinematic = 0;
  gOneWayOff = 0;
  for (int step = 0; step < 400; ++step) {
    // what the driver does between steps; a removed collider exits first at the next step
    std::vector<std::string> removed;
    auto drop = [&](int i) { return rt.Find("drop" + std::to_string(i)); };
    if (step == 150 || step == 260) {
      for (int i : {4, 11, 23}) {
        if (SceneObject* d = drop(i)) {
          d->SetActive(false);
          removed.push_back(d->name);
        }
      }
    }
    if (step == 200)
      for (const char* name : {"drop4", "drop11"})
        for (SceneObject* o : rt.LiveObjects(true))
          if (o->name == name) o->SetActive(true);
    if (step == 230)
      for (int i : {30, 31, 32})
        if (SceneObject* d = drop(i)) {
          removed.push_back(d->name);
          rt.DestroyImmediate(d);
        }
    if (step == 240)
      if (SceneObject* d = drop(40)) d->layer = 3;
    if (step == 120 || step == 300) {
      // the pin slides through the wall and back
      Transform& t = rt.Find("pin")->transform;
      t.localPosition.x += step == 120 ? 1.2f : -1.2f;
    }
    if (!removed.empty()) {
      for (auto it = before.begin(); it != before.end();)
        if (std::find(removed.begin(), removed.end(), it->second.nameA) != removed.end() ||
            std::find(removed.begin(), removed.end(), it->second.nameB) != removed.end()) {
          ++removals;
          it = before.erase(it);
        } else {
          ++it;
        }
    }
    size_t from = Notes().size();
    rt.Frame(FrameClock::kFixedDeltaTime);
    std::vector<Note> got(Notes().begin() + static_cast<long>(from), Notes().end());
    // removal exits lead, each pair once for each side still there
    size_t lead = 0;
    while (lead < got.size() && got[lead].kind.find("Exit") != std::string::npos &&
           (std::find(removed.begin(), removed.end(), got[lead].self) != removed.end() ||
            std::find(removed.begin(), removed.end(), got[lead].other) != removed.end() || got[lead].other == "<gone>"))
      ++lead;
    got.erase(got.begin(), got.begin() + static_cast<long>(lead));

    TouchSet now = Touching(physics, fullKinematic);
    std::vector<Note> want;
    std::vector<bool> multiple;
    auto both = [&](const char* kind, const Touch& t, bool data) {
      Expect(want, kind, t, true, data);
      Expect(want, kind, t, false, data);
      multiple.push_back(t.contacts.size() > 1);
      multiple.push_back(t.contacts.size() > 1);
    };
    for (auto& [k, t] : now)
      if (!before.count(k)) both("Enter", t, true), ++enters;
    for (auto& [k, t] : now)
      if (before.count(k)) both("Stay", t, true), ++stays, multi += t.contacts.size() > 1, kinematic += t.contacts.empty();
    for (auto& [k, t] : before)
      if (!now.count(k)) both("Exit", t, false), ++exits;
    ASSERT_EQ(got.size(), want.size()) << "step " << step << (got.empty() ? "" : ", first: " + Show(got[0]));
    for (size_t i = 0; i < want.size(); ++i)
      ASSERT_TRUE(SameNote(got[i], want[i], multiple[i])) << "step " << step << " note " << i << ": got " << Show(got[i])
                                                          << ", want " << Show(want[i]);
    before = std::move(now);
  }
  // the scene did what it is for
  EXPECT_GT(enters, 100);
  EXPECT_GT(stays, 5000);
  EXPECT_GT(exits, 20);
  EXPECT_GT(removals, 0);
  EXPECT_GT(multi, 0) << "no pair touched through more than one contact";
  EXPECT_GT(kinematic, 0) << "the pin never overlapped the wall";
  EXPECT_GT(gOneWayOff, 0) << "nothing passed up through the ledge";
}

}  // namespace

PINFOLD_COMPONENT(Witness);
