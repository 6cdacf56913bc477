// The girl in a real level (the gameplay scene with a small level beside it):
// her death makes the hero lose, once, whatever the hero holds.
#include <filesystem>

#include "engine/anim/skeleton_component.h"
#include "engine/physics/collider2d.h"
#include "game/actors/girl/girl.h"
#include "game/actors/player_health.h"
#include "game/ui/ui_lose_level.h"
#include "lifecycle_fixture.h"

using namespace game;
using gametest::Lifecycle;

namespace {

// Puts the girl into the running level that the Lifecycle fixture provides and follows her death
// through the hero, the game state and the lose screen. The fixture's own SetUp has to come first;
// then 1.6 seconds bring the game to Play, and PlayerHealth is added to the hero before any girl
// exists. PlaceGirlUnderStone puts the template girl on a shelf, with a stone above her if asked,
// and the tests then let time run and read the results.
struct GirlInLevel : Lifecycle {
  void SetUp() override {
    Lifecycle::SetUp();
    rt.RunFor(1.6);
    ASSERT_EQ(gc().GetGameState(), GameState::Play);
    hero().gameObject().AddComponent<PlayerHealth>();
  }
  // The game's own girl and stone templates, with a floor under the girl.
  Girl* PlaceGirlUnderStone(float x, float floorY, float dropHeight) {
    engine::Paths::SetAssets(std::filesystem::path(PINFOLD_SOURCE_DIR) / "assets");
    engine::SceneObject* floor = rt.CreateObject("Shelf");
    floor->layer = 8;
    // The box is 0.2 high and centred 0.1 below floorY, so its top lies at floorY: for 5 the
    // centre is 4.9.
    floor->transform.SetPosition(engine::Vec3{x, floorY - 0.1f, 0});
    floor->AddComponent<engine::BoxCollider2D>()->size = {3, 0.2f};
    // The gap of 0.01 keeps her from starting inside the shelf; she settles onto it in the first
    // frames.
    engine::SceneObject* g = rt.Instantiate("Girl", engine::Vec3{x, floorY + 0.01f, 0});
    EXPECT_TRUE(g);
    if (dropHeight > 0) {
      EXPECT_TRUE(rt.Instantiate("Stone", engine::Vec3{x, floorY + dropHeight, 0}));
    }
    // EXPECT_TRUE does not stop the helper, so a failed Instantiate comes back as null and callers
    // assert on the result before using it.
    return g ? g->GetComponent<Girl>() : nullptr;
  }
};

}  // namespace

TEST_F(GirlInLevel, HerDeathLosesTheLevelOnceEvenWithAnArmedHero) {
  hero().isOnWeapon = true;  // a weapon saves the hero from blows, not from losing her
  engine::SceneObject* o = rt.CreateObject("girl");
  Girl* girl = o->AddComponent<Girl>();
  rt.RunFrames(1);
  girl->TakeDamage(DeadType::Zombie, nullptr, {});
  girl->TakeDamage(DeadType::Fire, nullptr, {});
  EXPECT_TRUE(hero().IsDead());
  // Two hits on the girl, one death of the hero: she ignores the second because the first has
  // already killed her.
  EXPECT_EQ(std::count(hero().calls.begin(), hero().calls.end(), "Dead"), 1);
  EXPECT_EQ(gc().GetGameState(), GameState::Lose);
  rt.RunFor(2.2);
  // The 2.2 seconds give the lose screen time to open. One init and one level record show that the
  // loss was handled a single time.
  EXPECT_EQ(at<UILoseLevel>("Canvas/Lose").initCount, 1);
  EXPECT_EQ(LogManager::LevelRecords().size(), 1u);
  // the lost level is not won afterwards
  PullHintPins();
  rt.RunFor(1);
  EXPECT_FALSE(level().isWin);
}

TEST_F(GirlInLevel, AStoneDroppedOnTheGirlTemplateKillsHerAndLosesTheLevel) {
  Girl* girl = PlaceGirlUnderStone(6, 5, 3);
  ASSERT_TRUE(girl);
  // The stone starts at y = 8, three units above the shelf, so after 0.3 seconds it is still
  // falling; 1.5 seconds more are enough for it to land.
  rt.RunFor(0.3);
  EXPECT_FALSE(girl->IsDead());  // standing on her shelf until the stone comes
  EXPECT_EQ(gc().GetGameState(), GameState::Play);
  rt.RunFor(1.5);
  EXPECT_TRUE(girl->IsDead());
  EXPECT_EQ(girl->gameObject().GetComponent<engine::SkeletonAnimation>()->AnimationName(), "dead_normal");
  EXPECT_EQ(gc().GetGameState(), GameState::Lose);
  EXPECT_EQ(std::count(hero().calls.begin(), hero().calls.end(), "Dead"), 1);
}

TEST_F(GirlInLevel, AGirlLeftAloneStandsAndTheLevelIsWonAsUsual) {
  // A drop height of 0 leaves the stone out, so the pins alone decide the outcome.
  Girl* girl = PlaceGirlUnderStone(6, 5, 0);
  ASSERT_TRUE(girl);
  PullHintPins();
  rt.RunFor(3);
  EXPECT_TRUE(girl->IsAlive());
  EXPECT_NEAR(girl->transform().Position().y, 5, 0.05f);
  EXPECT_TRUE(level().isWin);
}

TEST_F(GirlInLevel, TheGirlTemplateWalksAlongHerShelfToAMarkerAndCallsBack) {
  Girl* girl = PlaceGirlUnderStone(6, 5, 0);
  ASSERT_TRUE(girl);
  rt.RunFor(0.2);
  engine::SceneObject* marker = rt.CreateObject("targetOriginGirl");
  // The marker takes her settled height, which keeps the walk level along the shelf. From x = 6 to
  // 5 at speed 2 takes 0.5 seconds, so the check at 0.25 finds her running and the one at 0.85
  // finds her arrived.
  marker->transform.SetPosition(engine::Vec3{5, girl->transform().Position().y, 0});
  int arrived = 0;
  girl->StartMoveTarget(2, &marker->transform, [&] { ++arrived; });
  rt.RunFor(0.25);
  EXPECT_EQ(girl->gameObject().GetComponent<engine::SkeletonAnimation>()->AnimationName(), "run");
  rt.RunFor(0.6);
  EXPECT_EQ(arrived, 1);
  EXPECT_NEAR(girl->transform().Position().x, 5, 0.01f);
  EXPECT_NEAR(girl->transform().Position().y, 5, 0.05f);
  EXPECT_EQ(girl->gameObject().GetComponent<engine::SkeletonAnimation>()->AnimationName(), "idle");
}
