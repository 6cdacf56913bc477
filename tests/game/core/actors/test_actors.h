#pragma once
// Plain actors for the small test levels under tests/fixtures/levels: a
// hazard that kills what it touches, an enemy that walks to the hero when
// told, and a level script that needs the enemy dead and opens the gate pin.
#include "engine/physics/contact.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/handle.h"
#include "game/core/game_window.h"
#include "game/core/key_base.h"
#include "game/core/level_base.h"
#include "game/core/level_run.h"

namespace gametest {

class TestEnemy;

// A falling stone: kills the hero or an enemy it touches (solid or trigger).
class TestHazard : public engine::Component {
  PINFOLD_TYPE(TestHazard)
 public:
  void OnCollisionEnter2D(const engine::Collision2D& c) override { Hit(c.gameObject); }
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void Hit(engine::SceneObject* other);
};

// Stands still until Attack, then walks left toward the hero; kills him on touch.
class TestEnemy : public engine::Component, public game::Living {
  PINFOLD_TYPE(TestEnemy)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("speed", &TestEnemy::speed);
  }
  float speed = 3;
  bool isDead = false;
  bool isAttack = false;

  bool IsAlive() const override { return !isDead; }
  void Attack() { isAttack = !isDead; }
  // A death fires the win check, as every enemy death does.
  void Kill();
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
};

// Pin 1 is a gate: opened while the enemy lives, the enemy attacks. The level
// is won once the enemy is dead.
class TestGuardLevel : public game::LevelBase {
  PINFOLD_TYPE(TestGuardLevel)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    game::LevelBase::Describe(f);
    f.Field("enemy", &TestGuardLevel::enemy);
  }
  engine::Ref<TestEnemy> enemy;

  void PullOut() override;
  bool CheckWinLevel() override;
};

}  // namespace gametest
