#pragma once
// The hero's damage component: turns the cause of a hit into the hero's death
// for it, and hurts what the hero bumps into.
#include "engine/physics/layers.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/handle.h"
#include "game/items/can_take_damage.h"

namespace game {

class Player;

class PlayerHealth : public engine::Component, public CanTakeDamage {
  PINFOLD_TYPE(PlayerHealth)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("attackLayerMask", &PlayerHealth::attackLayerMask);
  }

  // --- scene data
  engine::LayerMask attackLayerMask;

  // --- run-time state
  engine::Ref<Player> player;

  void Awake() override;
  void TakeDamage(DeadType _deadType, engine::SceneObject* _Instigator, const engine::AudioClip& _clip) override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

}  // namespace game
