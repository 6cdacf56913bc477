/*
 * Turns the wolf's trigger contacts into eating, biting or a plain collision. A contact that
 * passes the layer and spare checks is first tested against the food tags; food stops the wolf,
 * marks it dead and may fire the win check. Food or not, the object is then damaged if it can be,
 * and otherwise handed to OnCollider.
 */
#include "game/actors/beasts/wolf.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene_object.h"
#include "game/actors/player.h"
#include "game/core/game_controller.h"
#include "game/foundation/audio_manager.h"

namespace game {

namespace {
bool TagIn(const std::vector<std::string>& tags, const std::string& tag) {
  return std::find(tags.begin(), tags.end(), tag) != tags.end();
}
}  // namespace

void Wolf::Awake() {
  EnemyBase::Awake();
  if (!myAnim) myAnim = GetComponent<WolfAnimation>();
  // Comes after the lookup above, so the base reference can fall back to the component just found.
  if (!myAnimBase) myAnimBase = myAnim.Get();
}

// The wolf bites at once instead of after the enemy's strike delay.
void Wolf::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!isTrigger || isDead || !other) return;
  engine::SceneObject* o = ObjectBehind(*other);
  if (!InLayerMask(attackLayerMask, o) || CheckNotAttack(o)) return;
  const std::string tag = o->tag;
  isEatFood = TagIn(lstFoodTag, tag);
  if (isEatFood) {
    StopMove();
    engine::Log::Info("=====================> Eat food: " + tag);
    if (tag == "MeatDog")
      if (WolfAnimation* a = myAnim.Get()) a->PlayEatMeat();
    // eaten its fill: done for good, without a death
    isDead = true;
    OnPlatformEffector();
    GameController* gc = GameController::Instance();
    Player* hero = gc ? gc->player.Get() : nullptr;
    // With no controller or no player the check still fires; only a dead player holds it back.
    if (!hero || !hero->IsDead()) GameController::CheckWin.Fire();
  }
  if (CanTakeDamage* target = FindCanTakeDamage(o)) {
    if (attackClip)
      if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(attackClip, 1);
    StopMove();
    target->TakeDamage(DeadType::Dog, &gameObject(), {});
    // Food gets the damage without the strike, which would otherwise follow the eating animation
    // at once.
    if (!isEatFood)
      if (EnemyAnimationBase* a = myAnimBase.Get()) a->PlayAttack();
  } else {
    OnCollider(other);
  }
}

PINFOLD_COMPONENT(Wolf);
PINFOLD_COMPONENT(WolfAnimation);

}  // namespace game
