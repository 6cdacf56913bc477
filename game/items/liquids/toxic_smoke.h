#pragma once
// A puff of toxic smoke: poisons what of its layers it touches, except the
// tags it spares; a louver blows it away, nothing else clears it.
#include <string>
#include <vector>

#include "engine/physics/layers.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "game/items/can_take_damage.h"

namespace engine {
class Collider2D;
struct Collision2D;
}  // namespace engine

namespace game {

class ToxicSmoke : public engine::Component, public CanTakeDamage {
  PINFOLD_TYPE(ToxicSmoke)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("colliderLayerMask", &ToxicSmoke::colliderLayerMask);
    f.Field("lstNotAttackTag", &ToxicSmoke::lstNotAttackTag);
  }

  // --- scene data
  engine::LayerMask colliderLayerMask;
  std::vector<std::string> lstNotAttackTag;

  // --- run-time state
  bool isDead = false;

  // --- lifecycle
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  // Puffs are solid so a cloud fills its room: touching a puff is a contact of its surface.
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  void TakeDamage(DeadType _deadType, engine::SceneObject* _Instigator, const engine::AudioClip& _clip) override;

 private:
  void Poison(engine::SceneObject* o);
};

}  // namespace game
