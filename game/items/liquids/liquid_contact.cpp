/*
 * The contact handlers of the liquids resolve either kind of contact to an object here, then ask
 * for something damageable on it. Pieces that change form spawn their successor here and destroy
 * themselves afterwards.
 */
#include "game/items/liquids/liquid_contact.h"

#include <algorithm>

#include "engine/physics/collider2d.h"
#include "engine/physics/contact.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/runtime.h"
#include "game/foundation/audio_manager.h"

namespace game {

bool TagListed(const std::vector<std::string>& tags, const engine::SceneObject* o) {
  return o && std::find(tags.begin(), tags.end(), o->tag) != tags.end();
}

engine::SceneObject* ContactObject(engine::Collider2D* other) { return other ? &other->gameObject() : nullptr; }

engine::SceneObject* ContactObject(const engine::Collision2D& collision) {
  return collision.collider ? collision.gameObject : nullptr;
}

CanTakeDamage* FindVictim(engine::SceneObject* o, engine::LayerMask mask, const std::vector<std::string>& notAttackTags) {
  // The null test comes first because the later ones read the object. One already being destroyed
  // is passed over, so a piece replaced earlier in the step takes no second hit.
  if (!o || o->IsDestroying() || !InLayerMask(mask, o) || TagListed(notAttackTags, o)) return nullptr;
  return FindCanTakeDamage(o);
}

void PlayClip(const engine::AudioClip& clip) {
  if (!clip) return;
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(clip, 1);
}

engine::SceneObject* SpawnInPlace(const std::string& templateName, engine::SceneObject& at) {
  if (templateName.empty()) return nullptr;
  engine::Vec3 p = at.transform.Position();
  engine::SceneObject* o = engine::Runtime::Current()->Instantiate(templateName, engine::Vec3{p.x, p.y, 0}, 0);
  if (!o) return nullptr;
  // built at the root and then moved under the parent: a body built under a parent at run time does not simulate
  if (engine::Transform* parent = at.transform.Parent()) o->transform.SetParent(parent, true);
  auto* from = at.GetComponent<engine::Rigidbody2D>();
  auto* to = o->GetComponent<engine::Rigidbody2D>();
  // Position, parent and velocity are all read from the old piece, so callers spawn before they
  // destroy it. A kinematic successor gets no velocity.
  if (from && to && !to->IsKinematic()) to->SetVelocity(from->Velocity());
  return o;
}

}  // namespace game
