// The damage routing of the items: what each cause does to a goal item and to
// a special prop, one accepted hit being final, collection by the hero, the
// flight to the hero after a win, and the small contact components.
#include "engine/physics/physics_system.h"
#include "engine/scene/registry.h"
#include "game/items/game_item.h"
#include "game/items/game_item_kinds.h"
#include "game/items/item_special_kinds.h"
#include "game/items/jump_on_trigger.h"
#include "game/items/on_collider_enter.h"
#include "hero_scene.h"

using namespace game;
using herotest::DamageProbe;
using herotest::HeroScene;

namespace {

// Counts the calls a scene event list makes to it.
class CallCounter : public engine::Component {
  PINFOLD_TYPE(CallCounter)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    // Makes Count available under its name, which is how the event list in the contact test refers
    // to it.
    f.Method("Count", &CallCounter::Count);
  }
  int count = 0;
  void Count() { ++count; }
};
PINFOLD_COMPONENT(CallCounter);

// Builds an item of type T with a small trigger box around (x, 0.5). The box is added before the
// item so that it is there when the item starts, and one frame runs so that start-up is over
// before a test hits the item.
template <class T>
T* MakeItem(engine::Runtime& rt, const char* name, float x) {
  engine::SceneObject* o = rt.CreateObject(name);
  o->transform.SetPosition(engine::Vec3{x, 0.5f, 0});
  auto* box = o->AddComponent<engine::BoxCollider2D>();
  box->isTrigger = true;
  box->size = {0.5f, 0.5f};
  T* item = o->AddComponent<T>();
  rt.RunFrames(1);
  return item;
}

// What one cause of damage should do to a goal item. A row with goneAtOnce also needs goneLater,
// since a destroyed item stays gone.
struct ItemCase {
  DeadType cause;
  bool goneAtOnce;   // destroyed in the frame of the hit
  bool goneLater;    // destroyed a second later
  bool heroDies;     // with the lost-item death
};

// Fire and traps both cost the hero his life, but fire removes the item at once while a trap
// leaves it for a moment. Stone, enemy and dog spend the item without removing it.
const ItemCase kGoalItem[] = {
    {DeadType::Player, true, true, false},
    {DeadType::Fire, true, true, true},
    {DeadType::Trap, false, true, true},
    {DeadType::Stone, false, false, false},
    {DeadType::Enemy, false, false, false},
    {DeadType::Dog, false, false, false},
};

}  // namespace

TEST_F(HeroScene, EachCauseDecidesTheGoalItemsFateAndTheFirstAcceptedHitIsFinal) {
  MakeHero(-5);
  for (const ItemCase& c : kGoalItem) {
    SCOPED_TRACE(engine::EnumName(c.cause));
    // A lost item leaves the hero dead and the game lost, so both are reset before the next row.
    hero->isDead = false;
    gc->isLose = false;
    gc->SetGameState(GameState::Play);
    auto* item = MakeItem<KeyItem>(rt, "Key", 2);
    // The reference turns empty when the object is destroyed. After that the raw item pointer must
    // not be used, so the checks below go through the reference.
    engine::ObjRef ref(&item->gameObject());
    item->TakeDamage(c.cause, nullptr, {});
    EXPECT_TRUE(item->IsDead());
    // a second cause changes nothing more
    item->TakeDamage(c.cause == DeadType::Fire ? DeadType::Trap : DeadType::Fire, nullptr, {});
    rt.RunFrames(1);
    EXPECT_EQ(!ref, c.goneAtOnce);
    rt.RunFor(1.1);
    EXPECT_EQ(!ref, c.goneLater);
    EXPECT_EQ(hero->IsDead(), c.heroDies);
    if (c.heroDies) { EXPECT_EQ(anim->Last(), "LoseItem"); }
    // Items that survive are removed so that they do not linger into the next row.
    if (engine::SceneObject* o = ref.Get()) rt.DestroyImmediate(o);
  }
}

TEST_F(HeroScene, TheHeroCollectsAGoalItemByTouchingItAndOnlyTheHero) {
  MakeHero(-1);
  Play();
  int checks = 0, hits = 0;
  GameController::CheckWin.Set(hero, [&] { ++checks; });
  auto* item = MakeItem<GameItem>(rt, "Chest", 1);
  item->OnHitPlayer.Add(item, [&] { ++hits; });
  engine::ObjRef ref(&item->gameObject());

  engine::SceneObject* other = rt.CreateObject("Crate");
  other->tag = "Untagged";
  // Calls the contact by hand with an object that is not the hero. The item must neither die nor
  // vanish, or the real contact below would have nothing left to collect.
  item->OnTriggerEnter2D(other->AddComponent<engine::BoxCollider2D>());
  rt.RunFrames(1);
  ASSERT_TRUE(ref);
  EXPECT_FALSE(item->IsDead());

  // the real contact: the hero runs into the item's trigger
  hero->StartMove(2, DIRECTION::Right);
  ASSERT_TRUE(rt.RunUntil([&] { return !ref; }, 2));
  // The hero may overlap the trigger for several frames, yet the hit event and the win check must
  // each come once.
  EXPECT_EQ(hits, 1);
  EXPECT_EQ(checks, 1);
}

TEST_F(HeroScene, AGoalItemStruckByAStoneIsSpentAndCannotBeCollected) {
  MakeHero(-1);
  Play();
  auto* item = MakeItem<GameItem>(rt, "Chest", 1);
  engine::ObjRef ref(&item->gameObject());
  // The stone leaves the object in place but uses up its one accepted hit, so the hero can run
  // through it without collecting it.
  item->TakeDamage(DeadType::Stone, nullptr, {});
  hero->StartMove(2, DIRECTION::Right);
  rt.RunFor(2);
  EXPECT_TRUE(ref);
  EXPECT_FALSE(item->isOnCollider);
}

TEST_F(HeroScene, AfterAWinTheItemsFlyToTheHeroAtTheirSpeedsAndVanish) {
  MakeHero(0);
  auto* goal = MakeItem<GameItem>(rt, "Chest", 4);
  auto* prop = MakeItem<WoodItem>(rt, "Wood", -4);
  engine::ObjRef goalRef(&goal->gameObject()), propRef(&prop->gameObject());
  gc->SetGameState(GameState::Win);
  // Gives the items time to notice the win and start flying. These two frames are the extra 0.03
  // seconds in the position check below.
  rt.RunFrames(2);
  EXPECT_TRUE(goal->isMovePlayer);
  EXPECT_FALSE(goal->myMainCollider->enabled());
  // 4 units at 5 per second: the prop is there after 0.8 s, the item (2 per second) after 2 s
  rt.RunFor(0.9);
  EXPECT_FALSE(propRef);
  ASSERT_TRUE(goalRef);
  // After about 0.93 seconds at 2 units per second the item has covered 1.86 units, so it should
  // be near x = 2.14.
  EXPECT_NEAR(goal->transform().Position().x, 4 - 2 * 0.93, 0.1);
  // Brings the flight to about 2.13 seconds, just past the 2 seconds that the item needs for its 4
  // units.
  rt.RunFor(1.2);
  EXPECT_FALSE(goalRef);
}

// What one cause should do to a special prop. The burnt column is compared with isDead, and just
// for props that are still there after the hit.
struct PropCase {
  const char* kind;
  DeadType cause;
  bool burnt;
  bool gone;
  bool heroDies;
};

TEST_F(HeroScene, EachCauseDecidesASpecialPropsFate) {
  const PropCase cases[] = {
      {"WoodItem", DeadType::Fire, true, true, true},
      {"ClothItem", DeadType::Fire, true, true, true},
      {"MatchboxItem", DeadType::Fire, true, true, true},
      {"WaterBucket", DeadType::Fire, true, false, false},
      {"WoodItem", DeadType::Player, false, true, false},
      {"WaterBucket", DeadType::Player, false, true, false},
      {"WoodItem", DeadType::Stone, false, false, false},
      {"WoodItem", DeadType::Trap, false, false, false},
  };
  MakeHero(-5);
  Play();
  for (const PropCase& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + engine::EnumName(c.cause));
    hero->isDead = false;
    gc->isLose = false;
    engine::SceneObject* o = rt.CreateObject(c.kind);
    // The kind is looked up by its registered name. The static cast is valid as long as the kinds
    // in the table derive from ItemSpecialBase, and a failed lookup stays null for the check
    // below.
    auto* prop = static_cast<ItemSpecialBase*>(o->AddComponentByName(c.kind));
    ASSERT_TRUE(prop);
    rt.RunFrames(1);
    engine::ObjRef ref(o);
    prop->TakeDamage(c.cause, nullptr, {});
    rt.RunFrames(1);
    EXPECT_EQ(!ref, c.gone);
    EXPECT_EQ(hero->IsDead(), c.heroDies);
    if (ref) {
      EXPECT_EQ(prop->isDead, c.burnt);
      // once burnt, the blow is ignored
      prop->TakeDamage(DeadType::Player, nullptr, {});
      rt.RunFrames(1);
      // A surviving prop that is not burnt still accepts the hero's blow and vanishes. The water
      // bucket, burnt but still standing, ignores it. This also shows that stone and trap hits did
      // not use the prop up.
      EXPECT_EQ(!ref, !c.burnt);
      if (engine::SceneObject* left = ref.Get()) rt.DestroyImmediate(left);
    }
  }
}

TEST_F(HeroScene, APropThatHurtsDogsKillsTheDogThatAttacksIt) {
  MakeHero(-5);
  DamageProbe* dog = MakeProbe("Dog", 1);
  auto* meat = MakeItem<MeatItem>(rt, "Meat", 1);
  // With isDamageDog still off, the attack must not reach the dog.
  meat->TakeDamage(DeadType::Dog, &dog->gameObject(), {});
  EXPECT_TRUE(dog->hits.empty());
  meat->isDamageDog = true;
  // The same prop answers a second attack, so being attacked by a dog does not use it up.
  meat->TakeDamage(DeadType::Dog, &dog->gameObject(), {});
  ASSERT_EQ(dog->hits.size(), 1u);
  EXPECT_EQ(dog->hits[0], DeadType::Dog);
  EXPECT_EQ(dog->instigators[0], "Meat");
  meat->TakeDamage(DeadType::Dog, nullptr, {});  // no instigator: nothing to hurt
  EXPECT_EQ(dog->hits.size(), 1u);
}

TEST_F(HeroScene, AnItemReportingItsLossWithoutAHeroOnlyVanishes) {
  auto* item = MakeItem<GameItem>(rt, "Chest", 1);
  engine::ObjRef ref(&item->gameObject());
  // Fire on a goal item normally costs the hero his life too. No hero was made in this test, so
  // that part has to be skipped while the item still goes.
  item->TakeDamage(DeadType::Fire, nullptr, {});
  rt.RunFrames(1);
  EXPECT_FALSE(ref);
}

// --- contact components ---------------------------------------------------------------------------

TEST_F(HeroScene, OnColliderEnterFiresByLayerAndTagOnceUnlessLooping) {
  // With both checks off nothing fires, and with both on layer and tag must both match. Without
  // looping, the first match uses the component up.
  struct Case {
    bool checkLayer, checkTag, loop;
    int layer;
    const char* tag;
    int fires;  // after two entries
  } cases[] = {
      {false, false, false, herotest::kHeroLayer, "Player", 0},
      {true, false, false, herotest::kHeroLayer, "Enemy", 1},
      {true, false, true, herotest::kHeroLayer, "Enemy", 2},
      {true, true, false, herotest::kHeroLayer, "Enemy", 0},
      {true, true, true, herotest::kHeroLayer, "Player", 2},
      {false, true, false, herotest::kGroundLayer, "Player", 1},
      {true, false, false, herotest::kGroundLayer, "Player", 0},
  };
  for (const Case& c : cases) {
    engine::SceneObject* zone = rt.CreateObject("Zone");
    auto* on = zone->AddComponent<OnColliderEnter>();
    on->isCheckLayerMask = c.checkLayer;
    on->isCheckTag = c.checkTag;
    on->isLoop = c.loop;
    // Mask and tag are the same in all rows, and the visiting object's layer and tag vary instead.
    on->targetLayerMask = engine::LayerMask::Of(herotest::kHeroLayer);
    on->targetTag = "Player";
    auto* counter = zone->AddComponent<CallCounter>();
    // The entry names the method as text, and the counter on the same object is found through its
    // registered "Count".
    on->eventTriggerEnter.calls.push_back({"Zone", "", "Count", {}, engine::ObjRef(zone), false});
    engine::SceneObject* other = rt.CreateObject("Other");
    other->layer = c.layer;
    other->tag = c.tag;
    auto* col = other->AddComponent<engine::BoxCollider2D>();
    on->OnTriggerEnter2D(col);
    // The second entry comes without an exit in between, which is what separates a looping
    // component from a single-shot one.
    on->OnTriggerEnter2D(col);
    EXPECT_EQ(counter->count, c.fires) << c.checkLayer << c.checkTag << c.loop << " " << c.tag;
    rt.DestroyImmediate(zone);
    rt.DestroyImmediate(other);
  }
}

TEST_F(HeroScene, ASpringLaunchesWhatStaysInsideButNotTheDeadHero) {
  engine::SceneObject* spring = rt.CreateObject("Spring");
  spring->transform.SetPosition(engine::Vec3{0, 0.5f, 0});
  auto* trigger = spring->AddComponent<engine::BoxCollider2D>();
  trigger->isTrigger = true;
  // One unit centred at y = 0.5 covers heights 0 to 1, so the ball placed at 0.4 starts inside the
  // trigger.
  trigger->size = {1, 1};
  auto* jump = spring->AddComponent<JumpOnTrigger>();
  jump->colliderLayerMask = engine::LayerMask::Of(herotest::kEnemyLayer);

  engine::SceneObject* ball = rt.CreateObject("Ball");
  ball->layer = herotest::kEnemyLayer;
  ball->transform.SetPosition(engine::Vec3{0, 0.4f, 0});
  auto* rb = ball->AddComponent<engine::Rigidbody2D>();
  ball->AddComponent<engine::CircleCollider2D>()->radius = 0.2f;
  rt.RunFor(0.1);
  // The ball began at 0.4 under gravity, so being higher and still fast after 0.1 seconds can only
  // come from the spring.
  EXPECT_GT(ball->transform.Position().y, 0.6);
  EXPECT_GT(rb->Velocity().y, 8);

  MakeHero(0, true);
  // The mask now matches the hero's layer, so the layer cannot be what keeps him down.
  jump->colliderLayerMask = engine::LayerMask::Of(herotest::kHeroLayer);
  // He dies before any time passes, so the spring does not get to launch him while he is alive.
  hero->Dead();
  rt.RunFor(0.2);
  EXPECT_LT(hero->transform().Position().y, 0.1);
}
