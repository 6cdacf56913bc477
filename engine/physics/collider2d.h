#pragma once
// Colliders: box, circle, polygon, edge (open or closed chain) and capsule,
// each with an offset; several per object. A collider joins the nearest
// simulated Rigidbody2D on its object or its parents, or else stands as a
// static collider of its own object. Shapes follow the object's scale
// including its sign (a mirrored object mirrors its colliders) and never
// collapse: below a few millimetres a shape keeps a minimum size.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/physics/layers.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

class b2Body;
class b2Fixture;
struct b2FixtureDef;

namespace engine {

class PhysicsSystem;
class Rigidbody2D;
class Effector2D;

// Maps collider-local points into the body frame and creates fixtures.
class ShapeSink {
 public:
  // 2x2 linear part (columns ex, ey) and translation
  Vec2 ex{1, 0}, ey{0, 1}, t;
  b2Body* body = nullptr;
  b2FixtureDef* def = nullptr;
  std::vector<b2Fixture*>* out = nullptr;

  Vec2 Map(Vec2 p) const { return {ex.x * p.x + ey.x * p.y + t.x, ex.y * p.x + ey.y * p.y + t.y}; }
  // Largest stretch of the map (circles take it as their radius scale).
  float MaxScale() const;
  void AddCircle(Vec2 center, float radius);
  // A circle already in the body frame.
  void AddCircleInBody(Vec2 center, float radius);
  // A convex or concave simple polygon; split into convex pieces as needed.
  void AddPolygon(std::span<const Vec2> points, float radius = 0);
  // Two-sided segments through the points; `loop` closes the chain.
  void AddChain(std::span<const Vec2> points, bool loop);

 private:
  void AddConvex(std::span<const Vec2> mapped, float radius);
};

class Collider2D : public Component {
 public:
  // --- scene data
  bool isTrigger = false;
  // Takes part in the effector on the same object (mask, one-way, surface, point).
  bool usedByEffector = false;
  Vec2 offset;
  // Density counts only for bodies with useAutoMass; triggers add no mass.
  float density = 1;
  float friction = 0.4f;
  float bounciness = 0;
  // A shape only the pointer finds: it touches nothing, adds no mass and no
  // query but picking sees it (a grip larger than the body, like a pin's handle).
  bool pickOnly = false;

  template <class Self>
  static void Describe(Fields<Self>& f) {
    f.Field("isTrigger", &Collider2D::isTrigger);
    f.Field("pickOnly", &Collider2D::pickOnly);
    f.Field("usedByEffector", &Collider2D::usedByEffector);
    f.Field("offset", &Collider2D::offset);
    f.Field("density", &Collider2D::density);
    f.Field("friction", &Collider2D::friction);
    f.Field("bounciness", &Collider2D::bounciness);
  }

  // --- operations
  void OnEnable() override;
  void OnDisable() override;

  // The body this collider moves with, or nullptr for a static collider.
  Rigidbody2D* AttachedRigidbody() const { return attached_; }
  int Layer() const;
  bool IsTouching(const Collider2D* other) const;
  bool IsTouchingLayers(LayerMask mask = LayerMask::Everything()) const;
  // Whether the world point lies inside (as of the last step; edges never contain points).
  bool OverlapPoint(Vec2 worldPoint) const;
  // World bounds of the built shapes; a disabled collider gives the bounds its
  // shape would have. False when it has no shape at all.
  bool Bounds(Vec2* min, Vec2* max) const;
  // Shape change in code takes effect at the next step; this applies it now.
  void Rebuild();
  const std::vector<b2Fixture*>& Fixtures() const { return fixtures_; }
  uint32_t PhysicsId() const { return id_; }

 protected:
  // Shape parameters, compared every step to notice changes made in code.
  struct Sig {
    static constexpr int kMax = 40;
    float v[kMax];
    int n = 0;
    void Add(float x) { if (n < kMax) v[n++] = x; }
    void Add(Vec2 p) { Add(p.x); Add(p.y); }
    void AddPoints(const std::vector<Vec2>& pts);
    bool operator==(const Sig& o) const;
  };
  virtual void Signature(Sig& sig) const = 0;
  // Adds the shapes in collider-local coordinates (offset included by the collider).
  virtual void BuildShapes(ShapeSink& sink) const = 0;
  // Points (collider-local, offset included) whose box holds the shape.
  virtual void Outline(std::vector<Vec2>& out) const = 0;

 private:
  friend class PhysicsSystem;
  friend class Rigidbody2D;
  friend class ContactFilter;
  void Build();
  void DestroyFixtures();
  Rigidbody2D* FindBody() const;
  void FullSignature(Sig& sig) const;

  PhysicsSystem* system_ = nullptr;
  uint32_t id_ = 0;
  bool registered_ = false;
  b2Body* body_ = nullptr;   // the body holding the fixtures
  bool ownsBody_ = false;    // a static body of its own
  Rigidbody2D* attached_ = nullptr;
  std::vector<b2Fixture*> fixtures_;
  Sig signature_;
  size_t componentCount_ = 0;  // when it changes, listeners_ is looked at again
  bool listeners_ = true;       // the object has components other than physics ones
  int stayGeneration_ = -1;     // when it or the component count changes, staysHeard_ is looked at again
  size_t stayComponentCount_ = 0;
  bool staysHeard_[2] = {true, true};  // some component hears collision [0] / trigger [1] stays
  int layer_ = 0;            // as filtered
  Effector2D* effector_ = nullptr;
  Vec2 staticPosition_;      // pose of an own static body as last pushed
  float staticRotation_ = 0;
  size_t index_ = 0;
};

class BoxCollider2D : public Collider2D {
  PINFOLD_TYPE(BoxCollider2D)
 public:
  Vec2 size{1, 1};
  float edgeRadius = 0;
  template <class Self>
  static void Describe(Fields<Self>& f) {
    Collider2D::Describe(f);
    f.Field("size", &BoxCollider2D::size);
    f.Field("edgeRadius", &BoxCollider2D::edgeRadius);
  }

 protected:
  void Signature(Sig& sig) const override;
  void BuildShapes(ShapeSink& sink) const override;
  void Outline(std::vector<Vec2>& out) const override;
};

class CircleCollider2D : public Collider2D {
  PINFOLD_TYPE(CircleCollider2D)
 public:
  float radius = 0.5f;
  template <class Self>
  static void Describe(Fields<Self>& f) {
    Collider2D::Describe(f);
    f.Field("radius", &CircleCollider2D::radius);
  }

 protected:
  void Signature(Sig& sig) const override;
  void BuildShapes(ShapeSink& sink) const override;
  void Outline(std::vector<Vec2>& out) const override;
};

// One closed outline, convex or not (split into convex pieces).
class PolygonCollider2D : public Collider2D {
  PINFOLD_TYPE(PolygonCollider2D)
 public:
  std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
  template <class Self>
  static void Describe(Fields<Self>& f) {
    Collider2D::Describe(f);
    f.Field("points", &PolygonCollider2D::points);
  }

 protected:
  void Signature(Sig& sig) const override;
  void BuildShapes(ShapeSink& sink) const override;
  void Outline(std::vector<Vec2>& out) const override;
};

// A line through the points, solid from both sides; `loop` closes it (a chain).
class EdgeCollider2D : public Collider2D {
  PINFOLD_TYPE(EdgeCollider2D)
 public:
  std::vector<Vec2> points{{-0.5f, 0}, {0.5f, 0}};
  bool loop = false;
  template <class Self>
  static void Describe(Fields<Self>& f) {
    Collider2D::Describe(f);
    f.Field("points", &EdgeCollider2D::points);
    f.Field("loop", &EdgeCollider2D::loop);
  }

 protected:
  void Signature(Sig& sig) const override;
  void BuildShapes(ShapeSink& sink) const override;
  void Outline(std::vector<Vec2>& out) const override;
};

enum class CapsuleDirection2D { Vertical, Horizontal };
PINFOLD_ENUM_NAMES(CapsuleDirection2D, "Vertical", "Horizontal")

class CapsuleCollider2D : public Collider2D {
  PINFOLD_TYPE(CapsuleCollider2D)
 public:
  Vec2 size{0.5f, 1};
  CapsuleDirection2D direction = CapsuleDirection2D::Vertical;
  template <class Self>
  static void Describe(Fields<Self>& f) {
    Collider2D::Describe(f);
    f.Field("size", &CapsuleCollider2D::size);
    f.Field("direction", &CapsuleCollider2D::direction);
  }

 protected:
  void Signature(Sig& sig) const override;
  void BuildShapes(ShapeSink& sink) const override;
  void Outline(std::vector<Vec2>& out) const override;
};

}  // namespace engine
