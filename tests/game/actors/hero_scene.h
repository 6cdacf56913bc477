/*
 * Builds a small physics world around one hero and keeps pointers to its parts, so that a test can
 * drive the hero and read back what happened. Open comes first, because it sets up the preferences
 * store, the game controller and the floor that the hero needs. MakeHero then assembles the hero,
 * hands it to the controller and runs one frame, and Play moves the game into the state in which
 * weapons are accepted. Close drops the shared hooks and the store. Tests that need one world use
 * the fixture, while those that need several in a row open and close the plain struct themselves.
 */
#pragma once
// A headless world for the hero and the items: a game controller, a floor,
// and a hero built in code (kinematic or dynamic body, box collider, platform
// effector, the four hero components and an animation component that records
// what it is asked to play).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/paths.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/effector2d.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/runtime.h"
#include "engine/store/store.h"
#include "game/actors/player.h"
#include "game/actors/player_animation.h"
#include "game/actors/player_attack.h"
#include "game/actors/player_health.h"
#include "game/actors/player_level.h"
#include "game/core/game_controller.h"
#include "game/items/can_take_damage.h"

namespace herotest {

// Records every animation request by operation name, then does what the real one does.
class RecordingAnimation : public game::PlayerAnimation {
  PINFOLD_TYPE(RecordingAnimation)
 public:
  std::vector<std::string> played;
  // Gives an empty string before the first request, so a test can compare without checking for an
  // empty list.
  std::string Last() const { return played.empty() ? "" : played.back(); }
// The name is stored before the real operation runs, so if that operation asks for another
// recorded one, the list still shows them in the order they were asked for.
#define HERO_RECORD(Op)           \
  void Op() override {            \
    played.push_back(#Op);        \
    game::PlayerAnimation::Op();  \
  }
  HERO_RECORD(PlayIdle)
  HERO_RECORD(PlayWin)
  HERO_RECORD(PlayRun)
  HERO_RECORD(PlayFrighten)
  HERO_RECORD(PlayOnFaceMask)
  HERO_RECORD(PlayDefaultAttack)
  HERO_RECORD(PlaySwordAttack)
  HERO_RECORD(PlayBaseballBatAttack)
  HERO_RECORD(Lose)
  HERO_RECORD(LoseFire)
  HERO_RECORD(LoseItem)
  HERO_RECORD(LoseZombie)
  HERO_RECORD(LoseShockwave)
  HERO_RECORD(LoseGirlDead)
  HERO_RECORD(SetNormalFaceMaskSkin)
  HERO_RECORD(SetNormalSwordWeaponSkin)
  HERO_RECORD(SetNormalBaseballBatWeaponSkin)
#undef HERO_RECORD
};

// Something that can be hit, and remembers each hit.
class DamageProbe : public engine::Component, public game::CanTakeDamage {
  PINFOLD_TYPE(DamageProbe)
 public:
  // Both lists grow together, so index i in each belongs to the same hit. A hit without an
  // instigator is stored as an empty name.
  std::vector<game::DeadType> hits;
  std::vector<std::string> instigators;
  void TakeDamage(game::DeadType t, engine::SceneObject* who, const engine::AudioClip&) override {
    hits.push_back(t);
    instigators.push_back(who ? who->name : "");
  }
};

// Floor, hero and enemies sit on separate layers so that a mask can pick out one of them.
constexpr int kGroundLayer = 8;
constexpr int kHeroLayer = 9;
constexpr int kEnemyLayer = 10;

// The hero's pointers stay null until MakeHero runs, and each further call points them at the
// newest hero.
struct HeroWorld {
  engine::Runtime rt;
  std::filesystem::path dir;
  game::GameController* gc = nullptr;
  game::Player* hero = nullptr;
  RecordingAnimation* anim = nullptr;
  game::PlayerHealth* health = nullptr;
  game::PlayerAttack* attack = nullptr;
  engine::PlatformEffector2D* effector = nullptr;
  engine::Rigidbody2D* body = nullptr;

  void Open() {
    std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Names of parameterised tests contain a slash, which would otherwise turn into an extra
    // directory level.
    std::replace(test.begin(), test.end(), '/', '_');
    // The process id and the test name keep tests that run at the same time out of each other's
    // preferences.
    dir = std::filesystem::temp_directory_path() / ("pinfold-hero-" + std::to_string(::getpid()) + "-" + test);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::Store::UsePrefsFile(dir / "prefs.sqlite");
    // The hooks are shared by all worlds, so whatever an earlier one left behind goes before this
    // controller is made.
    game::GameController::ClearHooks();
    engine::SceneObject* c = rt.CreateObject("GameController");
    gc = c->AddComponent<game::GameController>();
    engine::SceneObject* floor = rt.CreateObject("Floor");
    floor->layer = kGroundLayer;
    // The floor is one unit thick around y -0.5, so its surface is at y 0.
    floor->transform.SetPosition(engine::Vec3{0, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider2D>()->size = {40, 1};
  }
  void Close() {
    game::GameController::ClearHooks();
    // The preferences file is closed before its directory is deleted.
    engine::Store::ClosePrefs();
    std::filesystem::remove_all(dir);
  }

  // The hero standing on the floor at x; kinematic like the lifecycle double, or dynamic like the real one.
  game::Player* MakeHero(float x = 0, bool dynamic = false) {
    engine::SceneObject* o = rt.CreateObject("Hero");
    o->tag = "Player";
    o->layer = kHeroLayer;
    o->transform.SetPosition(engine::Vec3{x, 0.01f, 0});
    body = o->AddComponent<engine::Rigidbody2D>();
    body->bodyType = dynamic ? engine::RigidbodyType2D::Dynamic : engine::RigidbodyType2D::Kinematic;
    // The bump test runs a kinematic hero into a crate that has a collider but no body, and it
    // needs a contact from that pair.
    body->useFullKinematicContacts = true;
    body->constraints = engine::RigidbodyConstraints2D::FreezeRotation;
    auto* box = o->AddComponent<engine::BoxCollider2D>();
    box->size = {0.8f, 1.2f};
    // Half the height as offset puts the hero's position at its feet: the box reaches from 0 to
    // 1.2 above it.
    box->offset = {0, 0.6f};
    box->usedByEffector = true;
    effector = o->AddComponent<engine::PlatformEffector2D>();
    anim = o->AddComponent<RecordingAnimation>();
    o->AddComponent<game::PlayerLevel>();
    hero = o->AddComponent<game::Player>();
    hero->winLayerMask = engine::LayerMask::Of(kGroundLayer);
    // The extra layer makes this mask differ from the win mask, so a test can tell which one was
    // applied.
    hero->loseLayerMask = engine::LayerMask{engine::LayerMask::Of(kGroundLayer).value | (1u << 3)};
    hero->groundLayerMask = engine::LayerMask::Of(kGroundLayer);
    hero->groundDistance = 0.2f;
    hero->raycastGroundOffset = {0, 0.1f};
    anim->myParent = hero;
    anim->strIdle = "idle";
    health = o->AddComponent<game::PlayerHealth>();
    attack = o->AddComponent<game::PlayerAttack>();
    attack->attackLayerMask = engine::LayerMask::Of(kEnemyLayer);
    gc->player = hero;
    rt.RunFrames(1);
    return hero;
  }

  // An object on the enemy layer that can be hit.
  DamageProbe* MakeProbe(const char* name, float x) {
    engine::SceneObject* o = rt.CreateObject(name);
    o->layer = kEnemyLayer;
    o->transform.SetPosition(engine::Vec3{x, 0.5f, 0});
    return o->AddComponent<DamageProbe>();
  }

  void Play() { gc->SetGameState(game::GameState::Play); }
};

struct HeroScene : ::testing::Test, HeroWorld {
  void SetUp() override { Open(); }
  void TearDown() override { Close(); }
};

}  // namespace herotest
