#pragma once
// A floor button: stepping on it toggles its state and announces it, and every
// space door follows; stepping off toggles it back.
#include "engine/physics/layers.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/handle.h"
#include "engine/scene/hook.h"

namespace engine {
class Collider2D;
class SkeletonAnimation;
}  // namespace engine

namespace game {

class ButtonControlItem : public engine::Component {
  PINFOLD_TYPE(ButtonControlItem)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("isOpen", &ButtonControlItem::isOpen);
    f.Field("animator", &ButtonControlItem::animator);
    f.Field("colliderLayerMask", &ButtonControlItem::colliderLayerMask);
    f.Method("OnChangeState", &ButtonControlItem::OnChangeState);
  }

  // Raised with the state the button now announces; every space door listens.
  static inline engine::Hook<bool> OnChangedState{"ButtonControlItem.OnChangedState"};

  // --- scene data
  // The state the button last announced.
  bool isOpen = false;
  // Plays the states "Open" and "Close"; may be absent.
  engine::Ref<engine::SkeletonAnimation> animator;
  // What presses the button.
  engine::LayerMask colliderLayerMask;

  // --- run-time state
  bool isCollider = false;
  // What pressed the button; when it is destroyed on the button, the button is released.
  engine::ObjRef presser;

  // --- lifecycle
  void Awake() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;

  // --- operations
  // Toggles the button (scene events may call it).
  void OnChangeState();
};

}  // namespace game
