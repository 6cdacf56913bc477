#pragma once
// A headless world for the girl: a game controller whose hero only records
// the hits it takes, and a girl built in code (platform effector, an
// animation component that records what it is asked to play, the Girl).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/physics/effector2d.h"
#include "engine/scene/runtime.h"
#include "engine/store/store.h"
#include "game/actors/girl/girl.h"
#include "game/actors/girl/girl_animation.h"
#include "game/actors/player.h"
#include "game/core/game_controller.h"
#include "game/items/can_take_damage.h"

namespace girltest {

// Records every request by operation name, then does what the real one does.
class RecordingGirlAnimation : public game::GirlAnimation {
  PINFOLD_TYPE(RecordingGirlAnimation)
 public:
  std::vector<std::string> played;
  std::string Last() const { return played.empty() ? "" : played.back(); }
#define GIRL_RECORD(Op)          \
  void Op() override {           \
    played.push_back(#Op);       \
    game::GirlAnimation::Op();   \
  }
  GIRL_RECORD(PlayIdle)
  GIRL_RECORD(PlayRun)
  GIRL_RECORD(PlayWin)
  GIRL_RECORD(PlayHappy)
  GIRL_RECORD(PlayDeadNormal)
  GIRL_RECORD(PlayDeadFire)
  GIRL_RECORD(PlayDeadShockWave)
  GIRL_RECORD(PlayDeadToxic)
#undef GIRL_RECORD
  void SetNormalSkin(bool isFaceMask) override {
    played.push_back(isFaceMask ? "SetNormalSkin mask" : "SetNormalSkin normal");
    game::GirlAnimation::SetNormalSkin(isFaceMask);
  }
};

// The hero's damage side: remembers each hit.
class HitProbe : public engine::Component, public game::CanTakeDamage {
  PINFOLD_TYPE(HitProbe)
 public:
  std::vector<game::DeadType> hits;
  std::vector<std::string> instigators;
  void TakeDamage(game::DeadType t, engine::SceneObject* who, const engine::AudioClip&) override {
    hits.push_back(t);
    instigators.push_back(who ? who->name : "");
  }
};

struct GirlWorld {
  engine::Runtime rt;
  std::filesystem::path dir;
  game::GameController* gc = nullptr;
  HitProbe* heroHits = nullptr;

  void Open(bool withHero = true) {
    std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(test.begin(), test.end(), '/', '_');
    dir = std::filesystem::temp_directory_path() / ("pinfold-girl-" + std::to_string(::getpid()) + "-" + test);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::Store::UsePrefsFile(dir / "prefs.sqlite");
    game::GameController::ClearHooks();
    gc = rt.CreateObject("GameController")->AddComponent<game::GameController>();
    if (withHero) {
      engine::SceneObject* h = rt.CreateObject("Hero");
      gc->player = h->AddComponent<game::Player>();
      heroHits = h->AddComponent<HitProbe>();
    }
  }
  void Close() {
    game::GameController::ClearHooks();
    engine::Store::ClosePrefs();
    std::filesystem::remove_all(dir);
  }

  struct Made {
    game::Girl* girl;
    RecordingGirlAnimation* anim;
    engine::PlatformEffector2D* effector;
  };
  // A girl at (x, 0) facing left (x scale `scaleX`), without a body: her walks move the transform.
  Made MakeGirl(float x = 0, float scaleX = 1) {
    engine::SceneObject* o = rt.CreateObject("girl");
    o->transform.SetPosition(engine::Vec3{x, 0, 0});
    o->transform.localScale.x = scaleX;
    auto* effector = o->AddComponent<engine::PlatformEffector2D>();
    effector->useColliderMask = true;
    auto* anim = o->AddComponent<RecordingGirlAnimation>();
    anim->strIdle = "idle";
    anim->strRun = "run";
    auto* girl = o->AddComponent<game::Girl>();
    rt.RunFrames(1);
    anim->played.clear();
    return {girl, anim, effector};
  }

  engine::Transform* Marker(const char* name, float x, float y) {
    engine::SceneObject* m = rt.CreateObject(name);
    m->transform.SetPosition(engine::Vec3{x, y, 0});
    return &m->transform;
  }
};

struct GirlScene : ::testing::Test, GirlWorld {
  void SetUp() override { Open(); }
  void TearDown() override { Close(); }
};

}  // namespace girltest
