#pragma once
// A power outlet: shocks what of its layers enters it, every time, and shows
// its explosion once, at the first such contact. Water it touches becomes
// electrified. An electric explosion is a short-lived effect with a sound.
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/physics/layers.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace engine {
class Collider2D;
}

namespace game {

class OutletPower : public engine::Component {
  PINFOLD_TYPE(OutletPower)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("canTakeDamageLayerMask", &OutletPower::canTakeDamageLayerMask);
    f.Field("objExplosion", &OutletPower::objExplosion);
    f.Field("attackClip", &OutletPower::attackClip);
  }

  // --- scene data
  engine::LayerMask canTakeDamageLayerMask;
  std::string objExplosion;  // template of the explosion effect
  engine::AudioClip attackClip;

  // --- run-time state
  bool isExplosion = false;

  void OnTriggerEnter2D(engine::Collider2D* other) override;
};

class ElectricExplosion : public engine::Component {
  PINFOLD_TYPE(ElectricExplosion)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("timeToLive", &ElectricExplosion::timeToLive);
    f.Field("explosionClip", &ElectricExplosion::explosionClip);
  }

  // --- scene data
  float timeToLive = 2;
  engine::AudioClip explosionClip;

  void OnEnable() override;
};

}  // namespace game
