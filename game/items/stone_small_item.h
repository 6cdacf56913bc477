#pragma once
// A small stone: whatever of its layers it hits takes a stone hit, and what
// cannot be hurt is knocked out of the level.
#include "engine/physics/layers.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace engine {
struct Collision2D;
}

namespace game {

class StoneSmallItem : public engine::Component {
  PINFOLD_TYPE(StoneSmallItem)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("takeDamageLayerMask", &StoneSmallItem::takeDamageLayerMask);
  }

  // --- scene data
  engine::LayerMask takeDamageLayerMask;

  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

}  // namespace game
