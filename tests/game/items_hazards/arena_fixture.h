#pragma once
// A headless arena for actors and hazards: the game's own templates and art,
// a game controller, a floor, and the real hero (Player, PlayerHealth) built
// from scene data, on a throw-away store.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/base/log.h"
#include "engine/base/paths.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/runtime.h"
#include "engine/store/store.h"
#include "game/actors/player.h"
#include "game/core/game_controller.h"

namespace gametest {

// The layers the templates use.
enum ArenaLayer { kGround = 8, kHero = 9, kEnemy = 10, kItem = 11, kStone = 12, kHazard = 13, kPin = 14 };

struct Arena : ::testing::Test {
  engine::Runtime rt;
  std::filesystem::path dir;

  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("pinfold-arena-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::Store::UsePrefsFile(dir / "prefs.sqlite");
    engine::Paths::SetAssets(std::filesystem::path(PINFOLD_SOURCE_DIR) / "assets");
    game::GameController::ClearHooks();
  }
  void TearDown() override {
    game::GameController::ClearHooks();
    engine::Store::ClosePrefs();
    std::filesystem::remove_all(dir);
  }

  // The hero as a level places it; `extra` adds members to its Player entry.
  static std::string Hero(float x, float y, const std::string& extra = "") {
    return R"({"name": "Hero", "tag": "Player", "layer": 9, "position": [)" + std::to_string(x) + ", " +
           std::to_string(y) + R"(], "components": [
      {"type": "Player", "winLayerMask": [8], "loseLayerMask": [8])" + extra + R"(},
      {"type": "PlayerHealth"},
      {"type": "Rigidbody2D", "constraints": ["FreezeRotation"], "sleepMode": "NeverSleep"},
      {"type": "BoxCollider2D", "size": [0.6, 1.2], "offset": [0, 0.6], "usedByEffector": true, "friction": 0},
      {"type": "PlatformEffector2D"}]})";
  }
  // Loads the controller, a wide floor at y 0 and the given objects (a JSON list's items).
  void Load(const std::string& objects) {
    std::string text = R"({"objects": [
      {"name": "GameController", "components": [{"type": "GameController"}]},
      {"name": "Floor", "layer": 8, "position": [0, -0.25], "components": [{"type": "BoxCollider2D", "size": [40, 0.5]}]})" +
                       (objects.empty() ? std::string() : ", " + objects) + "]}";
    std::string error;
    ASSERT_TRUE(rt.LoadSceneFromJson("Arena", text, engine::LoadSceneMode::Single, &error)) << error;
    if (game::Player* p = Find<game::Player>("Hero")) gc().player = p;
    rt.RunFrames(1);
  }

  game::GameController& gc() { return *game::GameController::Instance(); }
  engine::SceneObject* Obj(const char* name) { return rt.Find(name); }
  template <class T>
  T* Find(const char* name) {
    engine::SceneObject* o = rt.Find(name);
    return o ? o->GetComponent<T>() : nullptr;
  }
  engine::SceneObject* Child(const char* parent, const char* name) {
    engine::SceneObject* o = rt.Find(parent);
    return o ? o->FindInChildren(name) : nullptr;
  }
  game::Player& hero() { return *Find<game::Player>("Hero"); }
  engine::Vec2 Pos(const char* name) { return rt.Find(name)->transform.Position().xy(); }
  float Gravity(const char* name) { return Find<engine::Rigidbody2D>(name)->gravityScale; }
};

}  // namespace gametest
