/*
 * Damage type selects which template takes this piece's place; other types are ignored. Each
 * change marks the piece dead, spawns the successor, then destroys the piece, so several hits in
 * one step yield one successor.
 */
#include "game/items/liquids/water_item.h"

#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "game/items/liquids/liquid_contact.h"

namespace game {

void WaterItem::TakeDamage(DeadType _deadType, engine::SceneObject* _Instigator, const engine::AudioClip&) {
  if (isDead) return;
  engine::Runtime* rt = engine::Runtime::Current();
  switch (_deadType) {
    case DeadType::Fire:
    case DeadType::Stone:
      isDead = true;
      // Without a stone template there is no sound and no stone, but the water still goes.
      if (!stoneTemplate.empty()) {
        PlayClip(colliderLavaClip);
        SpawnInPlace(stoneTemplate, gameObject());
      }
      // Only fire is used up by the contact; a stone that struck the water stays.
      if (_deadType == DeadType::Fire && _Instigator) rt->Destroy(_Instigator);
      rt->Destroy(&gameObject());
      break;
    case DeadType::OutletPower:
    case DeadType::WaterElectric:
      isDead = true;
      SpawnInPlace(objWaterElectric, gameObject());
      rt->Destroy(&gameObject());
      break;
    case DeadType::SoapBubble:
    case DeadType::Soap:
      isDead = true;
      SpawnInPlace(objSoapBubble, gameObject());
      rt->Destroy(&gameObject());
      break;
    default:
      break;
  }
}

PINFOLD_COMPONENT(WaterItem);

}  // namespace game
