// Canvas scaling, anchors and pivots, transform moves, grids, fitters, fills, scene data.
#include <cmath>

#include "engine/base/paths.h"
#include "engine/render/art.h"
#include "engine/scene/registry.h"
#include "engine/ui/label.h"
#include "engine/ui/layout.h"
#include "engine/ui/selectable.h"
#include "ui_fixture.h"

using namespace uitest;

namespace {

// The mesh has no index list, so three consecutive positions make one triangle. Taking the
// absolute value makes winding irrelevant, and overlapping triangles count twice, so a matching
// total also speaks against overlaps. An empty mesh gives 0.
float Area(const UiImage::Mesh& m) {
  float a = 0;
  for (size_t i = 0; i + 2 < m.positions.size(); i += 3) {
    Vec2 p = m.positions[i], q = m.positions[i + 1], r = m.positions[i + 2];
    a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
  }
  return a;
}

// Compares in canvas units with a tolerance of 0.01. A failure is reported here and not in the
// caller, which is why tests with a table of cases set a trace first.
void ExpectRect(const UiRect& got, const UiRect& want) {
  EXPECT_NEAR(got.x, want.x, 0.01f);
  EXPECT_NEAR(got.y, want.y, 0.01f);
  EXPECT_NEAR(got.w, want.w, 0.01f);
  EXPECT_NEAR(got.h, want.h, 0.01f);
}

}  // namespace

// The expected scales follow from a 1080 x 1920 reference: match 0 takes the width ratio, match 1
// the height ratio, and values between blend them geometrically. For 1080 x 1620 the ratios are 1
// and 1620 / 1920 = 0.84375, so a match of 0.5 gives sqrt(1 * 0.84375), not their average.
TEST_F(UiFixture, CanvasScaleFollowsWidthOrHeight) {
  struct Case {
    Vec2 screen;
    float match;
    float scale;
  } cases[] = {
      {{540, 960}, 0, 0.5f},       {{540, 960}, 1, 0.5f},       {{1080, 1620}, 0, 1.f},
      {{1080, 1620}, 1, 0.84375f}, {{1080, 1620}, 0.5f, std::sqrt(0.84375f)},
      {{540, 1080}, 0, 0.5f},      {{540, 1080}, 1, 0.5625f},
  };
  for (const Case& c : cases) {
    canvas->matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas->ScaleFactorFor(c.screen), c.scale, 1e-5f) << c.screen.x << "x" << c.screen.y << " " << c.match;
  }
  // The table passes the screen size as an argument; this part goes through the real screen and a
  // layout. At scale 0.5 the canvas measures 540 / 0.5 = 1080 by 1080 / 0.5 = 2160, so the extra
  // height of a tall screen becomes extra canvas units.
  screen.SetScreenSize({540, 1080});
  canvas->matchWidthOrHeight = 0;
  canvas->Layout();
  EXPECT_NEAR(canvas->size().x, 1080, 0.01f);
  EXPECT_NEAR(canvas->size().y, 2160, 0.01f);
}

// The size is the span between the anchors plus the size delta, and the pivot lands on the anchor
// point plus the position. For the bottom strip the width is 1080 - 100 = 980 and the pivot sits
// at x 540, so the left edge is 540 - 490 = 50. With the height matched on the tall screen the
// canvas is only 960 wide, so the centred rect starts at 480 - 100 = 380.
TEST_F(UiFixture, AnchorsAndPivotsPlaceRects) {
  struct Case {
    const char* what;
    Vec2 screen;
    float match;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    UiRect expected;  // canvas units, origin bottom-left
  } cases[] = {
      {"centred", {540, 960}, 0.5f, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910, 200, 100}},
      {"top-left corner", {540, 960}, 0.5f, {0, 1}, {0, 1}, {0, 1}, {20, -30}, {100, 50}, {20, 1840, 100, 50}},
      {"stretched with margins", {540, 960}, 0.5f, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {20, 20, 1040, 1880}},
      {"bottom strip", {540, 960}, 0.5f, {0, 0}, {1, 0}, {0.5f, 0}, {0, 100}, {-100, 200}, {50, 100, 980, 200}},
      {"right edge", {540, 960}, 0.5f, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-10, 0}, {100, 100}, {970, 910, 100, 100}},
      {"pivot off centre", {540, 960}, 0.5f, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.75f}, {0, 0}, {400, 400}, {440, 660, 400, 400}},
      {"top on a tall screen, width matched", {540, 1080}, 0, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {200, 100}, {440, 2060, 200, 100}},
      {"top on a tall screen, height matched", {540, 1080}, 1, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {200, 100}, {380, 1820, 200, 100}},
  };
  // One rect serves the whole table, so the loop has to overwrite each layout field; a field left
  // out would carry over from the case before.
  SceneObject* o = Rect("R", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100, 100});
  auto* r = o->GetComponent<RectTransform>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    screen.SetScreenSize(c.screen);
    canvas->matchWidthOrHeight = c.match;
    r->anchorMin = c.anchorMin;
    r->anchorMax = c.anchorMax;
    r->pivot = c.pivot;
    r->anchoredPosition = c.position;
    r->sizeDelta = c.size;
    // Bounds are read only after a layout, because the screen size, the match and the anchors all
    // feed into them.
    canvas->Layout();
    ExpectRect(r->CanvasBounds(), c.expected);
  }
}

TEST_F(UiFixture, ChildrenFollowParentScaleAndRotation) {
  SceneObject* panel = Rect("Panel", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 200});
  panel->transform.localScale = {2, 2, 1};
  // Anchor and pivot are both the parent's top-right, so the two corners coincide. The child's 50
  // units become 100 on the canvas through the panel's scale of 2, although its own size delta
  // stays 50.
  SceneObject* corner = Rect("Corner", panel, {1, 1}, {1, 1}, {}, {50, 50});
  canvas->Layout();
  // The panel spans 800x400 about the canvas centre; the corner sits in its top-right.
  ExpectRect(corner->GetComponent<RectTransform>()->CanvasBounds(), {540 + 400 - 100, 960 + 200 - 100, 100, 100});
  panel->transform.localScale = {1, 1, 1};
  // Scale goes back to 1 so that only the turn is measured. Relative to the panel's centre the
  // child spans x 150 to 200 and y 50 to 100; a quarter turn maps (x, y) to (-y, x), giving x -100
  // to -50 and y 150 to 200.
  panel->transform.localRotation = 90;
  canvas->Layout();
  // Turned a quarter counter-clockwise, the top-right corner goes to the top-left.
  ExpectRect(corner->GetComponent<RectTransform>()->CanvasBounds(), {540 - 100, 960 + 200 - 50, 50, 50});
}

// Position is kept in two places, the transform and the anchored position, and a layout has to
// reconcile them in both directions without undoing a move made by game code.
TEST_F(UiFixture, MovingTheTransformMovesTheAnchoredPosition) {
  SceneObject* o = Rect("R", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 100});
  // This layout comes before the move so that the transform already agrees with the anchored
  // position; the change made afterwards can then be told apart as a move.
  canvas->Layout();
  auto* r = o->GetComponent<RectTransform>();
  EXPECT_EQ(o->transform.localPosition.xy(), Vec2(10, 20));
  o->transform.localPosition = {60, 20, 0};
  canvas->Layout();
  EXPECT_EQ(r->anchoredPosition, Vec2(60, 20));
  // A world move lands in canvas units.
  o->transform.SetPosition(Vec2{540 + 100, 960});
  canvas->Layout();
  // The canvas centre is at (540, 960), so the world point (640, 960) is 100 to its right. The old
  // y offset of 20 is gone too, which the bounds confirm: 960 - 50 = 910.
  EXPECT_NEAR(r->anchoredPosition.x, 100, 1e-3f);
  ExpectRect(r->CanvasBounds(), {590, 910, 100, 100});
}

// Cells advance by 100 + 10 = 110 inside a padding of 20. From the top-left the first centre is
// (20 + 50, 400 - 20 - 50) = (70, 330), and the fourth cell wraps to y 220. The start corner only
// mirrors the filling order, while the alignment places the block: from the top-right the first
// cell is at 290, not at 330, because the block stays left-aligned.
TEST_F(UiFixture, GridPlacesCellsFromItsCorner) {
  struct Case {
    const char* what;
    GridConstraint constraint;
    GridCorner corner;
    TextAnchor align;
    int count;
    std::vector<Vec2> centres;  // relative to the grid's bottom-left; the grid is 400 x 400
  } cases[] = {
      {"three columns from the top-left", GridConstraint::FixedColumnCount, GridCorner::UpperLeft, TextAnchor::UpperLeft, 4,
       {{70, 330}, {180, 330}, {290, 330}, {70, 220}}},
      {"three columns from the top-right", GridConstraint::FixedColumnCount, GridCorner::UpperRight, TextAnchor::UpperLeft, 4,
       {{290, 330}, {180, 330}, {70, 330}, {290, 220}}},
      {"flexible, centred block", GridConstraint::Flexible, GridCorner::UpperLeft, TextAnchor::MiddleCenter, 2,
       {{145, 200}, {255, 200}}},
      {"from the bottom-left", GridConstraint::FixedColumnCount, GridCorner::LowerLeft, TextAnchor::LowerLeft, 4,
       {{70, 70}, {180, 70}, {290, 70}, {70, 180}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Anchor and pivot at the bottom-left put the grid's own corner at (100, 100), which the
    // checks subtract again to compare with the table.
    SceneObject* gridObject = Rect(std::string("Grid ") + c.what, nullptr, {0, 0}, {0, 0}, {100, 100}, {400, 400});
    auto* grid = gridObject->AddComponent<GridLayout>();
    grid->cellSize = {100, 100};
    grid->spacing = {10, 10};
    grid->padding = {20, 20, 20, 20};
    grid->constraint = c.constraint;
    grid->constraintCount = 3;
    grid->startCorner = c.corner;
    grid->childAlignment = c.align;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < c.count; ++i)
      cells.push_back(Rect("Cell", gridObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {10, 10})->GetComponent<RectTransform>());
    // An inactive child takes no cell.
    Rect("Hidden", gridObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {10, 10})->SetActive(false);
    canvas->Layout();
    for (int i = 0; i < c.count; ++i) {
      UiRect b = cells[i]->CanvasBounds();
      EXPECT_NEAR(b.Center().x - 100, c.centres[i].x, 0.01f) << i;
      EXPECT_NEAR(b.Center().y - 100, c.centres[i].y, 0.01f) << i;
      // The cells were created 10 wide, so this shows that the grid imposes its cell size on them.
      EXPECT_NEAR(b.w, 100, 0.01f);
    }
    // Grids of earlier cases stay in the scene but switched off while the next one is laid out.
    gridObject->SetActive(false);
  }
}

TEST_F(UiFixture, FitterGrowsGridToItsRows) {
  // The width is the exact limit for three columns: 3 * 100 + 2 * 20 = 340. One more unit of
  // horizontal padding would leave room for two. The height of 10 is a mere start value that the
  // fitter has to replace.
  SceneObject* gridObject = Rect("Grid", nullptr, {0, 1}, {0, 1}, {0, 0}, {340, 10});
  auto* grid = gridObject->AddComponent<GridLayout>();
  grid->cellSize = {100, 100};
  grid->spacing = {20, 20};
  grid->padding = {0, 0, 10, 10};
  gridObject->AddComponent<ContentSizeFitter>();
  for (int i = 0; i < 7; ++i) Rect("Cell", gridObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {10, 10});
  canvas->Layout();
  // Three flexible columns fit in 340; seven cells make three rows.
  EXPECT_NEAR(gridObject->GetComponent<RectTransform>()->rect().h, 10 + 10 + 3 * 100 + 2 * 20, 0.01f);
}

// Two checks work together: the area proves how much is filled, the box proves on which side. The
// radial amounts are multiples of a quarter, cut along the axes through the centre, where the
// share of the angle equals the share of the area even on a 200 x 100 rect.
TEST(ImageFill, MeshCoversTheFilledShare) {
  struct Case {
    const char* what;
    FillMethod method;
    // The meaning depends on the method: 0 is left for horizontal, but bottom for vertical and
    // radial. Radial fills use 1 for right and 2 for top.
    int origin;
    bool clockwise;
    float amount;
    // For the empty, full and three-quarter cases this is the whole rect, so there the area check
    // carries the test. Clockwise from the bottom runs through the left side first, hence the left
    // half for the clockwise case.
    UiRect inside;  // every corner of the mesh lies in it (rect 0,0 200x100)
  } cases[] = {
      {"horizontal from the left", FillMethod::Horizontal, 0, true, 0.25f, {0, 0, 50, 100}},
      {"horizontal from the right", FillMethod::Horizontal, 1, true, 0.25f, {150, 0, 50, 100}},
      {"vertical from the bottom", FillMethod::Vertical, 0, true, 0.4f, {0, 0, 200, 40}},
      {"vertical from the top", FillMethod::Vertical, 1, true, 0.4f, {0, 60, 200, 40}},
      {"radial quarter from the top, clockwise", FillMethod::Radial360, 2, true, 0.25f, {100, 50, 100, 50}},
      {"radial half from the bottom, clockwise", FillMethod::Radial360, 0, true, 0.5f, {0, 0, 100, 100}},
      {"radial half from the bottom, anticlockwise", FillMethod::Radial360, 0, false, 0.5f, {100, 0, 100, 100}},
      {"radial three quarters from the right", FillMethod::Radial360, 1, true, 0.75f, {0, 0, 200, 100}},
      {"radial full", FillMethod::Radial360, 0, true, 1, {0, 0, 200, 100}},
      {"empty", FillMethod::Radial360, 0, true, 0, {0, 0, 200, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UiImage img;
    img.type = ImageType::Filled;
    img.fillMethod = c.method;
    img.fillOrigin = c.origin;
    img.fillClockwise = c.clockwise;
    img.SetFillAmount(c.amount);
    UiImage::Mesh m = img.BuildMesh({0, 0, 200, 100}, {});
    EXPECT_NEAR(Area(m), 200 * 100 * c.amount, 0.5f);
    for (size_t i = 0; i < m.positions.size(); ++i) {
      Vec2 p = m.positions[i];
      EXPECT_TRUE(p.x >= c.inside.x - 1e-3f && p.x <= c.inside.x + c.inside.w + 1e-3f && p.y >= c.inside.y - 1e-3f &&
                  p.y <= c.inside.y + c.inside.h + 1e-3f)
          << p.x << "," << p.y;
      // Texture coordinates follow the position (v from the top).
      EXPECT_NEAR(m.uvs[i].x, p.x / 200, 1e-4f);
      // Positions grow upwards and v grows downwards, so the rect's top edge at y 100 has v 0. A
      // partial fill therefore crops the art and does not squeeze it into the filled part.
      EXPECT_NEAR(m.uvs[i].y, 1 - p.y / 100, 1e-4f);
    }
  }
}

TEST(ImageFill, SlicedKeepsCornersUnstretched) {
  UiImage img;
  img.type = ImageType::Sliced;
  // The first two values are the horizontal borders and the last two the vertical ones, as the
  // corner of 30 x 20 below shows.
  img.border = {30, 30, 20, 20};
  // The second argument is the size of the art, needed to turn borders into texture coordinates:
  // 30 / 100 = 0.3 across and 1 - 20 / 100 = 0.8 down. Plain stretching would give 30 / 400 =
  // 0.075 across.
  UiImage::Mesh m = img.BuildMesh({0, 0, 400, 100}, {100, 100});
  // Nine pieces of two triangles with three vertices each; corners shared between pieces are
  // repeated.
  EXPECT_EQ(m.positions.size(), 9u * 6u);
  EXPECT_NEAR(Area(m), 400 * 100, 0.5f);
  // The bottom-left corner piece is 30 x 20 and shows the art's own 30 x 20 corner.
  bool found = false;
  for (size_t i = 0; i < m.positions.size(); ++i)
    if (m.positions[i] == Vec2(30, 20)) {
      // Several pieces meet at this point, and each of their vertices is checked, so neighbours
      // must agree on the texture coordinates there.
      found = true;
      EXPECT_NEAR(m.uvs[i].x, 0.3f, 1e-5f);
      EXPECT_NEAR(m.uvs[i].y, 0.8f, 1e-5f);
    }
  // Without this the test would pass if no vertex lay at the inner corner and the loop checked
  // nothing.
  EXPECT_TRUE(found);
}

TEST_F(UiFixture, ComponentsReadTheirFieldsFromSceneFiles) {
  std::string error;
  // Loading is asserted because the lookups below dereference their results without a null check.
  ASSERT_TRUE(rt.LoadSceneFromJson("UiInline", R"({"objects": [
    {"name": "Ui", "components": [{"type": "Canvas", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 1,
                                    "sortingOrder": 5}],
     "children": [
       {"name": "Bar", "components": [
          {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
           "anchoredPosition": [0, -10], "sizeDelta": [-20, 60]},
          {"type": "Image", "sprite": "ui/ribbon", "color": [1, 0.5, 0, 1], "imageType": "Filled",
           "fillMethod": "Radial360", "fillOrigin": 2, "fillAmount": 0.3, "fillClockwise": false}]},
       {"name": "Title", "components": [
          {"type": "RectTransform"},
          {"type": "Label", "text": "Hint", "fontSize": 60, "alignment": "UpperRight", "wrap": false,
           "direction": "RightToLeft", "outlineWidth": 4, "bestFit": true}]},
       {"name": "Ok", "components": [
          {"type": "Image"},
          {"type": "Button", "pressedScale": 0.9, "clickSound": "pop", "targetGraphic": "Bar",
           "onClick": [{"target": "Ok", "method": "Press"}]}]}
     ]}
  ]})", LoadSceneMode::Single, &error)) << error;
  auto* c = rt.Find("Ui")->GetComponent<Canvas>();
  EXPECT_EQ(c->sortingOrder, 5);
  EXPECT_EQ(c->matchWidthOrHeight, 1);
  auto* bar = rt.Find("Bar")->GetComponent<UiImage>();
  // The key "type" already names the component, so the image's own type is read from "imageType".
  EXPECT_EQ(bar->type, ImageType::Filled);
  EXPECT_EQ(bar->fillMethod, FillMethod::Radial360);
  EXPECT_EQ(bar->fillOrigin, 2);
  EXPECT_FLOAT_EQ(bar->fillAmount, 0.3f);
  EXPECT_FALSE(bar->fillClockwise);
  EXPECT_EQ(bar->sprite, "ui/ribbon");
  EXPECT_EQ(rt.Find("Bar")->GetComponent<RectTransform>()->sizeDelta, Vec2(-20, 60));
  auto* title = rt.Find("Title")->GetComponent<Label>();
  EXPECT_EQ(title->alignment, TextAnchor::UpperRight);
  EXPECT_EQ(title->direction, text::TextDirection::RightToLeft);
  EXPECT_TRUE(title->bestFit);
  auto* ok = rt.Find("Ok")->GetComponent<Button>();
  EXPECT_EQ(ok->clickSound, "pop");
  // The file gives only an object name; the reference resolves to the image component on that
  // object.
  EXPECT_EQ(ok->targetGraphic.Get(), bar);
  EXPECT_EQ(ok->onClick.calls.calls.size(), 1u);
}

TEST_F(UiFixture, BadWidgetFieldNamesTheField) {
  std::string error;
  EXPECT_FALSE(rt.LoadSceneFromJson("UiBroken", R"({"objects": [
    {"name": "Ui", "components": [{"type": "Canvas"}],
     "children": [{"name": "Bar", "components": [{"type": "Image", "fillMethod": "Spiral"}]}]}
  ]})", LoadSceneMode::Single, &error));
  // The message has to name both the object and the field, so that a mistake can be found in a
  // scene with many widgets.
  EXPECT_NE(error.find("Bar"), std::string::npos) << error;
  EXPECT_NE(error.find("fillMethod"), std::string::npos) << error;
}

TEST_F(UiFixture, LabelWrapsInsideItsRect) {
  SceneObject* o = Rect("Text", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {300, 400});
  auto* label = o->AddComponent<Label>();
  label->text = "Please connect to the internet to play this game";
  label->fontSize = 40;
  text::TextLayout l = label->LayoutFor(300, label->fontSize);
  EXPECT_GT(l.lines.size(), 2u);
  for (const auto& line : l.lines) EXPECT_LE(line.width, 300.5f);
  // Best fit shrinks a text that does not fit into a short rect.
  label->bestFit = true;
  // Only the height can force a smaller size here, since wrapping already handles the width.
  float fitted = label->FittedSize({300, 100});
  EXPECT_LT(fitted, 40);
  text::TextLayout small = label->LayoutFor(300, fitted);
  EXPECT_LE(small.height, 100.5f);
  // A roomy rect leaves the size at exactly 40: best fit shrinks text but does not enlarge it
  // beyond its font size.
  EXPECT_EQ(label->FittedSize({300, 2000}), 40);
}

// With wrapping off and best fit on, the label first shrinks on one line from 80 towards 40. Only
// when the text is still too wide at 40 does it wrap, at that floor size.
TEST_F(UiFixture, OneLineLabelShrinksToItsFloorThenWraps) {
  Paths::SetAssets(std::filesystem::path(PINFOLD_SOURCE_DIR) / "assets");
  const Vec2 box{600, 160};  // canvas units; 300 x 80 pixels on this screen
  struct Case {
    const char* text;
    bool shrinks, wraps;
  } cases[] = {{"Pinfold", false, false},
               {"Pinfold: new levels", true, false},
               {"Pinfold: new levels every week, with more gold", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SceneObject* o = Rect("Banner", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, box);
    auto* label = o->AddComponent<Label>();
    label->text = c.text;
    label->fontSize = 80;
    label->minFontSize = 40;
    label->wrap = false;
    label->bestFit = true;
    Label::Fit fit = label->FitFor(box);
    EXPECT_EQ(fit.size < 80, c.shrinks) << fit.size;
    EXPECT_GE(fit.size, 40);
    EXPECT_EQ(fit.wraps, c.wraps);
    if (c.wraps) { EXPECT_EQ(fit.size, 40); }
    // The fit's wrap decision must be passed along with its size, because the label's own wrap
    // field is still false.
    text::TextLayout l = label->LayoutFor(box.x, fit.size, fit.wraps);
    EXPECT_EQ(l.lines.size() > 1, c.wraps);
    // What is drawn stays inside the box sideways, whatever the text.
    SpriteCache sprites(screen);
    RenderContext ctx(screen, sprites, nullptr);
    // Recording is switched on before drawing, since the check below reads the recorded draw
    // calls.
    screen.record = true;
    screen.BeginFrame(Color::Black());
    canvas->DrawScreen(ctx);
    ASSERT_EQ(screen.calls.size(), 1u);
    Vec2 drawn = screen.TextureSize(screen.calls[0].texture);
    // Texture sizes are in pixels and the canvas scale is 0.5, so the box is 300 pixels wide.
    EXPECT_LE(drawn.x, box.x * 0.5f);
    // The threshold is 40 * 0.5 * 1.8 = 36 pixels, nearly two lines at the floor size. One-line
    // cases must stay at or below it, even the one drawn at size 80.
    EXPECT_EQ(drawn.y > 40 * 0.5f * 1.8f, c.wraps) << drawn.y;
    // The banner has to be gone before the next case, which expects exactly one draw call.
    rt.Destroy(o);
    rt.RunFrames(1);
  }
}

TEST_F(UiFixture, LabelDirectionFollowsTheLanguageNotTheFirstLetter) {
  // The default direction is shared by all labels and outlives this test. A destructor restores it
  // even when a failed assertion leaves the test early.
  struct Reset {
    ~Reset() { Label::SetDefaultDirection(text::TextDirection::Auto); }
  } reset;
  SceneObject* o = Rect("Banner", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {1000, 100});
  auto* label = o->AddComponent<Label>();
  label->wrap = false;
  // A banner of a right-to-left language that starts with the game's Latin name.
  const std::string banner = "Pinfold: مستويات جديدة كل أسبوع";
  // In a right-to-left line the leading Latin name stands at the right end, so its rightmost glyph
  // lies beyond the Arabic ones; left to right it is the reverse. The empty check comes first to
  // guard the access to the first line.
  auto latinRight = [&]() {
    text::TextLayout l = label->LayoutFor(1000, 40);
    float latin = 0, arabic = 0;  // rightmost glyph of each
    for (const text::TextGlyph& g : l.glyphs) {
      // "Pinfold" is 7 bytes of ASCII, so smaller byte indices belong to the name; the colon and
      // what follows count as the other side.
      float& side = g.byteIndex < 7 ? latin : arabic;
      side = std::max(side, g.x);
    }
    return !l.lines.empty() && l.lines[0].rightToLeft && latin > arabic;
  };
  struct Case {
    text::TextDirection language, own;
    std::string text;
    text::TextDirection expected;
  } cases[] = {
      {text::TextDirection::RightToLeft, text::TextDirection::Auto, banner, text::TextDirection::RightToLeft},
      {text::TextDirection::LeftToRight, text::TextDirection::Auto, banner, text::TextDirection::LeftToRight},
      // a label's own direction wins over the language's
      {text::TextDirection::RightToLeft, text::TextDirection::LeftToRight, banner, text::TextDirection::LeftToRight},
      // digits and signs alone keep their order: "+50" never turns into "50+"
      {text::TextDirection::RightToLeft, text::TextDirection::Auto, "+50", text::TextDirection::Auto},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Label::SetDefaultDirection(c.language);
    label->direction = c.own;
    label->text = c.text;
    // The label's own direction comes first, then the language's default, but a text without any
    // strong letter stays on Auto.
    EXPECT_EQ(label->StyleAt(40, 1).direction, c.expected);
    if (c.text == banner) { EXPECT_EQ(latinRight(), c.expected == text::TextDirection::RightToLeft); }
    if (c.text == "+50") {
      text::TextLayout l = label->LayoutFor(1000, 40);
      ASSERT_EQ(l.glyphs.size(), 3u);
      EXPECT_EQ(l.glyphs[0].byteIndex, 0u);  // the sign is drawn first, on the left
    }
  }
}

TEST_F(UiFixture, LabelTakesTextsByMethodName) {
  SceneObject* o = Rect("Text", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {300, 100});
  auto* label = o->AddComponent<Label>();
  // The argument arrives as JSON and must reach the label unchanged, including its multi-byte
  // letters.
  ASSERT_TRUE(CallMethodByName(*label, "SetText", Json("Chạm để bắt đầu")));
  EXPECT_EQ(label->text, "Chạm để bắt đầu");
}

TEST_F(UiFixture, FitterGrowsLabelToItsLines) {
  SceneObject* o = Rect("Text", nullptr, {0.5f, 1}, {0.5f, 1}, {0, 0}, {300, 10});
  auto* label = o->AddComponent<Label>();
  label->text = "Good reviews from you will help us a lot";
  label->fontSize = 40;
  o->AddComponent<ContentSizeFitter>();
  canvas->Layout();
  // The expected height comes from the same width and font size the rect uses, so the test does
  // not depend on the metrics of a particular font.
  text::TextLayout l = label->LayoutFor(300, 40);
  // A text that fits on one line would not show growth over several lines.
  ASSERT_GT(l.lines.size(), 1u);
  EXPECT_NEAR(o->GetComponent<RectTransform>()->rect().h, l.height, 0.01f);
  // The fitter must also follow the text downwards: changing the field and running a layout is
  // enough, and the height does not stay at its earlier maximum.
  label->text = "Ok";
  canvas->Layout();
  EXPECT_NEAR(o->GetComponent<RectTransform>()->rect().h, label->LayoutFor(300, 40).height, 0.01f);
}
