#pragma once
// A barrow: rolls and crushes what it comes down on, by touch or by trigger,
// but only a victim lower than itself.
#include "engine/audio/audio_clip.h"
#include "engine/physics/layers.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace engine {
class Collider2D;
class SceneObject;
struct Collision2D;
}  // namespace engine

namespace game {

class BarrowItem : public engine::Component {
  PINFOLD_TYPE(BarrowItem)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("canTakeDamageLayerMask", &BarrowItem::canTakeDamageLayerMask);
    f.Field("takeDamageClip", &BarrowItem::takeDamageClip);
  }

  // --- scene data
  engine::LayerMask canTakeDamageLayerMask;
  engine::AudioClip takeDamageClip;

  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

 private:
  void Hit(engine::SceneObject* o);
};

}  // namespace game
