#pragma once
// Soap and soap bubbles: what of their layers they bump into takes a soap or
// a soap-bubble hit; water so touched turns into soap bubbles.
#include "engine/physics/layers.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace engine {
struct Collision2D;
}

namespace game {

class SoapItem : public engine::Component {
  PINFOLD_TYPE(SoapItem)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("attackLayerMask", &SoapItem::attackLayerMask);
  }

  // --- scene data
  engine::LayerMask attackLayerMask;

  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

class SoapBubble : public engine::Component {
  PINFOLD_TYPE(SoapBubble)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("attackLayerMask", &SoapBubble::attackLayerMask);
  }

  // --- scene data
  engine::LayerMask attackLayerMask;

  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

}  // namespace game
