// The item templates a level places by name: each builds without a logged
// error, carries its kind, its art and its colliders; goal items are picked
// by the hero's touch, props rest on a floor as solid bodies, and the effects
// they name play a sound and switch themselves off; the spring launches.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/base/paths.h"
#include "engine/store/store.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/handle.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "game/items/game_item.h"
#include "game/items/game_item_kinds.h"
#include "game/items/item_special_kinds.h"
#include "game/items/jump_on_trigger.h"
#include "game/actors/player.h"
#include "game/core/game_controller.h"

using namespace game;

namespace {

constexpr int kGround = 8;
constexpr int kHeroLayer = 9;
constexpr int kItemLayer = 11;

// Pairs a template name with a check for its component type. A function pointer lets kinds of
// different C++ types share one table.
struct ItemTemplate {
  const char* name;
  bool (*hasKind)(engine::SceneObject&);
};

// Each instantiation is an ordinary function with the signature hasKind expects, so Has<KeyItem>
// can be written straight into a table row.
template <class T>
bool Has(engine::SceneObject& o) {
  return o.GetComponent<T>() != nullptr;
}

const ItemTemplate kGoalItems[] = {
    {"BeerBoxItem", Has<BeerBoxItem>},   {"BottleItem", Has<BottleItem>},
    {"BoxItem", Has<BoxItem>},           {"CoralItem", Has<CoralItem>},
    {"DinosaurBonesItem", Has<DinosaurBonesItem>}, {"DragonBallItem", Has<DragonBallItem>},
    {"KeyItem", Has<KeyItem>},           {"PearlItem", Has<PearlItem>},
    {"PictureFramesItem", Has<PictureFramesItem>}, {"PictureItem", Has<PictureItem>},
    {"SafeItem", Has<SafeItem>},         {"SeashellItem", Has<SeashellItem>},
    {"WandItem", Has<WandItem>},
};

const ItemTemplate kProps[] = {
    {"ClothItem", Has<ClothItem>},       {"DryStrawItem", Has<DryStrawItem>},
    {"FruideItem", Has<FruideItem>},     {"HammerItem", Has<HammerItem>},
    {"MatchboxItem", Has<MatchboxItem>}, {"MeatItem", Has<MeatItem>},
    {"WoodItem", Has<WoodItem>},         {"WaterBucket", Has<WaterBucket>},
};

// GoogleTest builds a new fixture for each test, so the runtime and the captured log start fresh.
// The capture lives as long as the fixture, so messages from SetUp count too.
struct ItemsWorld : ::testing::Test {
  engine::Runtime rt;
  engine::Log::Capture log;

  void SetUp() override {
    // The asset root comes from the source directory given at build time, so the tests do not
    // depend on the directory they are started from.
    engine::Paths::SetAssets(std::filesystem::path(PINFOLD_SOURCE_DIR) / "assets");
    engine::PhysicsSystem::Of(rt);
    engine::SceneObject* floor = rt.CreateObject("Floor");
    floor->layer = kGround;
    // The floor is one unit thick, so centring it at -0.5 puts its top at y = 0. It is 40 wide and
    // so reaches from -20 to 20, under the items at x = 0 as well as the effects placed at 5.
    floor->transform.SetPosition(engine::Vec3{0, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider2D>()->size = {40, 1};
  }

  // Instantiated on the floor (y = 0 is its top), art resolved, nothing logged.
  engine::SceneObject* Place(const std::string& name, float x = 0) {
    engine::SceneObject* o = rt.Instantiate(name, engine::Vec3{x, 0.6f, 0});
    EXPECT_TRUE(o) << name;
    // EXPECT_TRUE records the failure but does not stop, so the null has to be handled here.
    // Callers assert on the result before using it.
    if (!o) return nullptr;
    auto* sprite = o->GetComponent<engine::SpriteRenderer>();
    EXPECT_TRUE(sprite && !sprite->sprite.empty()) << name;
    if (sprite) {
      engine::Vec2 size = sprite->LocalSize();
      EXPECT_GT(size.x, 0.2f) << name;
      EXPECT_GT(size.y, 0.2f) << name;
      EXPECT_TRUE(std::filesystem::exists(engine::Paths::Assets() / "art" / (sprite->sprite + ".svg"))) << name;
    }
    return o;
  }

  // Looks at all lines since the capture began or was last cleared, and puts the first of them
  // into the failure message.
  void ExpectNothingLogged(const std::string& what) {
    EXPECT_TRUE(log.Lines().empty()) << what << ": " << (log.Lines().empty() ? "" : log.Lines().front());
  }

  // A falling body tagged as the hero.
  engine::SceneObject* DropHero(float x, float y) {
    // A bare body with the tag and layer is enough for the tests of touch and support. It has no
    // Player component, so nothing here depends on the hero's own behaviour.
    engine::SceneObject* h = rt.CreateObject("Hero");
    h->tag = "Player";
    h->layer = kHeroLayer;
    h->transform.SetPosition(engine::Vec3{x, y, 0});
    h->AddComponent<engine::Rigidbody2D>();
    h->AddComponent<engine::BoxCollider2D>()->size = {0.6f, 1.1f};
    return h;
  }

  // The effect a template names: art, a sound that starts at once, and it turns itself off.
  void ExpectEffect(const std::string& owner, const std::string& effect) {
    SCOPED_TRACE(owner + " -> " + effect);
    ASSERT_FALSE(effect.empty());
    // Placed at x = 5, away from the item or prop under test at x = 0.
    engine::SceneObject* e = Place(effect, 5);
    ASSERT_TRUE(e);
    auto* audio = e->GetComponent<engine::AudioSource>();
    ASSERT_TRUE(audio);
    ASSERT_TRUE(audio->clip);
    EXPECT_TRUE(std::filesystem::exists(audio->clip.file()));
    EXPECT_TRUE(audio->playOnAwake);
    EXPECT_EQ(e->GetComponent<engine::Collider2D>(), nullptr) << "an effect must not block or trigger";
    // The reference tells switching off from destruction. It is asserted after the run and before
    // the pointer is used again, because the effect has to turn inactive yet still exist.
    engine::ObjRef ref(e);
    rt.RunFor(1.2);
    ASSERT_TRUE(ref);
    EXPECT_FALSE(e->ActiveSelf());
  }
};

}  // namespace

// Each template goes through the same steps: inspect the fresh object, let it settle alone, drop a
// hero on it, then try its two effects. The order matters because the pick-up destroys the item.
TEST_F(ItemsWorld, GoalItemTemplatesAreTriggersTheHeroPicksAndSolidsThatRestOnTheFloor) {
  for (const ItemTemplate& t : kGoalItems) {
    SCOPED_TRACE(t.name);
    engine::SceneObject* o = Place(t.name);
    ASSERT_TRUE(o);
    EXPECT_TRUE(t.hasKind(*o));
    EXPECT_EQ(o->layer, kItemLayer);
    auto* item = o->GetComponent<GameItem>();
    ASSERT_TRUE(item);
    EXPECT_EQ(item->playerTag, "Player");
    // Copied as strings now, since the item no longer exists when the effects are tried at the
    // end.
    const std::string normalEffect = item->effectNormalDead, fireEffect = item->effectFireDead;
    // the first collider is the pick-up trigger (switched off for the flight after a win);
    // a solid one lets it rest on shelves and be struck by stones
    std::vector<engine::Collider2D*> colliders = o->GetComponents<engine::Collider2D>();
    // The size must be asserted first, as the next two lines index into the list. Their order is
    // part of the check: the trigger comes first and the solid collider second.
    ASSERT_EQ(colliders.size(), 2u);
    EXPECT_TRUE(colliders[0]->isTrigger);
    EXPECT_FALSE(colliders[1]->isTrigger);
    auto* body = o->GetComponent<engine::Rigidbody2D>();
    ASSERT_TRUE(body);
    EXPECT_FALSE(body->IsKinematic());

    engine::ObjRef ref(o);
    int picked = 0;
    // Subscribed before anything can touch the item, so the count covers the settling time too.
    // The final value of 1 means that a pick-up through two colliders is still reported once.
    item->OnHitPlayer.Add(nullptr, [&] { ++picked; });
    // A run without a hero comes first, to show that landing on the floor does not collect the
    // item and to let it come to rest for the height check.
    rt.RunFor(0.8);
    ASSERT_TRUE(ref) << "nothing but the hero collects it";
    float restY = o->transform.Position().y;
    EXPECT_GT(restY, 0.1f) << "it rests on the floor";
    EXPECT_LT(restY, 0.6f);

    engine::SceneObject* hero = DropHero(0, 2);
    rt.RunFor(1.0);
    EXPECT_FALSE(ref) << "the hero's touch picks it";
    EXPECT_EQ(picked, 1);
    // The next template is placed at the same spot, so a hero left standing there would pick it at
    // once.
    rt.DestroyImmediate(hero);
    // Checked here and again after the effects, so a failure shows whether the item or one of its
    // effects logged the message.
    ExpectNothingLogged(t.name);

    ExpectEffect(t.name, normalEffect);
    ExpectEffect(t.name, fireEffect);
    ExpectNothingLogged(t.name);
  }
}

// The counterpart of the goal item test: the same tagged hero falls on the object, but here it
// must survive, stay undamaged and carry the hero.
TEST_F(ItemsWorld, PropTemplatesAreSolidBodiesTheHeroCannotPick) {
  for (const ItemTemplate& t : kProps) {
    SCOPED_TRACE(t.name);
    engine::SceneObject* o = Place(t.name);
    ASSERT_TRUE(o);
    EXPECT_TRUE(t.hasKind(*o));
    EXPECT_EQ(o->layer, kItemLayer);
    auto* prop = o->GetComponent<ItemSpecialBase>();
    ASSERT_TRUE(prop);
    // Copied before the prop is destroyed further down, because the effect is tried after that.
    const std::string destroyEffect = prop->effectDestroy;
    std::vector<engine::Collider2D*> colliders = o->GetComponents<engine::Collider2D>();
    ASSERT_FALSE(colliders.empty());
    for (engine::Collider2D* c : colliders) EXPECT_FALSE(c->isTrigger);
    ASSERT_TRUE(o->GetComponent<engine::Rigidbody2D>());

    engine::ObjRef ref(o);
    engine::SceneObject* hero = DropHero(0, 2.5f);
    rt.RunFor(1.0);
    ASSERT_TRUE(ref);
    EXPECT_FALSE(prop->isDead);
    float propY = o->transform.Position().y;
    EXPECT_GT(propY, 0.1f);
    EXPECT_LT(propY, 0.6f);
    EXPECT_GT(hero->transform.Position().y, propY) << "the hero lands on the prop";
    rt.DestroyImmediate(hero);
    // Unlike a goal item, a prop is still there after the hero's touch, so the test removes it
    // itself to free the spot for the next one.
    rt.DestroyImmediate(o);
    ExpectNothingLogged(t.name);

    ExpectEffect(t.name, destroyEffect);
    ExpectNothingLogged(t.name);
  }
}

// The lookups use the template names, so the scene's objects have to carry those names. They run
// before the half second of simulation, which then shows that the items stay quiet side by side.
TEST_F(ItemsWorld, TheDemoSceneLoadsEveryItemTemplate) {
  ASSERT_TRUE(rt.LoadScene("ItemsDemo"));
  for (const ItemTemplate& t : kGoalItems) EXPECT_TRUE(rt.Find(t.name)) << t.name;
  for (const ItemTemplate& t : kProps) EXPECT_TRUE(rt.Find(t.name)) << t.name;
  EXPECT_TRUE(rt.Find("JumpOnTrigger"));
  rt.RunFor(0.5);
  ExpectNothingLogged("ItemsDemo");
}

TEST_F(ItemsWorld, TheSpringTemplateLaunchesWhatLandsOnItsPad) {
  engine::SceneObject* spring = Place("JumpOnTrigger");
  ASSERT_TRUE(spring);
  auto* jump = spring->GetComponent<JumpOnTrigger>();
  ASSERT_TRUE(jump);
  std::vector<engine::Collider2D*> colliders = spring->GetComponents<engine::Collider2D>();
  ASSERT_EQ(colliders.size(), 2u);
  EXPECT_TRUE(colliders[0]->isTrigger);
  EXPECT_FALSE(colliders[1]->isTrigger);
  rt.RunFrames(2);

  // a goal item dropped on the pad rises again instead of coming to rest
  engine::SceneObject* ball = Place("DragonBallItem");
  ASSERT_TRUE(ball);
  // Place sets the ball at 0.6, which is too low for a fall onto the pad, so it is moved up before
  // any frame runs.
  ball->transform.SetPosition(engine::Vec3{0, 1.6f, 0});
  auto* body = ball->GetComponent<engine::Rigidbody2D>();
  float fastestUp = 0;
  // The speed is sampled after each frame because gravity wears the launch down at once; a single
  // reading at the end would miss the peak. Starting the maximum at 0 leaves out the downward
  // speeds of the fall.
  for (int i = 0; i < 90; ++i) {
    rt.RunFrames(1);
    fastestUp = std::max(fastestUp, body->Velocity().y);
  }
  EXPECT_NEAR(fastestUp, jump->jumpForce, 0.5f);
  ExpectNothingLogged("JumpOnTrigger");
}

// After a win every item left flies above the hero and leaves its effect there.
TEST_F(ItemsWorld, AfterAWinGoalItemsAndPropsFlyAboveTheHeroAndLeaveTheirEffect) {
  // The process id in the name keeps test processes that run at the same time from sharing a
  // preferences file.
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("pinfold-items-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // Preferences are redirected before the controller is created, so whatever it reads or writes
  // goes to the temporary file.
  engine::Store::UsePrefsFile(dir / "prefs.sqlite");
  // The hooks are static and outlive a single test, so they are cleared both here and at the end.
  GameController::ClearHooks();
  auto* gc = rt.CreateObject("GameController")->AddComponent<GameController>();
  engine::SceneObject* heroObject = rt.Instantiate("Hero", engine::Vec3{-2, 0.02f, 0});
  ASSERT_TRUE(heroObject);
  gc->player = heroObject->GetComponent<Player>();
  ASSERT_TRUE(gc->player.Get());
  engine::ObjRef key(Place("KeyItem", 1.5f));
  engine::ObjRef wood(Place("WoodItem", 3));
  ASSERT_TRUE(key && wood);
  rt.RunFor(0.5);
  log.Clear();

  gc->SetGameState(GameState::Win);
  // Taken right after the win as the reference for the effects' position, and for the last check
  // that the hero was not pushed.
  engine::Vec3 heroAt = heroObject->transform.Position();
  // By the horizontal distance the key needs about 1.75 seconds and the wood about 1, so both have
  // arrived well before the run ends.
  rt.RunFor(3.5);  // 3.5 units at 2 per second, 5 units at 5
  EXPECT_FALSE(key);
  EXPECT_FALSE(wood);
  for (const char* effect : {"ItemSparkle", "ItemPoof"}) {
    engine::SceneObject* e = nullptr;
    // Searches with inactive objects included. The key's effect appears at about 1.75 seconds and
    // turns itself off within 1.2, so by 3.5 it is already inactive.
    for (engine::SceneObject* o : rt.LiveObjects(true))
      if (o->name == effect) e = o;
    ASSERT_TRUE(e) << effect;
    EXPECT_NEAR(e->transform.Position().x, heroAt.x, 0.3f) << effect;
    EXPECT_NEAR(e->transform.Position().y, heroAt.y + 1.8f, 0.3f) << effect;
  }
  EXPECT_NEAR(heroObject->transform.Position().x, heroAt.x, 0.05f) << "the items do not shove the hero";

  // The hero goes first, then the hooks, and the preferences are closed before their directory is
  // deleted, so no open database file is removed.
  rt.DestroyImmediate(heroObject);
  GameController::ClearHooks();
  engine::Store::ClosePrefs();
  std::filesystem::remove_all(dir);
}
