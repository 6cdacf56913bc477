/*
 * Scrolls a sprite's texture along x by a step per update, starting again from zero whenever the
 * component is enabled.
 */
#include "game/foundation/material_texture_scroll.h"

#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"

namespace game {

PINFOLD_COMPONENT(MaterialTextureScroll);

void MaterialTextureScroll::Awake() { spriteRenderer = gameObject().GetComponent<engine::SpriteRenderer>(); }

void MaterialTextureScroll::OnEnable() {
  if (spriteRenderer) spriteRenderer->SetTextureOffset({0, 0});
}

void MaterialTextureScroll::Update() {
  if (!spriteRenderer) return;
  engine::Runtime* rt = engine::Runtime::Current();
  // The offset holds while time is stopped or there is no runtime; otherwise the step is the same
  // at any time scale.
  if (!rt || rt->clock.timeScale <= 0) return;
  spriteRenderer->SetTextureOffset(spriteRenderer->TextureOffset() + engine::Vec2{0.01f, 0} * scrollSpeed);
}

}  // namespace game
