/*
 * Gives the small test levels their deaths and their win rule. A contact ends in the hero's Dead
 * or the enemy's Kill; Kill fires CheckWin while the hero lives, and the guard level's
 * CheckWinLevel then also wants the enemy dead. PullOut is the other path: once the gate pin is
 * done, it sets a living enemy walking.
 */
#include "actors/test_actors.h"

#include "engine/physics/collider2d.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "game/actors/player.h"
#include "game/core/game_controller.h"
#include "game/core/key_base.h"
#include "game/core/level_file.h"

namespace gametest {

void TestHazard::OnTriggerEnter2D(engine::Collider2D* other) { Hit(other ? &other->gameObject() : nullptr); }

void TestHazard::Hit(engine::SceneObject* other) {
  if (!other) return;
  if (auto* hero = other->GetComponent<game::Player>()) {
    if (!hero->IsDead()) hero->Dead();
  } else if (auto* enemy = other->GetComponent<TestEnemy>()) {
    enemy->Kill();
  }
}

void TestEnemy::Kill() {
  if (isDead) return;
  // Set before Destroy and before the hook fires: a second hit returns at the guard above, and the
  // win check already sees a dead enemy.
  isDead = true;
  isAttack = false;
  engine::Runtime::Current()->Destroy(&gameObject());
  game::GameController* gc = game::GameController::Instance();
  game::Player* hero = gc ? gc->player.Get() : nullptr;
  if (hero && !hero->IsDead()) game::GameController::CheckWin.Fire();
}

void TestEnemy::Update() {
  if (!isAttack || isDead) return;
  float dt = static_cast<float>(engine::Runtime::Current()->clock.deltaTime);
  transform().Translate(engine::Vec3{-speed * dt, 0, 0});
}

void TestEnemy::OnTriggerEnter2D(engine::Collider2D* other) {
  if (isDead || !other) return;
  if (auto* hero = other->gameObject().GetComponent<game::Player>())
    if (!hero->IsDead()) hero->Dead();
}

void TestGuardLevel::PullOut() {
  // Index 1 needs two entries in lstKeys; the key declaration at the end makes a shorter list fail
  // at load.
  game::KeyBase* gate = lstKeys[1].Get();
  TestEnemy* e = enemy.Get();
  if (gate && gate->IsDone() && e && e->IsAlive()) e->Attack();
}

bool TestGuardLevel::CheckWinLevel() {
  TestEnemy* e = enemy.Get();
  return game::LevelBase::CheckWinLevel() && (!e || !e->IsAlive());
}

PINFOLD_COMPONENT(TestHazard);
PINFOLD_COMPONENT(TestEnemy);
PINFOLD_COMPONENT(TestGuardLevel);
PINFOLD_LEVEL_KEYS(TestGuardLevel, 0, 1);

}  // namespace gametest
