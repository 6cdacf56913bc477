#pragma once
// Helpers on colours, and the alpha fade of anything that holds a colour (a
// skeleton, a sprite).
#include <string>

#include "engine/base/math.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"

namespace game {

// Anything whose colour can be read and written. When the holder is a
// component, a fade stops once it is destroyed.
class ColorHolder {
 public:
  virtual ~ColorHolder() = default;
  virtual engine::Color GetColor() const = 0;
  virtual void SetColor(engine::Color color) = 0;
};

namespace ColorExtensions {

constexpr engine::Color WithAlpha(engine::Color color, float alpha) { return {color.r, color.g, color.b, alpha}; }

// "#RRGGBB", upper-case, no alpha.
std::string ToHex(engine::Color color);

// With `isSet`, the holder's alpha becomes 0 at once. Otherwise `host` runs a
// routine that every 0.1 s sets the holder to white with alpha 0.1 higher
// (`isUp`) or lower, until it reaches 1 or 0. Returns that routine.
engine::RoutineId DoChangeAlphaSkeleton(ColorHolder& holder, engine::Component& host, bool isUp, bool isSet);

}  // namespace ColorExtensions

}  // namespace game
