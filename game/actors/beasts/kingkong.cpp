/*
 * Turns the shared beast steps into gorilla animations and logs each new contact by object name.
 */
#include "game/actors/beasts/kingkong.h"

#include "engine/base/log.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene_object.h"

namespace game {

void Kingkong::Awake() {
  Beast::Awake();
  if (!myAnim) myAnim = GetComponent<KingkongAnimation>();
}

void Kingkong::PlayIdle() {
  if (KingkongAnimation* a = myAnim.Get()) a->PlayIdle();
}

void Kingkong::PlayRun() {
  // The gorilla has no separate run animation, so its run shows the walk.
  if (KingkongAnimation* a = myAnim.Get()) a->PlayWalk();
}

void Kingkong::LogContact(const engine::SceneObject& o) const {
  engine::Log::Info("==================> kingkong attack: " + o.name);
}

void Kingkong::PlayContact(const std::string& tag) {
  KingkongAnimation* a = myAnim.Get();
  if (!a) return;
  // The banana tag is tested first; a tag matching neither leaves the current animation alone.
  if (tag == bananaTag)
    a->PlayEatBanana();
  else if (tag == playerTag)
    a->PlayAttack();
}

PINFOLD_COMPONENT(Kingkong);

}  // namespace game
