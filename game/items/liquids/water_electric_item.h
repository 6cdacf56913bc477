#pragma once
// A piece of electrified water: shocks what of its layers it touches (water
// included, so the charge runs through a whole body of water); soap turns it
// into a soap bubble, anything else leaves it as it is.
#include <string>
#include <vector>

#include "engine/physics/layers.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/handle.h"
#include "game/items/can_take_damage.h"

namespace engine {
class Collider2D;
struct Collision2D;
}  // namespace engine

namespace game {

class WaterElectricItem : public engine::Component, public CanTakeDamage {
  PINFOLD_TYPE(WaterElectricItem)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("attackLayerMask", &WaterElectricItem::attackLayerMask);
    f.Field("objSoapBubble", &WaterElectricItem::objSoapBubble);
    f.Field("lstNotAttackTag", &WaterElectricItem::lstNotAttackTag);
  }

  // --- scene data
  engine::LayerMask attackLayerMask;
  std::string objSoapBubble;
  std::vector<std::string> lstNotAttackTag;

  // --- run-time state
  engine::Ref<engine::Collider2D> myCollider;
  bool isDead = false;

  // --- lifecycle
  void Awake() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  void TakeDamage(DeadType _deadType, engine::SceneObject* _Instigator, const engine::AudioClip& _clip) override;

 private:
  void Shock(engine::SceneObject* o);
};

}  // namespace game
