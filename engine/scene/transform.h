#pragma once
// Position with z (sorting), rotation about z in degrees, scale. A negative x
// scale mirrors the object (facing left); the axes come from rotation only.
#include <span>
#include <string>
#include <vector>

#include "engine/base/math.h"

namespace engine {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}

  // local values
  Vec3 localPosition;
  float localRotation = 0;  // degrees about z
  Vec3 localScale{1, 1, 1};
  Vec3 localEulerXY;  // x and y Euler angles, kept for completeness; 2D ignores them

  SceneObject& Owner() const { return owner_; }
  Transform* Parent() const { return parent_; }
  const std::vector<Transform*>& Children() const { return children_; }
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const;
  Transform* Find(const std::string& path) const;  // child path "a/b"
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();

  // Re-parents; with worldPositionStays the world pose is kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);

  // world values
  Vec3 Position() const;
  void SetPosition(Vec3 p);
  void SetPosition(Vec2 p) { SetPosition(Vec3{p, Position().z}); }
  float Rotation() const;  // degrees
  void SetRotation(float degrees);
  Vec3 LossyScale() const;
  // Sign of the accumulated x scale: -1 when mirrored (facing left).
  float FacingSign() const { return LossyScale().x < 0 ? -1.f : 1.f; }

  Vec2 Right() const;  // from rotation only
  Vec2 Up() const;

  Vec2 TransformPoint(Vec2 local) const;
  // Several points, the parents walked once (as many TransformPoint calls give).
  void TransformPoints(std::span<const Vec2> local, std::span<Vec2> world) const;
  Vec2 InverseTransformPoint(Vec2 world) const;
  Vec2 TransformDirection(Vec2 local) const;  // rotation only

  void Translate(Vec3 d) { SetPosition(Position() + d); }
  bool IsChildOf(const Transform* other) const;

 private:
  friend class SceneObject;
  friend class Runtime;
  // 2x3 affine: [a c tx; b d ty]
  struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine operator*(const Affine& o) const;
    Affine Inverse() const;
  };
  Affine LocalMatrix() const;
  Affine WorldMatrix() const;
  float WorldZ() const;

  SceneObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace engine
