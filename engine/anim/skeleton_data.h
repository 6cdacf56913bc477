#pragma once
// The shared, read-only data of a skeleton, loaded once per name from
// assets/skeletons/<name>.json (the format is described in
// assets/skeletons/README.md): bones with their setup pose, slots in draw
// order, skins of attachments, event names and animations of keyframes.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/tween/ease.h"

namespace engine {

struct BoneData {
  std::string name;
  int parent = -1;  // index of the parent bone; -1 for the root
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  float length = 0;
};

struct SlotData {
  std::string name;
  int bone = 0;
  std::string attachment;  // setup attachment; empty for none
  Color color = Color::White();
};

// An SVG image placed in its bone's space: its pivot lands at (x, y).
struct AttachmentData {
  std::string name;
  std::string image;  // art name under assets/art/
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  Color color = Color::White();
};

struct SkinData {
  std::string name;
  // (slot index, attachment name) -> attachment
  std::map<std::pair<int, std::string>, AttachmentData> attachments;
  const AttachmentData* Find(int slot, const std::string& name) const;
};

struct EventData {
  std::string name;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

// A keyframe: values (angle; x, y; r, g, b, a), or an attachment name. The
// curve shapes the way to the next key.
struct Keyframe {
  float time = 0;
  float v[4] = {0, 0, 0, 0};
  std::string name;
  Ease curve = Ease::Linear;
  bool stepped = false;
};

struct Timeline {
  enum class Kind { Rotate, Translate, Scale, Attachment, Color };
  Kind kind = Kind::Rotate;
  int target = 0;  // bone index, or slot index for attachment and colour
  std::vector<Keyframe> keys;  // sorted by time
};

struct EventKey {
  float time = 0;
  int event = 0;  // index into SkeletonData::events
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

struct AnimationData {
  std::string name;
  float duration = 0;
  std::vector<Timeline> timelines;
  std::vector<EventKey> events;  // sorted by time
};

class SkeletonData {
 public:
  std::string name;
  std::string file;
  std::vector<BoneData> bones;
  std::vector<SlotData> slots;
  std::vector<SkinData> skins;  // "default" first when present
  std::vector<EventData> events;
  std::vector<AnimationData> animations;

  // Cached by name; nullptr with `error` naming the file and the key at fault.
  static std::shared_ptr<const SkeletonData> Load(const std::string& name, std::string* error = nullptr);
  // Parses a skeleton file's text; `file` is used in error messages.
  static std::shared_ptr<SkeletonData> Parse(const std::string& text, const std::string& file, std::string* error);

  int FindBone(const std::string& n) const;
  int FindSlot(const std::string& n) const;
  const SkinData* FindSkin(const std::string& n) const;
  const SkinData* DefaultSkin() const { return FindSkin("default"); }
  const AnimationData* FindAnimation(const std::string& n) const;
  int FindEvent(const std::string& n) const;
};

}  // namespace engine
