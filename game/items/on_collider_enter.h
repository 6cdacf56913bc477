#pragma once
// Fires a scene-configured event when something of the right layer and/or tag
// enters its trigger: once, or on every such contact with isLoop.
#include <string>

#include "engine/physics/layers.h"
#include "engine/scene/component.h"
#include "engine/scene/event_list.h"
#include "engine/scene/fields.h"

namespace game {

class OnColliderEnter : public engine::Component {
  PINFOLD_TYPE(OnColliderEnter)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("isLoop", &OnColliderEnter::isLoop);
    f.Field("is2DContact", &OnColliderEnter::is2DContact);
    f.Field("isCheckLayerMask", &OnColliderEnter::isCheckLayerMask);
    f.Field("isCheckTag", &OnColliderEnter::isCheckTag);
    f.Field("targetLayerMask", &OnColliderEnter::targetLayerMask);
    f.Field("targetTag", &OnColliderEnter::targetTag);
    f.Field("eventTriggerEnter", &OnColliderEnter::eventTriggerEnter);
  }

  // --- scene data
  bool isLoop = false;
  // The world is 2D: with this clear the component listens to contacts that never come.
  bool is2DContact = true;
  bool isCheckLayerMask = false;
  bool isCheckTag = false;
  engine::LayerMask targetLayerMask;
  std::string targetTag;
  engine::EventList eventTriggerEnter;

  // --- run-time state
  bool isColliderTrue = false;

  void OnTriggerEnter2D(engine::Collider2D* other) override;
  // Whether an object of this layer and tag passes the filter.
  bool Accepts(int layer, const std::string& tag) const;
};

}  // namespace game
