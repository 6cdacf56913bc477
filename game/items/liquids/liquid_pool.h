#pragma once
// A pool of liquid as a level author places it: one object that fills its
// rectangle with pieces of a template when it wakes (rows from the bottom,
// every other row shifted by half a step so the pieces nest). The pieces are
// roots of the scene, not children: the physics moves a root without walking
// its parents, which matters with hundreds of pieces.
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/handle.h"

namespace game {

class LiquidPool : public engine::Component {
  PINFOLD_TYPE(LiquidPool)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("piece", &LiquidPool::piece);
    f.Field("size", &LiquidPool::size);
    f.Field("spacing", &LiquidPool::spacing);
    f.Field("count", &LiquidPool::count);
    f.Field("jitter", &LiquidPool::jitter);
  }

  // --- scene data
  std::string piece = "WaterPiece";  // the template of one piece
  engine::Vec2 size{1, 1};           // the rectangle filled, centred on the object
  float spacing = 0.2f;              // between piece centres
  int32_t count = 0;                 // at most this many pieces; 0 fills the rectangle
  float jitter = 0;                  // share of the spacing each piece strays from the grid (clouds)

  // --- run-time state
  int32_t spawned = 0;
  std::vector<engine::ObjRef> pieces;  // in the order they were made

  void Awake() override;
};

}  // namespace game
