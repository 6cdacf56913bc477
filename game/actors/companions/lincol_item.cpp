/*
 * Forwards each story call to the box's animation component, looked up on the same object when the
 * scene sets none.
 */
#include "game/actors/companions/lincol_item.h"

#include "engine/scene/registry.h"
#include "game/actors/companions/lincol_animation.h"

namespace game {

PINFOLD_COMPONENT(LincolItem);

void LincolItem::Awake() {
  if (!myAnimation) myAnimation = GetComponent<LincolAnimation>();
}

void LincolItem::PlayStory1Animation() {
  LincolAnimation* anim = myAnimation.Get();
  // Both tests are needed: the reference may be empty even after Awake, and an empty name means
  // this box has no such scene.
  if (anim && !anim->strStory1.empty()) anim->PlayStory1();
}

void LincolItem::PlayStory2Animation() {
  LincolAnimation* anim = myAnimation.Get();
  if (anim && !anim->strStory2.empty()) anim->PlayStory2();
}

void LincolItem::PlayStory3Animation() {
  LincolAnimation* anim = myAnimation.Get();
  if (anim && !anim->strStory3.empty()) anim->PlayStory3();
}

}  // namespace game
