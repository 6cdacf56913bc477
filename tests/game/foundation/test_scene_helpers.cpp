// Helpers on transforms, scene objects and object arrays, and the alpha fade,
// on a headless runtime.
#include <gtest/gtest.h>

#include "engine/physics/collider2d.h"
#include "engine/physics/physics_system.h"
#include "foundation_support.h"
#include "game/foundation/extensions/color_extensions.h"
#include "game/foundation/extensions/scene_object_array.h"
#include "game/foundation/extensions/scene_object_extensions.h"
#include "game/foundation/extensions/transform_extenstions.h"

using namespace game;
using engine::Color;
using engine::SceneObject;
using engine::Transform;
using engine::Vec3;
using foundationtest::RuntimeTest;

namespace {

// Allows 1e-4 per axis, since world values pass through a turn and a scale and pick up float
// rounding.
void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4);
  EXPECT_NEAR(a.y, b.y, 1e-4);
  EXPECT_NEAR(a.z, b.z, 1e-4);
}

// A parent moved, turned and scaled, with one child.
struct Transforms : RuntimeTest {
  SceneObject* parent = nullptr;
  SceneObject* child = nullptr;
  Transform& p() { return parent->transform; }
  Transform& t() { return child->transform; }
  // The parent's X and Y scales differ and so do the child's three, so a helper that mixes up axes
  // or forgets the parent gives a wrong number.
  void SetUp() override {
    RuntimeTest::SetUp();
    parent = rt.CreateObject("Parent");
    p().localPosition = {10, 5, 1};
    p().localRotation = 30;
    p().localScale = {2, 4, 1};
    child = rt.CreateObject("Child", &p());
    t().localPosition = {1, 1, 0};
    t().localRotation = 15;
    t().localScale = {5, 6, 7};
    // X and Y turns are kept apart from the Z turn in localRotation, so resets and copies must
    // handle both fields.
    t().localEulerXY = {3, 4, 0};
  }
};

TEST_F(Transforms, IsBetterXPosComparesWorldX) {
  SceneObject* other = rt.CreateObject("Other");
  struct C {
    float otherX;
    bool better;
  };
  // Taken in world space, since the parent moves the child away from its local x of 1. A tie gives
  // false because the comparison is strict.
  float childX = t().Position().x;
  for (C c : {C{childX - 1, true}, C{childX + 1, false}, C{childX, false}}) {
    other->transform.localPosition.x = c.otherX;
    EXPECT_EQ(TransformExtenstions::IsBetterXPos(t(), other->transform), c.better) << c.otherX;
  }
}

TEST_F(Transforms, ChangeXScaleMirrorsAndReturnsTheTransform) {
  EXPECT_EQ(&TransformExtenstions::ChangeXScale(t()), &t());
  EXPECT_EQ(t().localScale, (Vec3{-5, 6, 7}));
  EXPECT_LT(t().FacingSign(), 0);
  TransformExtenstions::ChangeXScale(t());
  EXPECT_EQ(t().localScale, (Vec3{5, 6, 7}));
}

// The order matters. Under a parent turned by 30, ResetLocation leaves a local turn of -30 and a
// non-zero local position, so ResetLocalLocation still has something to clear. The scale survives
// both.
TEST_F(Transforms, ResetsInWorldAndLocalSpace) {
  TransformExtenstions::ResetLocation(t());
  ExpectNear(t().Position(), Vec3{});
  EXPECT_NEAR(t().Rotation(), 0, 1e-4);
  EXPECT_EQ(t().localEulerXY, Vec3{});
  TransformExtenstions::ResetLocalLocation(t());
  EXPECT_EQ(t().localPosition, Vec3{});
  EXPECT_EQ(t().localRotation, 0);
  EXPECT_EQ(t().localScale, (Vec3{5, 6, 7}));
  TransformExtenstions::ResetLocalLocationAndScale(t());
  EXPECT_EQ(t().localScale, Vec3::One());
}

// The local scale is the wanted world scale divided by the parent's, axis by axis. With a parent
// of 2, 4, 1 a world scale of 3 needs local 1.5, 0.75, 3.
TEST_F(Transforms, WorldScaleCompensatesTheParents) {
  TransformExtenstions::ResetWorldScale(t());
  ExpectNear(t().LossyScale(), Vec3::One());
  TransformExtenstions::SetWorldScale(t(), Vec3{3, 3, 3});
  ExpectNear(t().LossyScale(), Vec3{3, 3, 3});
  TransformExtenstions::SetUniformWorldScale(t(), 8);
  ExpectNear(t().LossyScale(), Vec3{8, 8, 8});
  t().localScale = {5, 6, 7};
  TransformExtenstions::SetXWorldScale(t(), 3);
  ExpectNear(t().localScale, Vec3{1.5f, 6, 7});
  TransformExtenstions::SetYWorldScale(t(), 2);
  ExpectNear(t().localScale, Vec3{1.5f, 0.5f, 7});
  TransformExtenstions::SetZWorldScale(t(), 2);
  ExpectNear(t().localScale, Vec3{1.5f, 0.5f, 2});
}

// A parent scale of 0 can't be compensated by division, so that axis gets local 1 whether world 1
// or 3 is asked for. The y axis still works out as 1 / 4 = 0.25.
TEST_F(Transforms, ACollapsedParentAxisLeavesTheLocalScaleAtOne) {
  p().localScale = {0, 4, 1};
  TransformExtenstions::ResetWorldScale(t());
  EXPECT_EQ(t().localScale.x, 1);
  EXPECT_FLOAT_EQ(t().localScale.y, 0.25f);
  TransformExtenstions::SetXWorldScale(t(), 3);
  EXPECT_EQ(t().localScale.x, 1);
}

TEST_F(Transforms, SingleAxisSetters) {
  using namespace TransformExtenstions;
  SetXPosition(t(), -4);
  EXPECT_NEAR(t().Position().x, -4, 1e-4);
  // Taken after the X setter, to show that setting world Y keeps world X and Z. Under a turned
  // parent that changes both local x and local y, so writing one local field wouldn't do.
  Vec3 before = t().Position();
  SetYPosition(t(), 7);
  ExpectNear(t().Position(), Vec3{before.x, 7, before.z});
  SetZPosition(t(), -2);
  EXPECT_NEAR(t().Position().z, -2, 1e-4);
  SetXLocalPosition(t(), 9);
  SetYLocalPosition(t(), 8);
  SetZLocalPosition(t(), 7);
  EXPECT_EQ(t().localPosition, (Vec3{9, 8, 7}));
  SetXLocalScale(t(), 1);
  SetYLocalScale(t(), 2);
  SetZLocalScale(t(), 3);
  EXPECT_EQ(t().localScale, (Vec3{1, 2, 3}));
  SetUniformLocalScale(t(), 4);
  EXPECT_EQ(t().localScale, (Vec3{4, 4, 4}));
  // World angles include the parent's 30 degrees: world 90 is stored as local 60, and local 10
  // below reads back as world 40.
  SetZEulerAngle(t(), 90);
  EXPECT_FLOAT_EQ(t().Rotation(), 90);
  EXPECT_FLOAT_EQ(t().localRotation, 60);
  SetZLocalEulerAngle(t(), 10);
  EXPECT_FLOAT_EQ(t().Rotation(), 40);
  SetXEulerAngle(t(), 1);
  SetYLocalEulerAngle(t(), 2);
  EXPECT_EQ(t().localEulerXY, (Vec3{1, 2, 0}));
}

// The object's own placement is dropped, not carried over: position 3, 3, 3 becomes local zero and
// scale 9 becomes local one.
TEST_F(Transforms, SetParentObjPutsTheObjectAtTheParentsOrigin) {
  SceneObject* loose = rt.CreateObject("Loose");
  loose->transform.localPosition = {3, 3, 3};
  loose->transform.localScale = {9, 9, 9};
  Transform& r = TransformExtenstions::SetParentObj(loose->transform, &t());
  EXPECT_EQ(&r, &loose->transform);
  EXPECT_EQ(loose->transform.Parent(), &t());
  EXPECT_EQ(loose->transform.localPosition, Vec3{});
  EXPECT_EQ(loose->transform.localScale, Vec3::One());
  ExpectNear(loose->transform.Position(), t().Position());
}

TEST_F(Transforms, CopiesTakeTheTargetsValues) {
  using namespace TransformExtenstions;
  SceneObject* other = rt.CreateObject("Other");
  CopyLocation(other->transform, t());
  ExpectNear(other->transform.Position(), t().Position());
  EXPECT_NEAR(other->transform.Rotation(), t().Rotation(), 1e-4);
  EXPECT_EQ(other->transform.localEulerXY, t().localEulerXY);
  // Cleared first, or the check after CopyPosition would pass on what CopyLocation left behind.
  other->transform.localPosition = {};
  CopyPosition(other->transform, t());
  ExpectNear(other->transform.Position(), t().Position());
  ExpectNear(CopyPosition(t()), t().Position());
  SceneObject* sibling = rt.CreateObject("Sibling", &p());
  CopyLocalLocation(sibling->transform, t());
  EXPECT_EQ(sibling->transform.localPosition, t().localPosition);
  EXPECT_EQ(sibling->transform.localRotation, t().localRotation);
  EXPECT_EQ(sibling->transform.localScale, Vec3::One());
  CopyLocalLocationAndScale(sibling->transform, t());
  EXPECT_EQ(sibling->transform.localScale, t().localScale);
}

// A component whose colour the fade drives.
class TestTint : public engine::Component, public ColorHolder {
  PINFOLD_TYPE(TestTint)
 public:
  Color color{0.2f, 0.4f, 0.6f, 0};
  // Gets one entry per SetColor call, so its length is the number of steps taken. Tests that
  // assign color directly add nothing here.
  std::vector<float> alphas;
  Color GetColor() const override { return color; }
  void SetColor(Color c) override {
    color = c;
    alphas.push_back(c.a);
  }
};

struct Fade : RuntimeTest {
  SceneObject* host = nullptr;
  TestTint* tint = nullptr;
  void SetUp() override {
    RuntimeTest::SetUp();
    host = rt.CreateObject("Skeleton");
    tint = host->AddComponent<TestTint>();
  }
};

TEST_F(Fade, UpStepsATenthEveryTenthOfASecondToWhite) {
  // The first argument is the colour holder, the second the component that hosts the routine, then
  // the direction (true is up) and the flag that clears the alpha at once.
  ColorExtensions::DoChangeAlphaSkeleton(*tint, *tint, true, false);
  // Stops short of 0.4 s so that frame rounding can't decide whether a fourth step fits: the steps
  // so far are 0.1, 0.2 and 0.3.
  rt.RunFor(0.38);
  EXPECT_EQ(tint->alphas.size(), 3u);
  rt.RunFor(1.5);
  ASSERT_EQ(tint->alphas.size(), 10u);
  for (size_t i = 0; i < tint->alphas.size(); ++i) EXPECT_NEAR(tint->alphas[i], 0.1f * (i + 1), 1e-4) << i;
  EXPECT_EQ(tint->color, Color::White());
}

TEST_F(Fade, DownEndsAtExactlyZero) {
  // From 0.25 the steps are 0.15, 0.05 and then 0, because the last one is held at zero instead of
  // reaching -0.05.
  tint->color.a = 0.25f;
  ColorExtensions::DoChangeAlphaSkeleton(*tint, *tint, false, false);
  rt.RunFor(1);
  EXPECT_EQ(tint->alphas.size(), 3u);
  EXPECT_EQ(tint->color, (Color{1, 1, 1, 0}));
}

TEST_F(Fade, SetFlagClearsTheAlphaAtOnce) {
  tint->color.a = 0.7f;
  // With the flag set, the upward direction has no effect: one write clears the alpha and keeps
  // the other channels, and the false result means that no routine was started.
  EXPECT_FALSE(ColorExtensions::DoChangeAlphaSkeleton(*tint, *tint, true, true));
  EXPECT_EQ(tint->color, (Color{0.2f, 0.4f, 0.6f, 0}));
  rt.RunFor(0.5);
  EXPECT_EQ(tint->alphas.size(), 1u);
}

TEST_F(Fade, StopsWhenTheHolderIsDestroyed) {
  SceneObject* other = rt.CreateObject("Other");
  auto* otherTint = other->AddComponent<TestTint>();
  // Holder and host sit on different objects, so destroying the holder doesn't stop the host's
  // routine by itself. The routine has to notice the loss and end, which the zero count confirms.
  ColorExtensions::DoChangeAlphaSkeleton(*otherTint, *tint, true, false);
  rt.RunFor(0.25);
  rt.DestroyImmediate(other);
  rt.RunFor(1.5);  // the host's routine must not touch the dead holder
  EXPECT_EQ(rt.routines.CountOf(*tint), 0u);
}

struct SceneObjects : RuntimeTest {};

TEST_F(SceneObjects, ComponentLookupsAndChildrenByName) {
  SceneObject* root = rt.CreateObject("Root");
  SceneObject* a = rt.CreateObject("A", &root->transform);
  SceneObject* deep = rt.CreateObject("Deep", &a->transform);
  // Shares its name with the grandchild under A. Going down A's branch first finds the grandchild,
  // while a level-by-level search would return this one.
  SceneObject* b = rt.CreateObject("Deep", &root->transform);
  a->SetActive(false);
  EXPECT_FALSE(SceneObjectExtensions::Has<TestTint>(*root));
  TestTint* added = SceneObjectExtensions::GetOrAddComponent<TestTint>(*root);
  EXPECT_EQ(SceneObjectExtensions::GetOrAddComponent<TestTint>(*root), added);
  EXPECT_EQ(SceneObjectExtensions::Get<TestTint>(*root), added);
  EXPECT_TRUE(SceneObjectExtensions::Has<ColorHolder>(*root));
  root->AddComponent<TestTint>();
  EXPECT_EQ(SceneObjectExtensions::GetAll<TestTint>(*root).size(), 2u);
  EXPECT_EQ(SceneObjectExtensions::GetChildByName(*root, "Root"), root);
  // depth first, inactive objects included
  EXPECT_EQ(SceneObjectExtensions::GetChildByName(*root, "Deep"), deep);
  EXPECT_EQ(SceneObjectExtensions::GetChildByName(*b, "Deep"), b);
  EXPECT_EQ(SceneObjectExtensions::GetChildByName(*root, "Nobody"), nullptr);
}

TEST_F(SceneObjects, SetCollisionRecursivelySwitchesEveryColliderBelow) {
  engine::PhysicsSystem& physics = engine::PhysicsSystem::Of(rt);
  SceneObject* wall = rt.CreateObject("Wall");
  wall->transform.localPosition = {0, 5, 0};
  auto* box = wall->AddComponent<engine::BoxCollider2D>();
  box->size = {4, 1};
  SceneObject* hidden = rt.CreateObject("Hidden", &wall->transform);
  auto* circle = hidden->AddComponent<engine::CircleCollider2D>();
  // Switched off to prove that the walk reaches inactive children; the test reads the collider's
  // own enabled flag.
  hidden->SetActive(false);
  SceneObject* other = rt.CreateObject("Other");
  auto* untouched = other->AddComponent<engine::BoxCollider2D>();
  auto hitsWall = [&] {
    // Frames pass before the cast so that the collider change has taken effect. The ray goes up
    // from y = 1 and meets the wall's lower edge at 5 - 0.5 = 4.5, within its reach of 10.
    rt.RunFrames(2);
    engine::RaycastHit2D hit = physics.Raycast({0, 1}, {0, 1}, 10);
    return hit && hit.collider == box;
  };
  ASSERT_TRUE(hitsWall());
  SceneObjectExtensions::SetCollisionRecursively(*wall, false);
  EXPECT_FALSE(box->enabled());
  EXPECT_FALSE(circle->enabled());
  EXPECT_TRUE(untouched->enabled());
  EXPECT_FALSE(hitsWall());
  SceneObjectExtensions::SetCollisionRecursively(*wall, true);
  EXPECT_TRUE(circle->enabled());
  EXPECT_TRUE(hitsWall());
}

TEST_F(SceneObjects, ObjectArrays) {
  using namespace DP::Tools::SceneObjectArray;
  SceneObject* parent = rt.CreateObject("P");
  SceneObject* x = rt.CreateObject("X", &parent->transform);
  SceneObject* y = rt.CreateObject("Y", &parent->transform);
  SceneObject* z = rt.CreateObject("Z");
  ObjectArray arr;
  _ChildsInParent(arr, parent->transform);
  EXPECT_EQ(arr, (ObjectArray{x, y}));
  EXPECT_EQ(_GetLength(&arr), 2);
  EXPECT_EQ(_GetLength(static_cast<const ObjectArray*>(nullptr)), -1);
  EXPECT_EQ(_GetValueWithIndex(arr, 1), y);
  EXPECT_EQ(_GetValueWithIndex(arr, 2), nullptr);
  EXPECT_EQ(_GetValueWithIndex(arr, -1), nullptr);
  // Returns a new array and leaves arr at two entries. The checks below rely on x being in it
  // twice.
  ObjectArray more = _AddArray(arr, x);
  EXPECT_EQ(more, (ObjectArray{x, y, x}));
  EXPECT_EQ(arr.size(), 2u);
  EXPECT_EQ(_GetIndexArrayWithObject(more, x), 0);
  EXPECT_EQ(_GetIndexArrayWithObject(more, z), -1);
  EXPECT_EQ(_Remove(more, x), (ObjectArray{y, x}));
  EXPECT_EQ(_Remove(more, z), more);
  // An integer argument picks the overload that removes by position, so index 1 takes out y. Index
  // 3 is one past the end and changes nothing.
  EXPECT_EQ(_Remove(more, 1), (ObjectArray{x, x}));
  EXPECT_EQ(_Remove(more, 3), more);
  EXPECT_TRUE(_IsOnArray(more, y));
  EXPECT_FALSE(_IsOnArray(more, z));
}

}  // namespace

PINFOLD_COMPONENT(TestTint);
