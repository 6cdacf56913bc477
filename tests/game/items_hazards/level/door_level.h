#pragma once
// The small door level's script and its enemy kind: the gate pin (pin 1)
// opened while the enemy lives sends the enemy at the hero; the level is won
// once the enemy is dead. The kind listens to the space doors and holes and
// its strike hurts with the Enemy cause.
#include "engine/scene/fields.h"
#include "engine/scene/handle.h"
#include "game/actors/enemy_base.h"
#include "game/core/level_base.h"

namespace gametest {

class TestBrute : public game::EnemyBase {
  PINFOLD_TYPE(TestBrute)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    game::EnemyBase::Describe(f);
  }
  void Start() override;
  void OnTriggerCanTakeDamage(engine::Collider2D* c, game::CanTakeDamage* target) override;
};

class TestDoorLevel : public game::LevelBase {
  PINFOLD_TYPE(TestDoorLevel)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    game::LevelBase::Describe(f);
    f.Field("enemy", &TestDoorLevel::enemy);
  }
  engine::Ref<game::EnemyBase> enemy;

  void PullOut() override;
  bool CheckWinLevel() override;
};

}  // namespace gametest
