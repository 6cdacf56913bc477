/*
 * Turns collider components into Box2D fixtures. Build picks the body, either the nearest
 * Rigidbody2D's or a static one the collider owns. ComputeMap then works out the map from the
 * collider's local space into that body's frame, and BuildShapes sends the shapes through a
 * ShapeSink, which applies the map and creates the fixtures. FullSignature records in signature_
 * the values they were made from. Fixtures are not edited in place: a rebuild destroys them and
 * creates new ones. Outline gives Bounds an approximate shape when there is no fixture to measure.
 */
#include "engine/physics/collider2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/physics/effector2d.h"
#include "engine/physics/finite.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"

namespace engine {
namespace {

// Smallest size a shape keeps when its object shrinks toward scale 0.
constexpr float kMinSize = 0.01f;
constexpr float kMinArea = kMinSize * kMinSize;
constexpr size_t kMaxPolygonPoints = 256;
// Beyond this a coordinate or size is a data fault, not a level: such shapes are not built.
constexpr float kMaxCoordinate = 1e5f;

bool Sane(Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) <= kMaxCoordinate && std::fabs(p.y) <= kMaxCoordinate; }

// Twice the signed area of triangle o, a, b: above 0 for a left turn at a, 0 on a line. (0,0),
// (1,0), (0,1) gives 1.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Shoelace sum: positive for counter-clockwise points, negative for clockwise ones, 0 for an empty
// list.
float SignedArea(std::span<const Vec2> p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const Vec2& u = p[i];
    const Vec2& v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return a * 0.5f;
}

// Drops points closer than Box2D welds, and consecutive repeats.
std::vector<Vec2> Weld(std::span<const Vec2> in, bool closed) {
  std::vector<Vec2> out;
  const float d2 = b2_linearSlop * b2_linearSlop;
  for (Vec2 p : in) {
    if (!Sane(p)) continue;
    // Measured from the last point kept, not the last one read, so a run of tiny steps still
    // leaves a point once it has moved far enough.
    if (!out.empty() && (p - out.back()).SqrLength() < d2) continue;
    out.push_back(p);
  }
  if (closed)
    while (out.size() > 1 && (out.front() - out.back()).SqrLength() < d2) out.pop_back();
  return out;
}

// Monotone chain: the sorted points build the lower hull left to right, then the upper one back,
// which gives counter-clockwise order. Popping on <= 0 also drops points along a straight edge, so
// points on one line end as 2 and AddPolygon sees a collapsed shape.
std::vector<Vec2> ConvexHull(std::vector<Vec2> p) {
  std::sort(p.begin(), p.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  if (p.size() < 3) return p;
  std::vector<Vec2> h(2 * p.size());
  size_t k = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && Cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    h[k++] = p[i];
  }
  for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && Cross(h[k - 2], h[k - 1], p[i - 1]) <= 0) --k;
    h[k++] = p[i - 1];
  }
  // The upper pass ends on the start point again, so the last entry is dropped.
  h.resize(k - 1);
  return h;
}

bool IsConvexCCW(std::span<const Vec2> p) {
  for (size_t i = 0; i < p.size(); ++i)
    if (Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) < 0) return false;
  return true;
}

bool PointInTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Ear clipping of a counter-clockwise simple polygon.
std::vector<std::array<Vec2, 3>> Triangulate(std::vector<Vec2> p) {
  // Cuts off one corner at a time, so n points give n - 2 triangles: an L of 6 points gives 4. A
  // corner qualifies when it turns left and no other point lies in or on its triangle.
  std::vector<std::array<Vec2, 3>> tris;
  size_t guard = 0;
  while (p.size() > 3 && guard++ < 4 * kMaxPolygonPoints * kMaxPolygonPoints) {
    bool clipped = false;
    for (size_t i = 0; i < p.size(); ++i) {
      Vec2 a = p[(i + p.size() - 1) % p.size()], b = p[i], c = p[(i + 1) % p.size()];
      if (Cross(a, b, c) <= 0) continue;
      bool inside = false;
      for (size_t j = 0; j < p.size() && !inside; ++j) {
        Vec2 q = p[j];
        if (q == a || q == b || q == c) continue;
        inside = PointInTriangle(q, a, b, c);
      }
      if (inside) continue;
      tris.push_back({a, b, c});
      p.erase(p.begin() + static_cast<long>(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // not simple: the caller falls back to the hull
  }
  // Another count means clipping stopped halfway; the partial result is thrown away so that the
  // caller never builds half a shape.
  if (p.size() == 3) tris.push_back({p[0], p[1], p[2]});
  else tris.clear();
  return tris;
}

}  // namespace

// --- ShapeSink -------------------------------------------------------------------

float ShapeSink::MaxScale() const { return std::max(ex.Length(), ey.Length()); }

// The fixture has to stay a circle, so uneven scale uses the longer axis: radius 0.5 under scale
// (2, 1) becomes 1.
void ShapeSink::AddCircle(Vec2 center, float radius) { AddCircleInBody(Map(center), std::fabs(radius) * MaxScale()); }

// Takes values already in the body's frame. Non-finite or huge ones add no fixture, and a tiny
// radius is raised to 0.005.
void ShapeSink::AddCircleInBody(Vec2 c, float r) {
  if (!Sane(c) || !std::isfinite(r) || r > kMaxCoordinate) return;
  b2CircleShape s;
  s.m_p.Set(c.x, c.y);
  s.m_radius = std::max(r, kMinSize * 0.5f);
  // CreateFixture clones the shape, so one on the stack is enough.
  def->shape = &s;
  out->push_back(body->CreateFixture(def));
}

void ShapeSink::AddConvex(std::span<const Vec2> mapped, float radius) {
  // mapped: a counter-clockwise convex hull, points apart, area checked
  auto emit = [&](std::span<const Vec2> piece) {
    b2Vec2 v[b2_maxPolygonVertices];
    for (size_t i = 0; i < piece.size(); ++i) v[i].Set(piece[i].x, piece[i].y);
    b2PolygonShape s;
    s.Set(v, static_cast<int32>(piece.size()));
    s.m_radius = b2_polygonRadius + physics::NonNegative(radius, 1e3f);
    def->shape = &s;
    out->push_back(body->CreateFixture(def));
  };
  if (mapped.size() <= static_cast<size_t>(b2_maxPolygonVertices)) {
    emit(mapped);
    return;
  }
  // a fan of pieces sharing the first point
  for (size_t start = 1; start + 1 < mapped.size(); start += b2_maxPolygonVertices - 2) {
    // With Box2D's usual limit of 8 points the start moves by 6, so neighbouring pieces share an
    // edge: 12 points give 0, 1..7 and 0, 7..11.
    Vec2 piece[b2_maxPolygonVertices];
    size_t n = 0;
    piece[n++] = mapped[0];
    for (size_t i = start; i < mapped.size() && n < static_cast<size_t>(b2_maxPolygonVertices); ++i) piece[n++] = mapped[i];
    if (n >= 3 && std::fabs(SignedArea({piece, n})) >= kMinArea) emit({piece, n});
  }
}

// Maps, welds and orients the points, then builds a small box for a collapsed shape, one convex
// shape when the outline allows it, or triangles. The hull is the fallback when triangulation
// fails.
void ShapeSink::AddPolygon(std::span<const Vec2> points, float radius) {
  std::vector<Vec2> mapped;
  mapped.reserve(points.size());
  for (Vec2 p : points.first(std::min(points.size(), kMaxPolygonPoints))) mapped.push_back(Map(p));
  mapped = Weld(mapped, true);
  float area = mapped.size() >= 3 ? SignedArea(mapped) : 0.f;
  // A mirroring scale turns the order round; the convexity test and ear clipping both need
  // counter-clockwise points.
  if (area < 0) std::reverse(mapped.begin(), mapped.end());
  std::vector<Vec2> hull = ConvexHull(mapped);
  if (hull.size() < 3 || !(std::fabs(SignedArea(hull)) >= kMinArea)) {
    // collapsed (scale near 0, or points on a line): a small box where it was
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    if (mapped.empty()) mapped.push_back(Map({0, 0}));
    // Weld has dropped bad points already, so only the mapped origin added just above can fail
    // this.
    if (!Sane(mapped[0])) return;
    for (Vec2 p : mapped) {
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    Vec2 c = (lo + hi) * 0.5f;
    // Points (0,0) and (2,0) give a box 2 wide and 0.01 high around (1,0).
    float hx = std::max((hi.x - lo.x) * 0.5f, kMinSize * 0.5f), hy = std::max((hi.y - lo.y) * 0.5f, kMinSize * 0.5f);
    Vec2 box[4] = {{c.x - hx, c.y - hy}, {c.x + hx, c.y - hy}, {c.x + hx, c.y + hy}, {c.x - hx, c.y + hy}};
    AddConvex(box, radius);
    return;
  }
  if (hull.size() == mapped.size() && IsConvexCCW(mapped)) {
    AddConvex(hull, radius);
    return;
  }
  auto tris = Triangulate(mapped);
  if (tris.empty()) {
    AddConvex(hull, radius);
    return;
  }
  // Slivers are left out one by one; if that leaves nothing, the hull is used so that the collider
  // keeps a shape.
  size_t before = out->size();
  for (auto& t : tris)
    if (SignedArea(t) >= kMinArea) AddConvex(t, radius);
  if (out->size() == before) AddConvex(hull, radius);
}

void ShapeSink::AddChain(std::span<const Vec2> points, bool loop) {
  std::vector<Vec2> mapped;
  mapped.reserve(points.size());
  for (Vec2 p : points) mapped.push_back(Map(p));
  mapped = Weld(mapped, loop);
  if (mapped.size() < 2) return;
  // n points make n - 1 segments, or n when looped. Two points stay one segment even then, as the
  // closing one would repeat it.
  size_t segments = loop && mapped.size() > 2 ? mapped.size() : mapped.size() - 1;
  for (size_t i = 0; i < segments; ++i) {
    Vec2 a = mapped[i], b = mapped[(i + 1) % mapped.size()];
    b2EdgeShape s;
    s.SetTwoSided(b2Vec2(a.x, a.y), b2Vec2(b.x, b.y));
    def->shape = &s;
    out->push_back(body->CreateFixture(def));
  }
}

// --- Collider2D ------------------------------------------------------------------

void Collider2D::Sig::AddPoints(const std::vector<Vec2>& pts) {
  // count and a hash of the bits stand for the list
  uint64_t h = 1469598103934665603ull;
  for (Vec2 p : pts) {
    uint32_t b[2];
    std::memcpy(b, &p, sizeof b);
    h = (h ^ b[0]) * 1099511628211ull;
    h = (h ^ b[1]) * 1099511628211ull;
  }
  Add(static_cast<float>(pts.size()));
  uint32_t lo = static_cast<uint32_t>(h), hi = static_cast<uint32_t>(h >> 32);
  float f[2];
  std::memcpy(f, &lo, 4);
  std::memcpy(f + 1, &hi, 4);
  // stored as raw bits: compared with memcmp, never as numbers
  Add(f[0]);
  Add(f[1]);
}

// Bitwise: a NaN with the same bits equals itself and does not look like a change every time,
// while 0 and -0 differ.
bool Collider2D::Sig::operator==(const Sig& o) const {
  return n == o.n && std::memcmp(v, o.v, sizeof(float) * static_cast<size_t>(n)) == 0;
}

int Collider2D::Layer() const { return gameObject().layer; }

void Collider2D::OnEnable() {
  Runtime* rt = Runtime::Current();
  if (!rt) return;
  PhysicsSystem::Of(*rt).Add(this);
}

void Collider2D::OnDisable() {
  if (system_) system_->Remove(this);
}

// Searches the object itself, then its parents upward. A Rigidbody2D that has no Box2D body yet is
// passed over and the search goes on.
Rigidbody2D* Collider2D::FindBody() const {
  for (const Transform* t = &transform(); t; t = t->Parent())
    for (auto& c : t->Owner().Components())
      if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get()); rb && rb->body_) return rb;
  return nullptr;
}

namespace {
// A 2D affine map: ex and ey are the images of the unit axes, t that of the origin. Then applies
// inner first: an outer scale of 2 with t (1,0) takes an inner t of (3,0) to (7,0).
struct Lin {
  Vec2 ex{1, 0}, ey{0, 1}, t;
  Lin Then(const Lin& inner) const {  // this * inner
    Lin r;
    r.ex = {ex.x * inner.ex.x + ey.x * inner.ex.y, ex.y * inner.ex.x + ey.y * inner.ex.y};
    r.ey = {ex.x * inner.ey.x + ey.x * inner.ey.y, ex.y * inner.ey.x + ey.y * inner.ey.y};
    r.t = {ex.x * inner.t.x + ey.x * inner.t.y + t.x, ex.y * inner.t.x + ey.y * inner.t.y + t.y};
    return r;
  }
};

// Scale first, then rotation, then position: 90 degrees with scale (2, 1) gives ex (0, 2) and ey
// (-1, 0).
Lin LocalOf(const Transform& t) {
  float r = t.localRotation * kDeg2Rad;
  float cs = std::cos(r), sn = std::sin(r);
  Lin m;
  m.ex = {cs * t.localScale.x, sn * t.localScale.x};
  m.ey = {-sn * t.localScale.y, cs * t.localScale.y};
  m.t = {t.localPosition.x, t.localPosition.y};
  return m;
}

// Keeps a moving body's map from changing in its last bits from step to step.
float Steady(float v) { return std::round(v * 65536.0f) / 65536.0f; }

// The map from the collider object's local space into the body's frame.
void ComputeMap(const Transform& own, const Transform& bodyT, ShapeSink& s) {
  if (!bodyT.Parent() && (&own == &bodyT || own.IsChildOf(&bodyT))) {
    // exact: the body's own scale, then the local poses down to the collider
    Lin m;
    // The Box2D body carries position and rotation but no scale, so of the body's own pose only
    // the scale goes into the map.
    m.ex = {bodyT.localScale.x, 0};
    m.ey = {0, bodyT.localScale.y};
    Lin chain;
    // Walks upward, putting each parent's map outside what is collected so far. For a collider on
    // the body's own object the loop does nothing and the chain stays the identity.
    for (const Transform* t = &own; t && t != &bodyT; t = t->Parent()) chain = LocalOf(*t).Then(chain);
    m = m.Then(chain);
    s.ex = m.ex;
    s.ey = m.ey;
    s.t = m.t;
    return;
  }
  // Otherwise both poses come from the world: subtract the body's position and turn back by its
  // rotation. Scale stays in the axes.
  Vec2 bp = bodyT.Position().xy();
  float br = bodyT.Rotation() * kDeg2Rad;
  float cs = std::cos(-br), sn = std::sin(-br);
  auto rot = [&](Vec2 v) { return Vec2{cs * v.x - sn * v.y, sn * v.x + cs * v.y}; };
  // the collider's origin and unit axes in the world, its parents walked once
  static constexpr Vec2 kFrame[3] = {{0, 0}, {1, 0}, {0, 1}};
  Vec2 w[3];
  own.TransformPoints(kFrame, w);
  Vec2 o = w[0];
  s.t = rot(o - bp);
  s.ex = rot(w[1] - o);
  s.ey = rot(w[2] - o);
  for (Vec2* v : {&s.t, &s.ex, &s.ey}) *v = {Steady(v->x), Steady(v->y)};
}
}  // namespace

// Lists the values the fixtures depend on, in a fixed order. A new field that affects BuildShapes
// or the fixture definition has to be added here or in Signature, or changing it leaves the
// signature equal. The map is relative to attached_, so that must be up to date before the call.
void Collider2D::FullSignature(Sig& sig) const {
  sig.n = 0;
  Signature(sig);
  sig.Add(isTrigger ? 1.f : 0.f);
  sig.Add(pickOnly ? 1.f : 0.f);
  sig.Add(usedByEffector ? 1.f : 0.f);
  sig.Add(offset);
  sig.Add(density);
  sig.Add(friction);
  sig.Add(bounciness);
  ShapeSink m;
  const Transform& bt = attached_ ? attached_->transform() : transform();
  ComputeMap(transform(), bt, m);
  sig.Add(m.ex);
  sig.Add(m.ey);
  sig.Add(m.t);
}

// Neighbours are woken while the fixtures still exist. Fixtures go one by one because a
// Rigidbody2D's body may carry those of other colliders too, and only a body this collider owns is
// destroyed with them.
void Collider2D::DestroyFixtures() {
  if (system_) system_->KinematicContactsStale();
  if (attached_ && !fixtures_.empty()) attached_->massDirty_ = true;
  if (body_) {
    if (!fixtures_.empty()) PhysicsSystem::WakeAround(body_);
    for (b2Fixture* f : fixtures_) body_->DestroyFixture(f);
  }
  fixtures_.clear();
  if (ownsBody_ && body_ && system_) system_->World().DestroyBody(body_);
  body_ = nullptr;
  ownsBody_ = false;
  attached_ = nullptr;
}

// Does nothing until the collider is registered with a system. Also handles a change of body, for
// example after the object moved under another parent.
void Collider2D::Build() {
  if (!system_ || !registered_) return;
  system_->KinematicContactsStale();
  Rigidbody2D* rb = FindBody();
  // keep an own static body when staying static (its pose is pushed separately)
  if (!rb && ownsBody_ && body_) {
    PhysicsSystem::WakeAround(body_);
    for (b2Fixture* f : fixtures_) body_->DestroyFixture(f);
    fixtures_.clear();
  } else {
    // A collider that moves to another body changes the mass of both: the old one is marked here,
    // before attached_ is cleared, the new one below.
    if (attached_) attached_->massDirty_ = true;
    DestroyFixtures();
  }
  attached_ = rb;
  if (rb) {
    body_ = rb->body_;
    ownsBody_ = false;
    rb->massDirty_ = true;
  } else if (!body_) {
    b2BodyDef d;
    d.type = b2_staticBody;
    const Transform& t = transform();
    // Without a parent the local pose is the world pose. The values are remembered as they are;
    // the Box2D body gets bounded ones.
    staticPosition_ = t.Parent() ? t.Position().xy() : t.localPosition.xy();
    staticRotation_ = t.Parent() ? t.Rotation() : t.localRotation;
    Vec2 p = physics::Bounded(staticPosition_, physics::kMaxPosition);
    d.position.Set(p.x, p.y);
    d.angle = physics::Bounded(staticRotation_, physics::kMaxDegrees) * kDeg2Rad;
    body_ = system_->World().CreateBody(&d);
    ownsBody_ = true;
  }
  layer_ = gameObject().layer;
  effector_ = nullptr;
  if (usedByEffector)
    for (auto& c : gameObject().Components())
      if (auto* e = dynamic_cast<Effector2D*>(c.get()); e && e->IsActiveAndEnabled()) {
        effector_ = e;
        break;
      }
  b2FixtureDef def;
  def.friction = physics::NonNegative(friction, 1e3f);
  def.restitution = physics::NonNegative(bounciness, 10.f);
  // mass comes from the colliders' density in Rigidbody2D::ApplyMass
  def.density = 0;
  def.isSensor = isTrigger || pickOnly;
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  ShapeSink sink;
  ComputeMap(transform(), rb ? rb->transform() : transform(), sink);
  sink.body = body_;
  sink.def = &def;
  sink.out = &fixtures_;
  BuildShapes(sink);
  // Taken after attached_ is set, so it holds the same map the shapes were built with.
  FullSignature(signature_);
  PhysicsSystem::WakeAround(body_);
}

void Collider2D::Rebuild() { Build(); }

bool Collider2D::IsTouching(const Collider2D* other) const { return system_ && system_->IsTouching(this, other); }

bool Collider2D::IsTouchingLayers(LayerMask mask) const { return system_ && system_->IsTouchingLayers(this, mask); }

// A collider without fixtures contains no point, and neither does an EdgeCollider2D, since Box2D
// edges have no inside.
bool Collider2D::OverlapPoint(Vec2 p) const {
  for (b2Fixture* f : fixtures_)
    if (f->TestPoint(b2Vec2(p.x, p.y))) return true;
  return false;
}

// World-space box around the fixtures, computed afresh from their shapes. Returns false and leaves
// min and max untouched when there is nothing to measure; either pointer may be null.
bool Collider2D::Bounds(Vec2* min, Vec2* max) const {
  bool any = false;
  b2AABB box;
  box.lowerBound.SetZero();
  box.upperBound.SetZero();
  for (b2Fixture* f : fixtures_) {
    for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
      b2AABB a;
      f->GetShape()->ComputeAABB(&a, f->GetBody()->GetTransform(), i);
      if (!any) box = a;
      else box.Combine(a);
      any = true;
    }
  }
  if (!any) {
    // not built (disabled): where the shape would be
    std::vector<Vec2> pts;
    Outline(pts);
    for (Vec2 p : pts) {
      Vec2 w = transform().TransformPoint(p);
      if (!std::isfinite(w.x) || !std::isfinite(w.y)) continue;
      b2AABB a;
      a.lowerBound.Set(w.x, w.y);
      a.upperBound = a.lowerBound;
      if (!any) box = a;
      else box.Combine(a);
      any = true;
    }
  }
  if (any) {
    if (min) *min = {box.lowerBound.x, box.lowerBound.y};
    if (max) *max = {box.upperBound.x, box.upperBound.y};
  }
  return any;
}

namespace {
void BoxOutline(Vec2 c, Vec2 h, std::vector<Vec2>& out) {
  out.insert(out.end(), {{c.x - h.x, c.y - h.y}, {c.x + h.x, c.y - h.y}, {c.x + h.x, c.y + h.y}, {c.x - h.x, c.y + h.y}});
}
}  // namespace

// edgeRadius lies outside size: size (2, 1) with radius 0.1 reaches 1.1 and 0.6 from the centre.
void BoxCollider2D::Outline(std::vector<Vec2>& out) const {
  BoxOutline(offset, Vec2{std::fabs(size.x), std::fabs(size.y)} * 0.5f + Vec2{edgeRadius, edgeRadius}, out);
}

void CircleCollider2D::Outline(std::vector<Vec2>& out) const {
  BoxOutline(offset, {std::fabs(radius), std::fabs(radius)}, out);
}

void PolygonCollider2D::Outline(std::vector<Vec2>& out) const {
  for (Vec2 p : points) out.push_back(p + offset);
}

void EdgeCollider2D::Outline(std::vector<Vec2>& out) const {
  for (Vec2 p : points) out.push_back(p + offset);
}

void CapsuleCollider2D::Outline(std::vector<Vec2>& out) const {
  BoxOutline(offset, {std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f}, out);
}

// --- shapes ----------------------------------------------------------------------

void BoxCollider2D::Signature(Sig& sig) const {
  sig.Add(1);
  sig.Add(size);
  sig.Add(edgeRadius);
}

void BoxCollider2D::BuildShapes(ShapeSink& sink) const {
  Vec2 h{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
  Vec2 c = offset;
  Vec2 corners[4] = {{c.x - h.x, c.y - h.y}, {c.x + h.x, c.y - h.y}, {c.x + h.x, c.y + h.y}, {c.x - h.x, c.y + h.y}};
  // AddPolygon maps the corners but not the radius, which is therefore scaled here.
  sink.AddPolygon(corners, edgeRadius * sink.MaxScale());
}

void CircleCollider2D::Signature(Sig& sig) const {
  sig.Add(2);
  sig.Add(radius);
}

void CircleCollider2D::BuildShapes(ShapeSink& sink) const { sink.AddCircle(offset, radius); }

void PolygonCollider2D::Signature(Sig& sig) const {
  sig.Add(3);
  sig.AddPoints(points);
}

void PolygonCollider2D::BuildShapes(ShapeSink& sink) const {
  std::vector<Vec2> p;
  p.reserve(points.size());
  for (Vec2 q : points) p.push_back(q + offset);
  if (p.size() < 3) {
    // too few points to enclose anything: the smallest box
    if (p.empty()) p.push_back(offset);
  }
  sink.AddPolygon(p);
}

void EdgeCollider2D::Signature(Sig& sig) const {
  sig.Add(4);
  sig.AddPoints(points);
  sig.Add(loop ? 1.f : 0.f);
}

void EdgeCollider2D::BuildShapes(ShapeSink& sink) const {
  std::vector<Vec2> p;
  p.reserve(points.size());
  for (Vec2 q : points) p.push_back(q + offset);
  sink.AddChain(p, loop);
}

void CapsuleCollider2D::Signature(Sig& sig) const {
  sig.Add(5);
  sig.Add(size);
  sig.Add(direction == CapsuleDirection2D::Vertical ? 0.f : 1.f);
}

void CapsuleCollider2D::BuildShapes(ShapeSink& sink) const {
  float w = std::fabs(size.x), h = std::fabs(size.y);
  bool vertical = direction == CapsuleDirection2D::Vertical;
  // Size (1, 3) upright gives r 0.5 and len 1, so the caps sit 1 above and below the centre. len
  // is negative when the capsule is wider than long.
  float r = (vertical ? w : h) * 0.5f;
  float len = (vertical ? h : w) * 0.5f - r;  // half distance between the cap centres
  // scale of the map along the capsule's long and short axes
  Vec2 longAxis = vertical ? sink.ey : sink.ex, shortAxis = vertical ? sink.ex : sink.ey;
  float rs = r * shortAxis.Length();
  // Also catches a negative or NaN len. Size (3, 1) upright has r 1.5 and len -1 and becomes a
  // circle of radius 1.5 at scale 1.
  if (!(len * longAxis.Length() > kMinSize * 0.5f)) {
    // too short for a middle part: one circle
    sink.AddCircleInBody(sink.Map(offset), std::max(rs, std::max(r, len + r) * longAxis.Length()));
    return;
  }
  Vec2 dir = vertical ? Vec2{0, 1} : Vec2{1, 0};
  Vec2 side = vertical ? Vec2{1, 0} : Vec2{0, 1};
  Vec2 a = offset + dir * len, b = offset - dir * len;
  // rs follows the short axis alone, so the caps stay flush with the straight sides when the
  // capsule is stretched lengthwise; AddCircle would use the larger scale.
  for (Vec2 c : {a, b}) sink.AddCircleInBody(sink.Map(c), rs);
  // For a horizontal capsule these corners run clockwise; AddPolygon turns them round.
  Vec2 quad[4] = {a - side * r, b - side * r, b + side * r, a + side * r};
  sink.AddPolygon(quad);
}

PINFOLD_COMPONENT(BoxCollider2D);
PINFOLD_COMPONENT(CircleCollider2D);
PINFOLD_COMPONENT(PolygonCollider2D);
PINFOLD_COMPONENT(EdgeCollider2D);
PINFOLD_COMPONENT(CapsuleCollider2D);

}  // namespace engine
