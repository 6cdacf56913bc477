/*
 * Builds a posed copy of shared skeleton data and turns its local bone poses into world
 * transforms. The constructor copies each bone and slot, takes the default skin, puts the slots in
 * their setup state and computes the first transforms. After that, a change to a local pose shows
 * only once UpdateWorldTransform has run again, and a skin change reaches the slots only through a
 * new attachment lookup. Bones, slots and the skin point into the data, which the shared pointer
 * keeps alive.
 */
#include "engine/anim/skeleton.h"

#include <cmath>

namespace engine {

namespace {
// SkinName returns a reference, so the empty answer needs a string that outlives the call.
const std::string kNoSkin;
}

void Bone::SetToSetupPose() {
  x = data->x;
  y = data->y;
  rotation = data->rotation;
  scaleX = data->scaleX;
  scaleY = data->scaleY;
}

float Bone::WorldRotation() const { return std::atan2(b, a) * kRad2Deg; }

// Lengths alone lose a mirror, so a negative determinant is put on y: with a = -1 and d = 1 the
// result is (1, -1), which matches a WorldRotation of 180.
Vec2 Bone::WorldScale() const {
  float det = a * d - b * c;
  float sx = std::sqrt(a * a + b * b);
  float sy = std::sqrt(c * c + d * d);
  return {sx, det < 0 ? -sy : sy};
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  for (auto& bd : data_->bones) {
    Bone b;
    b.data = &bd;
    b.parent = bd.parent;
    b.SetToSetupPose();
    bones_.push_back(b);
  }
  for (auto& sd : data_->slots) {
    Slot s;
    s.data = &sd;
    s.bone = sd.bone;
    slots_.push_back(s);
  }
  skin_ = data_->DefaultSkin();
  SetSlotsToSetupPose();
  UpdateWorldTransform();
}

Bone* Skeleton::FindBone(const std::string& name) {
  int i = data_->FindBone(name);
  return i < 0 ? nullptr : &bones_[static_cast<size_t>(i)];
}

Slot* Skeleton::FindSlot(const std::string& name) {
  int i = data_->FindSlot(name);
  return i < 0 ? nullptr : &slots_[static_cast<size_t>(i)];
}

bool Skeleton::SetSkin(const std::string& name) {
  const SkinData* s = data_->FindSkin(name);
  if (!s) return false;
  skin_ = s;
  return true;
}

const std::string& Skeleton::SkinName() const { return skin_ ? skin_->name : kNoSkin; }

void Skeleton::SetBonesToSetupPose() {
  for (auto& b : bones_) b.SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
  for (size_t i = 0; i < slots_.size(); ++i) {
    Slot& s = slots_[i];
    s.color = s.data->color;
    s.attachmentName = s.data->attachment;
    s.attachment = s.attachmentName.empty() ? nullptr : GetAttachment(static_cast<int>(i), s.attachmentName);
  }
}

const AttachmentData* Skeleton::GetAttachment(int slot, const std::string& name) const {
  if (skin_)
    if (const AttachmentData* a = skin_->Find(slot, name)) return a;
  if (const SkinData* def = data_->DefaultSkin())
    if (const AttachmentData* a = def->Find(slot, name)) return a;
  return nullptr;
}

bool Skeleton::SetAttachment(int slot, const std::string& attachment) {
  if (slot < 0 || static_cast<size_t>(slot) >= slots_.size()) return false;
  Slot& s = slots_[static_cast<size_t>(slot)];
  if (attachment.empty()) {
    s.attachment = nullptr;
    s.attachmentName.clear();
    return true;
  }
  // Looked up before the slot is touched, so an unknown name leaves the old attachment in place.
  const AttachmentData* a = GetAttachment(slot, attachment);
  if (!a) return false;
  s.attachment = a;
  s.attachmentName = attachment;
  return true;
}

bool Skeleton::SetAttachment(const std::string& slot, const std::string& attachment) {
  return SetAttachment(data_->FindSlot(slot), attachment);
}

void Skeleton::UpdateWorldTransform() {
  // One pass is enough because a parent comes before its children in the list, so its matrix is
  // already final when a child reads it.
  for (auto& b : bones_) {
    float r = b.rotation * kDeg2Rad;
    float cs = std::cos(r), sn = std::sin(r);
    float la = cs * b.scaleX, lb = sn * b.scaleX, lc = -sn * b.scaleY, ld = cs * b.scaleY;
    if (b.parent < 0) {
      b.a = la, b.b = lb, b.c = lc, b.d = ld;
      b.worldX = b.x, b.worldY = b.y;
    } else {
      const Bone& p = bones_[static_cast<size_t>(b.parent)];
      b.a = p.a * la + p.c * lb;
      b.b = p.b * la + p.d * lb;
      b.c = p.a * lc + p.c * ld;
      b.d = p.b * lc + p.d * ld;
      b.worldX = p.a * b.x + p.c * b.y + p.worldX;
      b.worldY = p.b * b.x + p.d * b.y + p.worldY;
    }
  }
}

}  // namespace engine
