#pragma once
// The one damage interface: a source that touches something asks the other
// object for it and hands over a cause, itself and an optional sound. There
// are no hit points; each victim decides what the cause does, and one
// accepted hit is final.
#include "engine/audio/audio_clip.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigidbody2d.h"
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

// The damage component behind a collider: its own object's, else that of the
// body it belongs to (a reach trigger on a child of the hero stands for the hero).
inline CanTakeDamage* DamageBehind(engine::Collider2D* c) {
  if (!c) return nullptr;
  if (CanTakeDamage* d = FindCanTakeDamage(&c->gameObject())) return d;
  engine::Rigidbody2D* rb = c->AttachedRigidbody();
  return rb ? FindCanTakeDamage(&rb->gameObject()) : nullptr;
}

// The object a contact stands for: the one DamageBehind finds, else the collider's own.
inline engine::SceneObject* ObjectBehind(engine::Collider2D& c) {
  engine::SceneObject* own = &c.gameObject();
  if (FindCanTakeDamage(own)) return own;
  if (engine::Rigidbody2D* rb = c.AttachedRigidbody())
    if (FindCanTakeDamage(&rb->gameObject())) return &rb->gameObject();
  return own;
}

// The contact filter every source shares: the object's layer is in the mask.
inline bool InLayerMask(engine::LayerMask mask, const engine::SceneObject* o) {
  return o && mask.Contains(o->layer);
}

}  // namespace game
