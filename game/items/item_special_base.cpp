#include "game/items/item_special_base.h"

#include "engine/base/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "engine/tween/tween.h"
#include "game/items/hero_lookup.h"

namespace game {

namespace {
engine::Vec2 PlanePosition(const engine::Transform& t) {
  engine::Vec3 p = t.Position();
  return {p.x, p.y};
}
}  // namespace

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
  if (CanTakeDamage* dog = FindCanTakeDamage(_Instigator)) dog->TakeDamage(DeadType::Dog, &gameObject(), {});
}

void ItemSpecialBase::MovePlayer() {
  Player* hero = CurrentHero();
  if (!hero) return;
  OffCollider();
  SetGravityScale(0);
  engine::Vec2 from = PlanePosition(transform());
  engine::Vec2 to = PlanePosition(hero->transform()) + targetOffset;
  float duration = moveTargetSpeed > 0 ? engine::Vec2::Distance(from, to) / moveTargetSpeed : 0;
  engine::Ref<ItemSpecialBase> self(this);
  engine::Tweens::Move(transform(), engine::Vec3{to, 0}, duration)
      ->SetEase(engine::Ease::Linear)
      ->OnComplete([self] {
        if (ItemSpecialBase* item = self.Get()) item->MovePlayerComplete();
      });
}

void ItemSpecialBase::MovePlayerComplete() { DestroyThis(); }

void ItemSpecialBase::OffCollider() {
  if (engine::Collider2D* c = myMainCollider.Get()) c->SetEnabled(false);
}

void ItemSpecialBase::SetGravityScale(float _scale) {
  engine::Rigidbody2D* body = myBody.Get();
  if (!body) return;
  body->gravityScale = _scale;
  if (_scale == 0) body->SetVelocity({0, 0});
}

void ItemSpecialBase::DestroyThis() {
  // a second blow in the same frame leaves no second effect
  if (gameObject().IsDestroying()) return;
  if (!effectDestroy.empty())
    engine::Runtime::Current()->Instantiate(effectDestroy, engine::Vec3{PlanePosition(transform()), 0}, 0);
  engine::Runtime::Current()->Destroy(&gameObject());
}

PINFOLD_COMPONENT(ItemSpecialBase);

}  // namespace game
