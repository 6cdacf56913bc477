#pragma once
// Small value types of the UI toolkit: the 2D affine of a rect transform,
// text anchors, padding, and the event a widget raises (listeners in code,
// calls configured in scene data).
#include <cmath>
#include <functional>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/event_list.h"
#include "engine/scene/fields.h"
#include "engine/scene/hook.h"

namespace engine::ui {

// [a c tx; b d ty]: local (relative to a pivot) to canvas units.
struct UiMatrix {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  UiMatrix operator*(const UiMatrix& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  UiMatrix Inverse() const {
    float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, 0, 0};
    float i = 1 / det;
    return {d * i, -b * i, -c * i, a * i, (c * ty - d * tx) * i, (b * tx - a * ty) * i};
  }
  float Rotation() const { return std::atan2(b, a) * kRad2Deg; }
  Vec2 Scale() const {
    float sx = std::sqrt(a * a + b * b);
    float sy = std::sqrt(c * c + d * d);
    return {sx, a * d - b * c < 0 ? -sy : sy};
  }
  static UiMatrix Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static UiMatrix Trs(Vec2 t, float degrees, Vec2 s) {
    float r = degrees * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
  }
};

// A rectangle in some local space: corner and size.
struct UiRect {
  float x = 0, y = 0, w = 0, h = 0;
  Vec2 Min() const { return {x, y}; }
  Vec2 Max() const { return {x + w, y + h}; }
  Vec2 Size() const { return {w, h}; }
  Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  bool operator==(const UiRect&) const = default;
};

// Where text or grid cells sit inside their rect.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
PINFOLD_ENUM_NAMES(TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
                   "LowerLeft", "LowerCenter", "LowerRight")
// 0 left/top, 0.5 centre, 1 right/bottom.
inline float AnchorX(TextAnchor a) { return (static_cast<int>(a) % 3) * 0.5f; }
inline float AnchorYFromTop(TextAnchor a) { return (static_cast<int>(a) / 3) * 0.5f; }

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  template <class Self>
  static void Describe(Fields<Self>& f) {
    f.Field("left", &RectOffset::left);
    f.Field("right", &RectOffset::right);
    f.Field("top", &RectOffset::top);
    f.Field("bottom", &RectOffset::bottom);
  }
};

// A widget's event: calls from the scene file (each with its own constant
// argument) and listeners added in code, which get the value.
template <class... Args>
class UiEvent {
 public:
  EventList calls;

  // `owner` removes the listener when it is destroyed; nullptr keeps it.
  uint64_t AddListener(Component* owner, std::function<void(Args...)> fn) { return listeners_.Add(owner, std::move(fn)); }
  void RemoveListener(uint64_t id) { listeners_.Remove(id); }
  void RemoveAllListeners() { listeners_.Clear(); }
  void Invoke(Args... args) const {
    calls.Invoke();
    listeners_.Fire(args...);
  }

 private:
  Hook<Args...> listeners_{"ui event"};
};

}  // namespace engine::ui

namespace engine {
template <class... A>
struct FieldCodec<ui::UiEvent<A...>> {
  static void Read(const Json& v, ui::UiEvent<A...>& out, LoadContext& ctx) { FieldCodec<EventList>::Read(v, out.calls, ctx); }
};
}  // namespace engine
