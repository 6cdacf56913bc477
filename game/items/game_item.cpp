#include "game/items/game_item.h"

#include "engine/base/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "engine/tween/tween.h"
#include "game/items/hero_lookup.h"

namespace game {

namespace Log = engine::Log;

namespace {
void Spawn(const std::string& effect, engine::Vec2 at) {
  if (effect.empty()) return;
  engine::Runtime::Current()->Instantiate(effect, engine::Vec3{at, 0}, 0);
}
engine::Vec2 PlanePosition(const engine::Transform& t) {
  engine::Vec3 p = t.Position();
  return {p.x, p.y};
}
}  // namespace

void GameItem::Awake() {
  myMainCollider = GetComponent<engine::Collider2D>();
  myBody = GetComponent<engine::Rigidbody2D>();
}

// After a win every remaining item flies to the hero.
void GameItem::Update() {
  GameController* gc = GameController::Instance();
  if (!gc || gc->GetGameState() != GameState::Win || isMovePlayer) return;
  isMovePlayer = true;
  MovePlayer();
}

void GameItem::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other || isDead || isOnCollider || other->gameObject().tag != playerTag) return;
  isDead = true;
  isOnCollider = true;
  OnHitPlayer.Fire();
  OnColliderPlayer(other);
  engine::Runtime::Current()->Destroy(&gameObject());
}

void GameItem::OnColliderPlayer(engine::Collider2D*) {
  Player* hero = CurrentHero();
  if (hero && !hero->IsDead()) GameController::CheckWin.Fire();
}

void GameItem::TakeDamage(DeadType _deadType, engine::SceneObject*, const engine::AudioClip&) {
  if (isDead) return;
  Log::Info("====================> Take damage");
  // every cause spends it: a hit item can no longer be collected
  isDead = true;
  switch (_deadType) {
    case DeadType::Player: PlayerDead(); break;
    case DeadType::Fire: FireDead(); break;
    case DeadType::Trap: TrapDead(); break;
    default: break;
  }
}

void GameItem::PlayerDead() { engine::Runtime::Current()->Destroy(&gameObject()); }

void GameItem::FireDead() {
  Log::Info("====================> Fire dead");
  Spawn(effectFireDead, PlanePosition(transform()) + offsetFireDead);
  if (CanTakeDamage* hero = CurrentHeroDamage()) hero->TakeDamage(DeadType::Item, &gameObject(), {});
  engine::Runtime::Current()->Destroy(&gameObject());
}

void GameItem::TrapDead() {
  if (CanTakeDamage* hero = CurrentHeroDamage()) hero->TakeDamage(DeadType::Item, &gameObject(), {});
  engine::Runtime::Current()->Destroy(&gameObject(), 1.0);
}

// --- the flight after a win ----------------------------------------------------------

void GameItem::MovePlayer() {
  Player* hero = CurrentHero();
  if (!hero) return;
  OffCollider();
  SetGravityScale(0);
  engine::Vec2 from = PlanePosition(transform());
  engine::Vec2 to = PlanePosition(hero->transform()) + targetOffset;
  float distance = engine::Vec2::Distance(from, to);
  float duration = moveTargetSpeed > 0 ? distance / moveTargetSpeed : 0;
  engine::Ref<GameItem> self(this);
  engine::Tweens::Move(transform(), engine::Vec3{to, 0}, duration)
      ->SetEase(engine::Ease::Linear)
      ->OnComplete([self] {
        if (GameItem* item = self.Get()) item->MovePlayerComplete();
      });
}

void GameItem::MovePlayerComplete() { DestroyThis(); }

void GameItem::OffCollider() {
  if (engine::Collider2D* c = myMainCollider.Get()) c->SetEnabled(false);
}

void GameItem::SetGravityScale(float _scale) {
  engine::Rigidbody2D* body = myBody.Get();
  if (!body) return;
  body->gravityScale = _scale;
  // a falling item would fight the flight
  if (_scale == 0) body->SetVelocity({0, 0});
}

void GameItem::DestroyThis() {
  if (gameObject().IsDestroying()) return;
  Spawn(effectNormalDead, PlanePosition(transform()));
  engine::Runtime::Current()->Destroy(&gameObject());
}

PINFOLD_COMPONENT(GameItem);

}  // namespace game
