#pragma once
// A text label of the scene, named in scene data like any object reference.
// Its text is set through the "SetText" method that text widgets register, so
// countdowns work with whatever widget the object carries; the last text is
// kept for the countdown's own reads and for tests.
#include <string>

#include "engine/scene/fields.h"
#include "engine/scene/handle.h"

namespace game {

struct TextLabel {
  engine::ObjRef object;
  std::string text;  // last text given, also when no widget took it

  explicit operator bool() const { return static_cast<bool>(object); }
  void SetText(const std::string& s);
  void SetActive(bool on);
  bool ActiveSelf() const;
};

}  // namespace game

namespace engine {
template <>
struct FieldCodec<game::TextLabel> {
  static void Read(const Json& v, game::TextLabel& out, LoadContext& ctx) {
    FieldCodec<ObjRef>::Read(v, out.object, ctx);
  }
};
}  // namespace engine
