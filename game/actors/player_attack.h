#pragma once
// The armed hero's attack on what enters its reach: stop, turn, strike by
// weapon, the hit half a second later, idle and a win check after one more.
#include "engine/physics/layers.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/handle.h"

namespace game {

class Player;

class PlayerAttack : public engine::Component {
  PINFOLD_TYPE(PlayerAttack)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("attackLayerMask", &PlayerAttack::attackLayerMask);
  }

  // --- scene data
  engine::LayerMask attackLayerMask;

  // --- run-time state
  engine::Ref<Player> player;
  bool isAttacked = false;

  void Awake() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;

 private:
  engine::Routine IEAttack(engine::ObjRef other);
  bool HeroAlive() const;
};

}  // namespace game
