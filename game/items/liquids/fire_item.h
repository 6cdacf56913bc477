#pragma once
// Fire: whatever of its layers enters its flames takes a fire hit. A fire
// effect is a short-lived flame that removes itself.
#include "engine/physics/layers.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace engine {
class Collider2D;
}

namespace game {

class FireItem : public engine::Component {
  PINFOLD_TYPE(FireItem)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("canTakeDamageLayerMask", &FireItem::canTakeDamageLayerMask);
  }

  // --- scene data
  engine::LayerMask canTakeDamageLayerMask;

  // --- lifecycle
  void OnTriggerEnter2D(engine::Collider2D* other) override;
};

class FireEffect : public engine::Component {
  PINFOLD_TYPE(FireEffect)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("timeToLive", &FireEffect::timeToLive);
  }

  // --- scene data
  float timeToLive = 2;

  void OnEnable() override;
};

}  // namespace game
