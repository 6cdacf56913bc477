#pragma once
// The one damage interface: a source that touches something asks the other
// object for it and hands over a cause, itself and an optional sound. There
// are no hit points; each victim decides what the cause does, and one
// accepted hit is final.
#include "engine/audio/audio_clip.h"
#include "engine/physics/layers.h"
#include "engine/scene/scene_object.h"
#include "game/actors/dead_type.h"

namespace game {

class CanTakeDamage {
 public:
  virtual ~CanTakeDamage() = default;
  virtual void TakeDamage(DeadType _deadType, engine::SceneObject* _Instigator, const engine::AudioClip& _clip) = 0;
};

// The damage component of an object; nullptr for none (and for no object).
inline CanTakeDamage* FindCanTakeDamage(engine::SceneObject* o) {
  return o ? o->GetComponent<CanTakeDamage>() : nullptr;
}

// The contact filter every source shares: the object's layer is in the mask.
inline bool InLayerMask(engine::LayerMask mask, const engine::SceneObject* o) {
  return o && mask.Contains(o->layer);
}

}  // namespace game
