/*
 * Gives the door level its enemy and its script: PullOut turns a finished gate key into an attack,
 * and the enemy's trigger hook turns a touch into damage.
 */
#include "level/door_level.h"

#include "engine/scene/registry.h"
#include "game/actors/enemy_animation_base.h"
#include "game/core/game_window.h"
#include "game/core/key_base.h"
#include "game/core/level_file.h"

namespace gametest {

void TestBrute::Start() {
  ListenDoorSpace();
  ListenBreakHole();
}

void TestBrute::OnTriggerCanTakeDamage(engine::Collider2D* c, game::CanTakeDamage* target) {
  game::EnemyBase::OnTriggerCanTakeDamage(c, target);
  target->TakeDamage(game::DeadType::Enemy, &gameObject(), {});
}

void TestDoorLevel::PullOut() {
  game::KeyBase* gate = lstKeys[1].Get();
  game::EnemyBase* e = enemy.Get();
  // An empty handle, an unfinished gate or a dead enemy makes this pull do nothing.
  if (gate && gate->IsDone() && e && !e->IsDead()) e->Attack(2.5f, game::ATTACKDIRECTION::Left, 0, 0);
}

bool TestDoorLevel::CheckWinLevel() {
  game::EnemyBase* e = enemy.Get();
  // With no enemy set, the base check alone decides.
  return game::LevelBase::CheckWinLevel() && (!e || e->IsDead());
}

PINFOLD_COMPONENT(TestBrute);
PINFOLD_COMPONENT(TestDoorLevel);
PINFOLD_LEVEL_KEYS(TestDoorLevel, 0, 1);

}  // namespace gametest
