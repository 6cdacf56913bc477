/*
 * Turns the text of a skeleton file into checked, cross-linked data and keeps one copy per file
 * for everyone who asks. Loading looks in a cache first and on a miss reads and parses the file.
 * Parsing runs in a fixed order, bones, slots, skins, events, animations, because each section
 * refers by name to earlier ones and those names are swapped for indices on the spot. A small
 * reader fetches each value, fills in defaults, and throws with the file and key path at the first
 * error, which the parser turns into a null result and a message.
 */
#include "engine/anim/skeleton_data.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <stdexcept>

#include "engine/base/outside_data.h"
#include "engine/base/paths.h"
#include "engine/scene/fields.h"

namespace engine {

namespace {

using J = nlohmann::ordered_json;

// Thrown by Reader::Fail and caught at the end of Parse, so nested loops and the key-reading
// lambda can give up without passing a failure back. Exceptions of other types are not caught
// there.
struct ParseError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Typed access to JSON values. The `path` arguments serve only error messages; they do not select
// what is read.
class Reader {
 public:
  explicit Reader(std::string file) : file_(std::move(file)) {}
  // Builds messages of the form "hero.json: bones[2].name: a bone needs a name". It does not
  // return, so callers can use the value they have just checked without an else branch.
  [[noreturn]] void Fail(const std::string& path, const std::string& what) const {
    throw ParseError(file_ + ": " + path + ": " + what);
  }
  // Only a missing key gives the default. An explicit null counts as a wrong type and fails here,
  // unlike in Str.
  float Num(const J& obj, const char* key, float def, const std::string& path) const {
    auto it = obj.find(key);
    if (it == obj.end()) return def;
    if (!it->is_number()) Fail(path + "." + key, "expected a number");
    double d = it->get<double>();
    if (!std::isfinite(d)) Fail(path + "." + key, "expected a finite number");
    return static_cast<float>(d);
  }
  std::string Str(const J& obj, const char* key, const std::string& def, const std::string& path) const {
    auto it = obj.find(key);
    // Null reads like a missing key, so an attachment key with "name": null ends up with the same
    // empty name as one that leaves it out.
    if (it == obj.end() || it->is_null()) return def;
    if (!it->is_string()) Fail(path + "." + key, "expected a text");
    return it->get<std::string>();
  }
  // Hands back the reference it was given, so a check can wrap an access in one expression. The
  // result lives only as long as the JSON value passed in.
  const J& Obj(const J& v, const std::string& path) const {
    if (!v.is_object()) Fail(path, "expected an object");
    return v;
  }
  const J& Arr(const J& v, const std::string& path) const {
    if (!v.is_array()) Fail(path, "expected a list");
    return v;
  }
  Color Col(const J& obj, const char* key, Color def, const std::string& path) const {
    auto it = obj.find(key);
    if (it == obj.end()) return def;
    std::string p = path + "." + key;
    if (!it->is_string()) Fail(p, "expected a colour \"rrggbbaa\"");
    std::string s = it->get<std::string>();
    if (s.size() != 6 && s.size() != 8) Fail(p, "expected a colour \"rrggbb\" or \"rrggbbaa\"");
    // Alpha starts at 1 and is overwritten only by an eight-digit colour, so "ff8000" comes out
    // opaque.
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < s.size() / 2; ++i) {
      int v = 0;
      for (int k = 0; k < 2; ++k) {
        char ch = s[i * 2 + k];
        int d = ch >= '0' && ch <= '9' ? ch - '0' : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10 : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10 : -1;
        if (d < 0) Fail(p, "'" + s + "' is not a hexadecimal colour");
        // Two digits make one byte, high digit first: "80" gives 8 * 16 + 0 = 128, stored as 128 /
        // 255, about 0.502.
        v = v * 16 + d;
      }
      c[i] = v / 255.f;
    }
    return Color{c[0], c[1], c[2], c[3]};
  }
  // Leaves the key's defaults, linear and not stepped, when there is no "curve". "stepped" is a
  // separate flag rather than an Ease value, so it is tested before the easing names.
  void Curve(const J& key, Keyframe& k, const std::string& path) const {
    auto it = key.find("curve");
    if (it == key.end()) return;
    if (!it->is_string()) Fail(path + ".curve", "expected an easing name or \"stepped\"");
    std::string c = it->get<std::string>();
    if (c == "stepped") {
      k.stepped = true;
      return;
    }
    auto names = EnumNamesOf(Ease{});
    for (size_t i = 0; i < names.size(); ++i)
      if (c == names[i]) {
        // The position in the name list is used as the enum value, so the Ease values must run
        // from 0 without gaps, in the same order as EnumNamesOf lists them.
        k.curve = static_cast<Ease>(i);
        return;
      }
    Fail(path + ".curve", "unknown curve '" + c + "'");
  }

 private:
  std::string file_;
};

// A stable sort: keys that share a time keep their order in the file, so two keys at 0.5 seconds
// stay first and second as written.
void SortKeys(std::vector<Keyframe>& keys) {
  std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

}  // namespace

// Attachments are keyed by slot and name together, so the same name can stand for different images
// in two slots. The pointer refers into the map and is valid only while the skin's entry exists.
const AttachmentData* SkinData::Find(int slot, const std::string& n) const {
  auto it = attachments.find({slot, n});
  return it == attachments.end() ? nullptr : &it->second;
}

// A linear search that returns the first match, or -1. Parse also calls it while `bones` is still
// growing, where it sees only the bones already added; the duplicate and parent checks depend on
// that.
int SkeletonData::FindBone(const std::string& n) const {
  for (size_t i = 0; i < bones.size(); ++i)
    if (bones[i].name == n) return static_cast<int>(i);
  return -1;
}
int SkeletonData::FindSlot(const std::string& n) const {
  for (size_t i = 0; i < slots.size(); ++i)
    if (slots[i].name == n) return static_cast<int>(i);
  return -1;
}
// The pointer refers into `skins`, so it stays good only while the skeleton data is alive and that
// list is not changed.
const SkinData* SkeletonData::FindSkin(const std::string& n) const {
  for (auto& s : skins)
    if (s.name == n) return &s;
  return nullptr;
}
const AnimationData* SkeletonData::FindAnimation(const std::string& n) const {
  for (auto& a : animations)
    if (a.name == n) return &a;
  return nullptr;
}
int SkeletonData::FindEvent(const std::string& n) const {
  for (size_t i = 0; i < events.size(); ++i)
    if (events[i].name == n) return static_cast<int>(i);
  return -1;
}

// Returns either complete data or nullptr; whatever was built before an error is dropped with the
// shared pointer. The result is still writable, which Load uses to fill in a missing name before
// sharing it.
std::shared_ptr<SkeletonData> SkeletonData::Parse(const std::string& text, const std::string& file,
                                                  std::string* error) {
  auto data = std::make_shared<SkeletonData>();
  data->file = file;
  Reader r(file);
  try {
    std::string why;
    auto doc = ParseJson<J>(text, &why);
    if (!doc) r.Fail("(file)", why);
    J root = std::move(*doc);
    r.Obj(root, "(file)");
    // A misspelt section such as "animation" would otherwise load as a skeleton that silently has
    // no animations. Unknown keys inside a bone or slot entry are not checked this way.
    for (auto it = root.begin(); it != root.end(); ++it)
      if (it.key() != "skeleton" && it.key() != "bones" && it.key() != "slots" && it.key() != "skins" &&
          it.key() != "events" && it.key() != "animations")
        r.Fail(it.key(), "unknown section");
    if (root.contains("skeleton")) data->name = r.Str(r.Obj(root["skeleton"], "skeleton"), "name", "", "skeleton");

    // The contains test has to come first: `root` is not const, and indexing it with a missing key
    // would insert a null entry.
    if (!root.contains("bones") || r.Arr(root["bones"], "bones").empty()) r.Fail("bones", "a skeleton needs at least one bone");
    for (size_t i = 0; i < root["bones"].size(); ++i) {
      std::string p = "bones[" + std::to_string(i) + "]";
      const J& b = r.Obj(root["bones"][i], p);
      BoneData bd;
      bd.name = r.Str(b, "name", "", p);
      if (bd.name.empty()) r.Fail(p + ".name", "a bone needs a name");
      if (data->FindBone(bd.name) >= 0) r.Fail(p + ".name", "bone '" + bd.name + "' is listed twice");
      std::string parent = r.Str(b, "parent", "", p);
      if (!parent.empty()) {
        // The bone itself is not in the list yet, so the parent found has a smaller index. This
        // rules out cycles and lets a single forward pass handle parents before children. With
        // "root" then "arm", the arm gets parent 0.
        bd.parent = data->FindBone(parent);
        if (bd.parent < 0) r.Fail(p + ".parent", "parent '" + parent + "' is not a bone listed before it");
      } else if (i > 0) {
        // Together with the check above, this gives exactly one root, at index 0. The first bone
        // cannot name a parent either, since no bone is listed before it.
        r.Fail(p + ".parent", "only the first bone may be the root");
      }
      bd.x = r.Num(b, "x", 0, p);
      bd.y = r.Num(b, "y", 0, p);
      bd.rotation = r.Num(b, "rotation", 0, p);
      bd.scaleX = r.Num(b, "scaleX", 1, p);
      bd.scaleY = r.Num(b, "scaleY", 1, p);
      bd.length = r.Num(b, "length", 0, p);
      data->bones.push_back(bd);
    }

    if (root.contains("slots")) {
      const J& slots = r.Arr(root["slots"], "slots");
      for (size_t i = 0; i < slots.size(); ++i) {
        std::string p = "slots[" + std::to_string(i) + "]";
        const J& s = r.Obj(slots[i], p);
        SlotData sd;
        sd.name = r.Str(s, "name", "", p);
        if (sd.name.empty()) r.Fail(p + ".name", "a slot needs a name");
        if (data->FindSlot(sd.name) >= 0) r.Fail(p + ".name", "slot '" + sd.name + "' is listed twice");
        std::string bone = r.Str(s, "bone", "", p);
        sd.bone = data->FindBone(bone);
        // Also catches a slot without a "bone" key: the name is then empty, and no stored bone has
        // an empty name.
        if (sd.bone < 0) r.Fail(p + ".bone", "no bone '" + bone + "'");
        // Kept as a name and not checked here, because the skins that hold the attachments are
        // read later and each may supply its own.
        sd.attachment = r.Str(s, "attachment", "", p);
        sd.color = r.Col(s, "color", Color::White(), p);
        data->slots.push_back(sd);
      }
    }

    if (root.contains("skins")) {
      const J& skins = r.Obj(root["skins"], "skins");
      for (auto sk = skins.begin(); sk != skins.end(); ++sk) {
        std::string p = "skins." + sk.key();
        SkinData skin;
        skin.name = sk.key();
        const J& perSlot = r.Obj(sk.value(), p);
        for (auto sl = perSlot.begin(); sl != perSlot.end(); ++sl) {
          std::string ps = p + "." + sl.key();
          int slot = data->FindSlot(sl.key());
          if (slot < 0) r.Fail(ps, "no slot '" + sl.key() + "'");
          const J& atts = r.Obj(sl.value(), ps);
          for (auto at = atts.begin(); at != atts.end(); ++at) {
            std::string pa = ps + "." + at.key();
            const J& a = r.Obj(at.value(), pa);
            AttachmentData ad;
            ad.name = at.key();
            ad.image = r.Str(a, "image", at.key(), pa);
            // Tested after the default is applied, so an attachment key that doubles as the image
            // name has to pass as well.
            if (!Paths::IsSafeAssetName(ad.image)) r.Fail(pa + ".image", "'" + ad.image + "' is not a valid art name");
            ad.x = r.Num(a, "x", 0, pa);
            ad.y = r.Num(a, "y", 0, pa);
            ad.rotation = r.Num(a, "rotation", 0, pa);
            ad.scaleX = r.Num(a, "scaleX", 1, pa);
            ad.scaleY = r.Num(a, "scaleY", 1, pa);
            ad.color = r.Col(a, "color", Color::White(), pa);
            skin.attachments[{slot, ad.name}] = ad;
          }
        }
        data->skins.push_back(std::move(skin));
      }
      // Puts "default" in front, as the header promises, while the other skins keep their file
      // order: "red", "default", "blue" becomes "default", "red", "blue".
      std::stable_partition(data->skins.begin(), data->skins.end(), [](const SkinData& s) { return s.name == "default"; });
    }

    if (root.contains("events")) {
      const J& events = r.Obj(root["events"], "events");
      for (auto ev = events.begin(); ev != events.end(); ++ev) {
        std::string p = "events." + ev.key();
        const J& e = r.Obj(ev.value(), p);
        EventData ed;
        ed.name = ev.key();
        // Read as a float and cut toward zero, so 2.9 becomes 2. The keys in the animations below
        // treat their "int" the same way.
        ed.intValue = static_cast<int>(r.Num(e, "int", 0, p));
        ed.floatValue = r.Num(e, "float", 0, p);
        ed.stringValue = r.Str(e, "string", "", p);
        data->events.push_back(ed);
      }
    }

    if (root.contains("animations")) {
      const J& anims = r.Obj(root["animations"], "animations");
      for (auto an = anims.begin(); an != anims.end(); ++an) {
        std::string p = "animations." + an.key();
        const J& a = r.Obj(an.value(), p);
        AnimationData ad;
        ad.name = an.key();
        // The latest time of any key or event in this animation, used as its duration when the
        // file gives none.
        float end = 0;
        // Reads one list of keys into a timeline for bone or slot `target`. It captures `ad` and
        // `end` by reference, so it is defined anew for each animation and adds to that one only.
        auto readKeys = [&](const J& list, const std::string& pk, Timeline::Kind kind, int target) {
          Timeline tl;
          tl.kind = kind;
          tl.target = target;
          r.Arr(list, pk);
          for (size_t i = 0; i < list.size(); ++i) {
            std::string pi = pk + "[" + std::to_string(i) + "]";
            const J& k = r.Obj(list[i], pi);
            Keyframe key;
            key.time = r.Num(k, "time", 0, pi);
            if (key.time < 0) r.Fail(pi + ".time", "a key cannot come before 0");
            switch (kind) {
              case Timeline::Kind::Rotate: key.v[0] = r.Num(k, "angle", 0, pi); break;
              case Timeline::Kind::Translate:
                key.v[0] = r.Num(k, "x", 0, pi);
                key.v[1] = r.Num(k, "y", 0, pi);
                break;
              case Timeline::Kind::Scale:
                // A missing axis reads as 1 here but as 0 for translate: a scale of 0 would
                // flatten the bone along that axis.
                key.v[0] = r.Num(k, "x", 1, pi);
                key.v[1] = r.Num(k, "y", 1, pi);
                break;
              case Timeline::Kind::Attachment: key.name = r.Str(k, "name", "", pi); break;
              case Timeline::Kind::Color: {
                Color c = r.Col(k, "color", Color::White(), pi);
                key.v[0] = c.r, key.v[1] = c.g, key.v[2] = c.b, key.v[3] = c.a;
                break;
              }
            }
            r.Curve(k, key, pi);
            end = std::max(end, key.time);
            tl.keys.push_back(key);
          }
          SortKeys(tl.keys);
          // An empty list leaves no timeline behind, so each stored timeline has at least one key
          // and its first and last key can be read without a test.
          if (!tl.keys.empty()) ad.timelines.push_back(std::move(tl));
        };
        // `a` is const, and indexing a const JSON object with a missing key is undefined, so each
        // optional part is tested with contains first.
        if (a.contains("bones")) {
          const J& bones = r.Obj(a["bones"], p + ".bones");
          for (auto b = bones.begin(); b != bones.end(); ++b) {
            std::string pb = p + ".bones." + b.key();
            int bone = data->FindBone(b.key());
            if (bone < 0) r.Fail(pb, "no bone '" + b.key() + "'");
            const J& tls = r.Obj(b.value(), pb);
            for (auto t = tls.begin(); t != tls.end(); ++t) {
              std::string pt = pb + "." + t.key();
              if (t.key() == "rotate") readKeys(t.value(), pt, Timeline::Kind::Rotate, bone);
              else if (t.key() == "translate") readKeys(t.value(), pt, Timeline::Kind::Translate, bone);
              else if (t.key() == "scale") readKeys(t.value(), pt, Timeline::Kind::Scale, bone);
              else r.Fail(pt, "unknown bone timeline (rotate, translate, scale)");
            }
          }
        }
        if (a.contains("slots")) {
          const J& slots = r.Obj(a["slots"], p + ".slots");
          for (auto s = slots.begin(); s != slots.end(); ++s) {
            std::string ps = p + ".slots." + s.key();
            int slot = data->FindSlot(s.key());
            if (slot < 0) r.Fail(ps, "no slot '" + s.key() + "'");
            const J& tls = r.Obj(s.value(), ps);
            for (auto t = tls.begin(); t != tls.end(); ++t) {
              std::string pt = ps + "." + t.key();
              if (t.key() == "attachment") readKeys(t.value(), pt, Timeline::Kind::Attachment, slot);
              else if (t.key() == "color") readKeys(t.value(), pt, Timeline::Kind::Color, slot);
              else r.Fail(pt, "unknown slot timeline (attachment, color)");
            }
          }
        }
        if (a.contains("events")) {
          const J& evs = r.Arr(a["events"], p + ".events");
          for (size_t i = 0; i < evs.size(); ++i) {
            std::string pe = p + ".events[" + std::to_string(i) + "]";
            const J& e = r.Obj(evs[i], pe);
            EventKey ek;
            ek.time = r.Num(e, "time", 0, pe);
            std::string n = r.Str(e, "name", "", pe);
            ek.event = data->FindEvent(n);
            if (ek.event < 0) r.Fail(pe + ".name", "no event '" + n + "' in the events section");
            // The event's own values are the defaults for its keys: if "step" declares int 3, a
            // key without "int" carries 3 and one with "int": 5 carries 5. The reference holds
            // because `events` no longer grows at this point.
            const EventData& ed = data->events[static_cast<size_t>(ek.event)];
            ek.intValue = static_cast<int>(r.Num(e, "int", static_cast<float>(ed.intValue), pe));
            ek.floatValue = r.Num(e, "float", ed.floatValue, pe);
            ek.stringValue = r.Str(e, "string", ed.stringValue, pe);
            end = std::max(end, ek.time);
            ad.events.push_back(ek);
          }
          std::stable_sort(ad.events.begin(), ad.events.end(), [](auto& x, auto& y) { return x.time < y.time; });
        }
        // A "duration" in the file is used as given; otherwise the last key decides. Rotate keys
        // at 0 and 0.5 with an event at 0.8 give 0.8.
        ad.duration = r.Num(a, "duration", end, p);
        data->animations.push_back(std::move(ad));
      }
    }
  } catch (const ParseError& e) {
    if (error) *error = e.what();
    return nullptr;
  }
  return data;
}

// The lock is held through reading and parsing, so two threads that ask for the same skeleton get
// one shared object instead of parsing it twice. The cache has its own reference, so data stays
// loaded after its last user lets go.
std::shared_ptr<const SkeletonData> SkeletonData::Load(const std::string& name, std::string* error) {
  static std::mutex lock;
  static std::map<std::string, std::shared_ptr<const SkeletonData>> cache;
  if (!Paths::IsSafeAssetName(name)) {
    if (error) *error = "'" + name + "' is not a valid skeleton name";
    return nullptr;
  }
  std::filesystem::path file = Paths::Assets() / "skeletons" / (name + ".json");
  std::lock_guard<std::mutex> g(lock);
  if (auto it = cache.find(file.string()); it != cache.end()) return it->second;
  std::string why;
  auto text = Paths::ReadText(file, &why);
  if (!text) {
    if (error) *error = "skeleton file '" + file.string() + "': " + why;
    return nullptr;
  }
  // Parse already puts the file's path into its message, so the error is passed through unchanged.
  auto data = Parse(*text, file.string(), error);
  if (!data) return nullptr;
  if (data->name.empty()) data->name = name;
  // Only a successful load is stored. After a failure the next call reads the file again, so a
  // corrected file is picked up.
  cache[file.string()] = data;
  return data;
}

}  // namespace engine
