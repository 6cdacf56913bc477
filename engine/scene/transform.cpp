/*
 * Derives world poses from local values by walking the parent chain on every call; nothing is
 * cached, so a write to a local field shows at once. Points go through 2x3 matrices, while
 * rotation is a plain sum and scale a plain product along the chain, and z is summed apart from
 * both. SetParent keeps the parent pointer and the parent's child list in step, and the sibling
 * and path methods rely on that list.
 */
#include "engine/scene/transform.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"

namespace engine {

// The right operand acts first. With a shift of 5 on the left and a scale of 2 on the right, x = 1
// becomes 2, then 7.
Transform::Affine Transform::Affine::operator*(const Affine& o) const {
  Affine r;
  r.a = a * o.a + c * o.b;
  r.b = b * o.a + d * o.b;
  r.c = a * o.c + c * o.d;
  r.d = b * o.c + d * o.d;
  r.tx = a * o.tx + c * o.ty + tx;
  r.ty = b * o.tx + d * o.ty + ty;
  return r;
}

Transform::Affine Transform::Affine::Inverse() const {
  float det = a * d - b * c;
  Affine r;
  if (std::fabs(det) < 1e-20f) {
    // a collapsed scale: keep the translation invertible at least
    r.tx = -tx;
    r.ty = -ty;
    return r;
  }
  float inv = 1.0f / det;
  r.a = d * inv;
  r.b = -b * inv;
  r.c = -c * inv;
  r.d = a * inv;
  // The shift uses the inverted r.a to r.d, so it must come after them. For scale 2 and tx 6, r.a
  // is 0.5 and r.tx is -3, which takes 6 back to 0.
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  return r;
}

Transform::Affine Transform::LocalMatrix() const {
  float rad = localRotation * kDeg2Rad;
  float cs = std::cos(rad), sn = std::sin(rad);
  Affine m;
  m.a = cs * localScale.x;
  m.b = sn * localScale.x;
  m.c = -sn * localScale.y;
  m.d = cs * localScale.y;
  m.tx = localPosition.x;
  m.ty = localPosition.y;
  return m;
}

Transform::Affine Transform::WorldMatrix() const {
  Affine m = LocalMatrix();
  // Walking upwards, each parent goes on the left so that it applies after everything below it.
  for (const Transform* p = parent_; p; p = p->parent_) m = p->LocalMatrix() * m;
  return m;
}

float Transform::WorldZ() const {
  float z = localPosition.z;
  for (const Transform* p = parent_; p; p = p->parent_) z += p->localPosition.z;
  return z;
}

Transform* Transform::GetChild(int i) const {
  return i >= 0 && i < ChildCount() ? children_[static_cast<size_t>(i)] : nullptr;
}

Transform* Transform::Find(const std::string& path) const {
  const Transform* cur = this;
  size_t start = 0;
  // The <= gives an empty path one pass, looking for a child with an empty name, so it does not
  // return this transform; callers wanting that test for empty first. Among siblings of one name
  // the first is followed, with no return to try another.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string part = path.substr(start, end - start);
    const Transform* next = nullptr;
    for (Transform* ch : cur->children_)
      if (ch->owner_.name == part) {
        next = ch;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    start = end + 1;
  }
  return const_cast<Transform*>(cur);
}

int Transform::SiblingIndex() const {
  if (!parent_) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& v = parent_->children_;
  v.erase(std::find(v.begin(), v.end(), this));
  // Clamping after the erase makes the size the last valid slot: with three children, index 5
  // becomes 2, the end. SetAsLastSibling depends on this.
  index = std::clamp(index, 0, static_cast<int>(v.size()));
  v.insert(v.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* p = this; p; p = p->parent_)
    if (p == other) return true;
  return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // IsChildOf also counts a transform as its own child, so this refuses both itself and its
  // descendants as parent, which would close the chain into an endless loop.
  if (parent == parent_ || (parent && parent->IsChildOf(this))) return;
  // The world pose must be read before the links change, as it depends on the old parents.
  Vec3 pos = Position();
  float rot = Rotation();
  Vec3 scale = LossyScale();
  if (parent_) {
    auto& v = parent_->children_;
    v.erase(std::find(v.begin(), v.end(), this));
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    SetPosition(pos);
    SetRotation(rot);
    Vec3 ps = parent_ ? parent_->LossyScale() : Vec3::One();
    // World scale 6 under a parent scale of 2 gives local 3. On an axis where the parent's scale
    // is 0, the world value is taken as it is to avoid dividing by zero.
    localScale = {ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                  ps.z != 0 ? scale.z / ps.z : scale.z};
  }
}

Vec3 Transform::Position() const {
  Affine m = WorldMatrix();
  return {m.tx, m.ty, WorldZ()};
}

void Transform::SetPosition(Vec3 p) {
  if (!parent_) {
    localPosition = p;
    return;
  }
  Vec2 l = parent_->WorldMatrix().Inverse().Apply(p.xy());
  // z has no part in the matrix, so it is offset by the parent's sum alone: 5 under a parent at 3
  // gives 2.
  localPosition = {l.x, l.y, p.z - parent_->WorldZ()};
}

// The sum is not wrapped, so 350 under 20 gives 370, and mirroring by a negative scale does not
// alter it.
float Transform::Rotation() const {
  float r = localRotation;
  for (const Transform* p = parent_; p; p = p->parent_) r += p->localRotation;
  return r;
}

void Transform::SetRotation(float degrees) { localRotation = degrees - (parent_ ? parent_->Rotation() : 0.f); }

Vec3 Transform::LossyScale() const {
  Vec3 s = localScale;
  for (const Transform* p = parent_; p; p = p->parent_) s = {s.x * p->localScale.x, s.y * p->localScale.y, s.z * p->localScale.z};
  return s;
}

Vec2 Transform::Right() const {
  float r = Rotation() * kDeg2Rad;
  return {std::cos(r), std::sin(r)};
}

Vec2 Transform::Up() const {
  float r = Rotation() * kDeg2Rad;
  return {-std::sin(r), std::cos(r)};
}

Vec2 Transform::TransformPoint(Vec2 local) const { return WorldMatrix().Apply(local); }

void Transform::TransformPoints(std::span<const Vec2> local, std::span<Vec2> world) const {
  Affine m = WorldMatrix();
  // Stops at the shorter span, leaving any further outputs untouched.
  for (size_t i = 0; i < local.size() && i < world.size(); ++i) world[i] = m.Apply(local[i]);
}
Vec2 Transform::InverseTransformPoint(Vec2 world) const { return WorldMatrix().Inverse().Apply(world); }

// Scale and position are left out, so length is kept and a mirrored object does not flip the
// result. At 90 degrees (1, 0) becomes (0, 1).
Vec2 Transform::TransformDirection(Vec2 local) const {
  float r = Rotation() * kDeg2Rad;
  float cs = std::cos(r), sn = std::sin(r);
  return {cs * local.x - sn * local.y, sn * local.x + cs * local.y};
}

}  // namespace engine
