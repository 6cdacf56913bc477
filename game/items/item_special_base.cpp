/*
 * Gives props their reactions to damage and their flight after a win. TakeDamage is final and
 * sorts the causes, so derived kinds change the outcome by overriding DeadFire or DestroyThis.
 * Blow and flight both end in DestroyThis, whereas burning here only sets isDead, which makes
 * later hits bounce off but does not hold back the flight.
 */
#include "game/items/item_special_base.h"

#include "engine/base/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "engine/tween/tween.h"
#include "game/items/hero_lookup.h"
#include "game/items/item_flight.h"

namespace game {

void ItemSpecialBase::Awake() {
  myMainCollider = GetComponent<engine::Collider2D>();
  myBody = GetComponent<engine::Rigidbody2D>();
}

void ItemSpecialBase::Update() {
  GameController* gc = GameController::Instance();
  if (!gc || gc->GetGameState() != GameState::Win || isMovePlayer) return;
  isMovePlayer = true;
  MovePlayer();
}

void ItemSpecialBase::TakeDamage(DeadType _deadType, engine::SceneObject* _Instigator, const engine::AudioClip&) {
  if (isDead) return;
  switch (_deadType) {
    case DeadType::Fire: DeadFire(); break;
    case DeadType::Player: DestroyThis(); break;
    // The dog's attack never harms the prop itself; at most it is turned back on the dog.
    case DeadType::Dog:
      if (!isDamageDog) break;
      engine::Log::Info("DEAD DOG");
      DeadDog(_Instigator);
      break;
    default: break;
  }
}

void ItemSpecialBase::DeadFire() { isDead = true; }

void ItemSpecialBase::DeadDog(engine::SceneObject* _Instigator) {
  // The prop names itself as instigator. An attacker that is null or has no damage component is
  // left alone.
  if (CanTakeDamage* dog = FindCanTakeDamage(_Instigator)) dog->TakeDamage(DeadType::Dog, &gameObject(), {});
}

void ItemSpecialBase::MovePlayer() {
  if (!CurrentHero()) return;
  // Collider and gravity go off first, so nothing touches the item and no fall pulls against the
  // tween.
  OffCollider();
  SetGravityScale(0);
  engine::Ref<ItemSpecialBase> self(this);
  FlyToHero(transform(), targetOffset, moveTargetSpeed, [self] {
    if (ItemSpecialBase* item = self.Get()) item->MovePlayerComplete();
  });
}

void ItemSpecialBase::MovePlayerComplete() { DestroyThis(); }

void ItemSpecialBase::OffCollider() {
  if (engine::Collider2D* c = myMainCollider.Get()) c->SetEnabled(false);
}

void ItemSpecialBase::SetGravityScale(float _scale) { SetItemGravity(myBody.Get(), _scale); }

void ItemSpecialBase::DestroyThis() {
  // a second blow in the same frame leaves no second effect
  if (gameObject().IsDestroying()) return;
  // An empty template name means no effect; the object is destroyed either way.
  if (!effectDestroy.empty())
    engine::Runtime::Current()->Instantiate(effectDestroy, engine::Vec3{PlanePosition(transform()), 0}, 0);
  engine::Runtime::Current()->Destroy(&gameObject());
}

PINFOLD_COMPONENT(ItemSpecialBase);

}  // namespace game
