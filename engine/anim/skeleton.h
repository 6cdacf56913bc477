#pragma once
// One posed instance of a skeleton: bones with their current local pose and
// world transforms, slots with their current attachment and colour, the skin,
// the flips and the tint of the whole skeleton.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/skeleton_data.h"

namespace engine {

struct Bone {
  const BoneData* data = nullptr;
  int parent = -1;
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;  // local pose
  // world transform in skeleton space: [a c worldX; b d worldY]
  float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;

  void SetToSetupPose();
  Vec2 LocalToWorld(Vec2 p) const { return {a * p.x + c * p.y + worldX, b * p.x + d * p.y + worldY}; }
  float WorldRotation() const;  // degrees
  Vec2 WorldScale() const;
};

struct Slot {
  const SlotData* data = nullptr;
  int bone = 0;
  const AttachmentData* attachment = nullptr;
  std::string attachmentName;
  Color color = Color::White();
};

class Skeleton {
 public:
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);

  const SkeletonData& Data() const { return *data_; }
  std::shared_ptr<const SkeletonData> DataPtr() const { return data_; }
  std::vector<Bone>& Bones() { return bones_; }
  const std::vector<Bone>& Bones() const { return bones_; }
  std::vector<Slot>& Slots() { return slots_; }
  const std::vector<Slot>& Slots() const { return slots_; }

  Bone* FindBone(const std::string& name);
  Slot* FindSlot(const std::string& name);

  // The skin by name; false (skin unchanged) when there is none. Slots keep
  // their attachments until SetSlotsToSetupPose.
  bool SetSkin(const std::string& name);
  const SkinData* Skin() const { return skin_; }
  const std::string& SkinName() const;

  void SetBonesToSetupPose();
  // Every slot back to its setup attachment (looked up in the skin, then the default skin) and colour.
  void SetSlotsToSetupPose();
  void SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
  }
  // The slot's attachment by name; an empty name empties the slot. False when
  // the slot or the attachment does not exist.
  bool SetAttachment(const std::string& slot, const std::string& attachment);
  bool SetAttachment(int slot, const std::string& attachment);
  // The attachment a name means for a slot under the current skin.
  const AttachmentData* GetAttachment(int slot, const std::string& name) const;

  void UpdateWorldTransform();

  Color color = Color::White();  // tint and alpha of the whole skeleton
  bool flipX = false;
  bool flipY = false;

 private:
  std::shared_ptr<const SkeletonData> data_;
  std::vector<Bone> bones_;
  std::vector<Slot> slots_;
  const SkinData* skin_ = nullptr;
};

}  // namespace engine
