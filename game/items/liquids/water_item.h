#pragma once
// A piece of water. Fire or a stone turns it into stone (fire is spent on
// it), electricity electrifies it, soap turns it into a soap bubble; each
// piece changes on its own, so a body of water changes piece by piece.
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "game/items/can_take_damage.h"

namespace game {

class WaterItem : public engine::Component, public CanTakeDamage {
  PINFOLD_TYPE(WaterItem)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("stoneTemplate", &WaterItem::stoneTemplate);
    f.Field("objWaterElectric", &WaterItem::objWaterElectric);
    f.Field("objSoapBubble", &WaterItem::objSoapBubble);
    f.Field("colliderLavaClip", &WaterItem::colliderLavaClip);
  }

  // --- scene data
  std::string stoneTemplate;     // the stone that replaces the water
  std::string objWaterElectric;  // the electrified water
  std::string objSoapBubble;     // the soap bubble
  engine::AudioClip colliderLavaClip;

  // --- run-time state
  bool isDead = false;

  void TakeDamage(DeadType _deadType, engine::SceneObject* _Instigator, const engine::AudioClip& _clip) override;
};

}  // namespace game
