#pragma once
// A louver: a fan whose point effector blows away what passes in front of
// it; what touches its box takes a louver hit (toxic smoke is cleared so).
#include "engine/physics/layers.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/handle.h"

namespace engine {
class BoxCollider2D;
class Collider2D;
class PointEffector2D;
}  // namespace engine

namespace game {

class LouverItem : public engine::Component {
  PINFOLD_TYPE(LouverItem)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("attackLayerMask", &LouverItem::attackLayerMask);
    f.Method("OnPointEffector", &LouverItem::OnPointEffector);
    f.Method("OffPointEffector", &LouverItem::OffPointEffector);
  }

  // --- scene data
  engine::LayerMask attackLayerMask;

  // --- run-time state
  engine::Ref<engine::BoxCollider2D> boxCollider;
  engine::Ref<engine::PointEffector2D> myPointEffector;

  // --- lifecycle
  void Awake() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;

  // --- operations
  void OnPointEffector();
  void OffPointEffector();
};

}  // namespace game
