#pragma once
// Scrolls its sprite's texture sideways a fixed step each frame (water, clouds,
// conveyor belts); stands still while the game is paused.
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace game {

class MaterialTextureScroll : public engine::Component {
  PINFOLD_TYPE(MaterialTextureScroll)
 public:
  // scene data
  float scrollSpeed = 0.5f;

  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("scrollSpeed", &MaterialTextureScroll::scrollSpeed);
  }

  // run-time state
  engine::SpriteRenderer* spriteRenderer = nullptr;

  void Awake() override;
  void OnEnable() override;
  // Per frame, not per second: the step does not follow the frame time.
  void Update() override;
};

}  // namespace game
