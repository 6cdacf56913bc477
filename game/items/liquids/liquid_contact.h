#pragma once
// What the liquids, fire and electricity share: the excluded-tag filter, a
// sound through the audio service, and a piece replaced by another template.
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/physics/layers.h"
#include "engine/scene/scene_object.h"
#include "game/items/can_take_damage.h"

namespace engine {
class Collider2D;
struct Collision2D;
}  // namespace engine

namespace game {

// Whether the object's tag is one of the list; an empty list excludes nothing.
bool TagListed(const std::vector<std::string>& tags, const engine::SceneObject* o);

// The other side of a trigger contact, or nullptr.
engine::SceneObject* ContactObject(engine::Collider2D* other);
// The other side of a collision, or nullptr once it is gone.
engine::SceneObject* ContactObject(const engine::Collision2D& collision);

// The victim a source strikes: in the mask, not excluded, damageable; else nullptr.
CanTakeDamage* FindVictim(engine::SceneObject* o, engine::LayerMask mask,
                          const std::vector<std::string>& notAttackTags = {});

// Plays a sound at full volume when the audio service exists and the clip is set.
void PlayClip(const engine::AudioClip& clip);

// Spawns `templateName` where `at` stands, upright, in `at`'s parent; a body
// of the old piece hands its speed to the new one, so a pour keeps flowing.
// Nothing for an empty name.
engine::SceneObject* SpawnInPlace(const std::string& templateName, engine::SceneObject& at);

}  // namespace game
