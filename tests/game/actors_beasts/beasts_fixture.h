#pragma once
// The arena with the beasts' and items' own templates placed by name.
#include <string>

#include "arena_fixture.h"
#include "engine/anim/skeleton_component.h"
#include "game/core/game_controller.h"

namespace gametest {

struct Beasts : Arena {
  // A template entry of a scene file; `extra` adds members (for example a components list).
  static std::string Place(const char* tmpl, const char* name, float x, float y = 0, const std::string& extra = "") {
    return std::string(R"({"name": ")") + name + R"(", "template": ")" + tmpl + R"(", "position": [)" +
           std::to_string(x) + ", " + std::to_string(y) + "]" + extra + "}";
  }
  std::string Anim(const char* name) { return Find<engine::SkeletonAnimation>(name)->AnimationName(); }
  void Play() { gc().SetGameState(game::GameState::Play); }

  // Counts the win checks raised while the fixture lives.
  int checks = 0;
  void CountChecks() {
    game::GameController::CheckWin.Add(nullptr, [this] { ++checks; });
  }
};

}  // namespace gametest
