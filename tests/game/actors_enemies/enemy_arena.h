#pragma once
// The enemy kinds on the arena floor, facing a recording victim.
#include <string>
#include <vector>

#include "arena_fixture.h"
#include "engine/anim/skeleton_component.h"
#include "engine/scene/fields.h"
#include "game/actors/enemy_base.h"
#include "game/items/can_take_damage.h"

namespace gametest {

// Takes every blow and writes down who dealt which cause, and when.
class TestVictim : public engine::Component, public game::CanTakeDamage {
  PINFOLD_TYPE(TestVictim)
 public:
  struct Blow {
    game::DeadType cause;
    std::string by;
    double at;
  };
  std::vector<Blow> blows;
  void TakeDamage(game::DeadType _deadType, engine::SceneObject* _Instigator, const engine::AudioClip&) override;
};

struct EnemyArena : Arena {
  static std::string Victim(float x, const char* name = "Victim", const char* tag = "Player") {
    return std::string(R"({"name": ")") + name + R"(", "tag": ")" + tag + R"(", "layer": 9, "position": [)" +
           std::to_string(x) + R"(, 0], "components": [
      {"type": "TestVictim"},
      {"type": "Rigidbody2D", "constraints": ["FreezeRotation"], "sleepMode": "NeverSleep"},
      {"type": "BoxCollider2D", "size": [0.6, 1.2], "offset": [0, 0.6], "friction": 0}]})";
  }
  // A kind placed by its template, as a level places it; `components` overrides its entries.
  static std::string Kind(const std::string& kind, float x, float y = 0, const std::string& components = "") {
    return R"({"name": "E", "template": ")" + kind + R"(", "position": [)" + std::to_string(x) + ", " +
           std::to_string(y) + "]" + (components.empty() ? "" : R"(, "components": [)" + components + "]") + "}";
  }
  game::EnemyBase& enemy() { return *Find<game::EnemyBase>("E"); }
  TestVictim& victim(const char* name = "Victim") { return *Find<TestVictim>(name); }
  std::string Anim(const char* name = "E") { return Find<engine::SkeletonAnimation>(name)->AnimationName(); }
  double Now() const { return rt.clock.time; }
  // Sends the enemy left at the victim and returns the time it stopped at the touch (-1: never).
  double WalkIntoVictim(float speed = 3) {
    enemy().Attack(speed, game::ATTACKDIRECTION::Left, 0, 0);
    if (!rt.RunUntil([&] { return enemy().isMove; }, 1)) return -1;
    if (!rt.RunUntil([&] { return !enemy().isMove; }, 4)) return -1;
    return Now();
  }
};

}  // namespace gametest
