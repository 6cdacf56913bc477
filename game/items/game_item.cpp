/*
 * Takes a goal item out of the level by one of three ways: the hero's touch, a hit, or the flight
 * after a win. Touch and hit both set isDead first, so whichever comes first shuts out the other,
 * while the flight is guarded by isMovePlayer alone. The handles fetched in Awake serve that
 * flight, which needs the collider and gravity off before the tween starts.
 */
#include "game/items/game_item.h"

#include "engine/base/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "engine/tween/tween.h"
#include "game/items/hero_lookup.h"
#include "game/items/item_flight.h"

namespace game {

namespace Log = engine::Log;

namespace {
void Spawn(const std::string& effect, engine::Vec2 at) {
  if (effect.empty()) return;
  engine::Runtime::Current()->Instantiate(effect, engine::Vec3{at, 0}, 0);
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
  // Set before the call, so the flight is tried once and not restarted on every later frame of the
  // won state.
  isMovePlayer = true;
  MovePlayer();
}

void GameItem::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other || isDead || isOnCollider || other->gameObject().tag != playerTag) return;
  // Both flags go up before the listeners run, so a listener that damages the item, or a second
  // contact, finds it already spent. Destroy comes last because the listeners still work with the
  // item.
  isDead = true;
  isOnCollider = true;
  OnHitPlayer.Fire();
  OnColliderPlayer(other);
  engine::Runtime::Current()->Destroy(&gameObject());
}

void GameItem::OnColliderPlayer(engine::Collider2D*) {
  Player* hero = CurrentHero();
  // A dead hero's touch still uses the item up but asks for no win check.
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
    // Other causes leave the object in the scene, marked dead.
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
  if (!CurrentHero()) return;
  OffCollider();
  SetGravityScale(0);
  // The tween's callback holds a handle instead of a raw pointer, and does nothing if the item is
  // gone on arrival.
  engine::Ref<GameItem> self(this);
  FlyToHero(transform(), targetOffset, moveTargetSpeed, [self] {
    if (GameItem* item = self.Get()) item->MovePlayerComplete();
  });
}

void GameItem::MovePlayerComplete() { DestroyThis(); }

void GameItem::OffCollider() {
  if (engine::Collider2D* c = myMainCollider.Get()) c->SetEnabled(false);
}

void GameItem::SetGravityScale(float _scale) { SetItemGravity(myBody.Get(), _scale); }

void GameItem::DestroyThis() {
  // Scene events can call this too, so a repeat must not spawn the effect twice.
  if (gameObject().IsDestroying()) return;
  Spawn(effectNormalDead, PlanePosition(transform()));
  engine::Runtime::Current()->Destroy(&gameObject());
}

PINFOLD_COMPONENT(GameItem);

}  // namespace game
