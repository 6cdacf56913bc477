#pragma once
// Generic contact sources: a contact with an object of the mask calls
// OnCollisionCanTakeDamage when it can be hurt, else OnCollision. Both hooks
// are empty here; a source kind overrides them.
#include "engine/physics/contact.h"
#include "engine/physics/layers.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "game/items/can_take_damage.h"

namespace game {

class AttackOnCollisionContact : public engine::Component {
  PINFOLD_TYPE(AttackOnCollisionContact)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("attackLayerMask", &AttackOnCollisionContact::attackLayerMask);
  }
  engine::LayerMask attackLayerMask;

  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  virtual void OnCollision(const engine::Collision2D& collision) {}
  virtual void OnCollisionCanTakeDamage(const engine::Collision2D& collision, CanTakeDamage* target) {}
};

class AttackOnTriggerContact : public engine::Component {
  PINFOLD_TYPE(AttackOnTriggerContact)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("attackLayerMask", &AttackOnTriggerContact::attackLayerMask);
  }
  engine::LayerMask attackLayerMask;

  void OnTriggerEnter2D(engine::Collider2D* other) override;
  virtual void OnCollision(engine::Collider2D* other) {}
  virtual void OnCollisionCanTakeDamage(engine::Collider2D* other, CanTakeDamage* target) {}
};

}  // namespace game
