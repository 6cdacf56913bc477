#pragma once
// A spring: every physics step, what stays inside its trigger is launched
// straight up at jumpForce (a dead hero is left lying).
#include "engine/physics/layers.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace game {

class JumpOnTrigger : public engine::Component {
  PINFOLD_TYPE(JumpOnTrigger)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("colliderLayerMask", &JumpOnTrigger::colliderLayerMask);
    f.Field("jumpForce", &JumpOnTrigger::jumpForce);
  }

  // --- scene data
  engine::LayerMask colliderLayerMask;
  float jumpForce = 10;

  void OnTriggerStay2D(engine::Collider2D* other) override;
};

}  // namespace game
