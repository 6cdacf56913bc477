// Hit tests, pointer-over-UI, buttons, toggles, dropdowns, text inputs and scroll views driven by the pointer.
#include "engine/base/paths.h"
#include "engine/input/input_system.h"
#include "engine/render/art.h"
#include "engine/ui/label.h"
#include "engine/scene/registry.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/label.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text_input.h"
#include "ui_fixture.h"

using namespace uitest;

// Builds small widget trees in code and drives them with pointer calls, then compares hits, widget
// state and listener counts with worked positions. Positions are written in canvas units on a
// 1080x1920 canvas with its origin at the bottom left, and Px halves them for the 540x960 screen
// before they reach UiEvents. The pointer state in UiEvents is static, so the fixture resets it
// before and after a test. Flags that widgets pick up during an update need a frame run before
// they are checked, whereas pointer calls made straight on UiEvents take effect at once.
TEST_F(UiFixture, HitTestFindsTheTopmostCatchingGraphic) {
  UiImage* back = Box("Back", {540, 960}, {600, 600});
  UiImage* front = Box("Front", {540, 960}, {200, 200});
  UiImage* ghost = Box("Ghost", {200, 200}, {100, 100});
  ghost->raycastTarget = false;
  // Back covers x 240..840 and y 660..1260, Front x 440..640 and y 860..1060. So (300,700) lies on
  // Back alone, (900,960) is 60 units right of it, and (200,200) is inside Ghost, which does not
  // catch the pointer.
  struct Case {
    Vec2 canvasPoint;
    Graphic* expected;
  } cases[] = {{{540, 960}, front}, {{300, 700}, back}, {{900, 960}, nullptr}, {{200, 200}, nullptr}, {{0, 0}, nullptr}};
  for (const Case& c : cases) {
    EXPECT_EQ(UiEvents::WidgetAt(Px(c.canvasPoint)), c.expected) << c.canvasPoint.x << "," << c.canvasPoint.y;
    EXPECT_EQ(UiEvents::IsPointerOverWidget(Px(c.canvasPoint)), c.expected != nullptr);
  }
}

TEST_F(UiFixture, PanelsSwitchedOffOrNotBlockingLetThePointerThrough) {
  UiImage* panel = Box("Panel", {540, 960}, {400, 400});
  UiImage* child = Box("Child", {200, 200}, {100, 100}, &panel->gameObject());
  // The panel's bottom-left corner is at (340,760) and the child is centred 200 units in from it
  // on both axes, so this point is (540,960), the centre of both boxes. The child wins because it
  // is in front of its parent.
  Vec2 onChild = Px({540 - 200 + 200, 960 - 200 + 200});
  EXPECT_EQ(UiEvents::WidgetAt(onChild), child);
  panel->gameObject().SetActive(false);
  EXPECT_FALSE(UiEvents::IsPointerOverWidget(onChild));
  panel->gameObject().SetActive(true);
  // The group sits on the panel but the point hits the child, so this also shows that the setting
  // reaches down the tree.
  auto* group = panel->gameObject().AddComponent<CanvasGroup>();
  group->blocksRaycasts = false;
  EXPECT_FALSE(UiEvents::IsPointerOverWidget(onChild));
  // Blocking is restored first, so the last check can fail the hit only through the disabled
  // canvas.
  group->blocksRaycasts = true;
  canvas->SetEnabled(false);
  EXPECT_FALSE(UiEvents::IsPointerOverWidget(onChild));
}

TEST_F(UiFixture, MaskCutsChildrenOutsideIt) {
  UiImage* view = Box("View", {540, 960}, {200, 200});
  view->gameObject().AddComponent<RectMask2D>();
  // The child is placed from the view's corner at (440,860), which puts its centre at (540,660)
  // and its span at y 260..1060. The view covers y 860..1060, so y 700 is on the child but below
  // the mask.
  UiImage* inside = Box("Long", {100, -200}, {100, 800}, &view->gameObject());
  // Below the view the long child is hidden and not hit; inside the view it is.
  EXPECT_EQ(UiEvents::WidgetAt(Px({540, 960})), inside);
  EXPECT_EQ(UiEvents::WidgetAt(Px({540, 700})), nullptr);
}

TEST_F(UiFixture, HigherCanvasIsAskedFirst) {
  UiImage* low = Box("Low", {540, 960}, {200, 200});
  auto* top = rt.CreateObject("Top")->AddComponent<Canvas>();
  // The same reference resolution gives both canvases the same scale, so one canvas point names
  // the same pixel on each.
  top->referenceResolution = {1080, 1920};
  top->sortingOrder = 10;
  SceneObject* o = rt.CreateObject("Over", &top->transform());
  auto* r = o->AddComponent<RectTransform>();
  r->sizeDelta = {100, 100};
  auto* over = o->AddComponent<UiImage>();
  EXPECT_EQ(UiEvents::WidgetAt(Px({540, 960})), over);
  // No frame runs between this change and the next query, so the order has to be read when the hit
  // is asked for, not cached from an earlier frame.
  top->sortingOrder = -1;
  EXPECT_EQ(UiEvents::WidgetAt(Px({540, 960})), low);
}

TEST_F(UiFixture, PointerOverWidgetFollowsThePointersLastPosition) {
  Box("Button", {540, 960}, {200, 200});
  // The int overload takes a pointer id and answers from the position last reported for that id;
  // the Vec2 overload used elsewhere tests a given point.
  UiEvents::PointerMove(-1, Px({540, 960}));
  EXPECT_TRUE(UiEvents::IsPointerOverWidget(-1));
  UiEvents::PointerMove(-1, Px({100, 100}));
  EXPECT_FALSE(UiEvents::IsPointerOverWidget(-1));
  // The UI takes a press on a widget and leaves one on the world alone.
  EXPECT_FALSE(UiEvents::PointerDown(0, Px({100, 100})));
  EXPECT_FALSE(UiEvents::PointerUp(0, Px({100, 100})));
  EXPECT_TRUE(UiEvents::PointerDown(1, Px({540, 960})));
  // The pointer is now off the button, yet the move and the release still belong to the UI because
  // the press began on a widget. Pointer 0 pressed on the world, so its release was refused.
  EXPECT_TRUE(UiEvents::PointerMove(1, Px({100, 100})));
  EXPECT_TRUE(UiEvents::PointerUp(1, Px({100, 100})));
}

namespace {
// A game script on a UI object that listens to the plain pointer callbacks.
class TapCounter : public Component {
  PINFOLD_TYPE(TapCounter)
 public:
  // Counted apart so that a lost release or a doubled click shows up as a wrong number in one of
  // them.
  int downs = 0, ups = 0, clicks = 0;
  void OnPointerDown(const PointerEventData&) override { ++downs; }
  void OnPointerUp(const PointerEventData&) override { ++ups; }
  void OnPointerClick(const PointerEventData&) override { ++clicks; }
};
}  // namespace

// Goes through the InputSystem queue instead of calling UiEvents directly: pushed events are
// delivered by the next RunFrames, which is why each batch is followed by one.
TEST_F(UiFixture, InputLayerAsksTheUiFirst) {
  UiImage* panel = Box("Tap Panel", {540, 960}, {400, 400});
  auto* counter = panel->gameObject().AddComponent<TapCounter>();
  auto* button = Box("Ok", {540, 1500}, {200, 100})->gameObject().AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener(nullptr, [&] { ++clicks; });
  InputSystem& input = InputSystem::Of(rt);
  ASSERT_NE(input.GetPointerUi(), nullptr);
  rt.RunFrames(1);

  input.Push(PointerPhase::Down, Px({540, 960}), 0);
  rt.RunFrames(1);
  EXPECT_TRUE(input.IsPointerOverUI(0));
  // The release is 10 canvas units, or 5 pixels, from the press and still inside the panel, so it
  // counts as a click. This release and a whole tap on the button share one frame and one pointer
  // id, so they must be handled in the order they were pushed.
  input.Push(PointerPhase::Up, Px({550, 960}), 0);
  input.Push(PointerPhase::Down, Px({540, 1500}), 0);
  input.Push(PointerPhase::Up, Px({540, 1500}), 0);
  rt.RunFrames(1);
  EXPECT_EQ(counter->downs, 1);
  EXPECT_EQ(counter->ups, 1);
  EXPECT_EQ(counter->clicks, 1);
  EXPECT_EQ(clicks, 1);
  // Over the world the UI says no.
  input.Push(PointerPhase::Down, Px({100, 100}), 0);
  rt.RunFrames(1);
  EXPECT_FALSE(input.IsPointerOverUI(0));
  input.Push(PointerPhase::Up, Px({100, 100}), 0);
  rt.RunFrames(1);
  // The count is unchanged from before, so the press on the world did not reach the panel's
  // script.
  EXPECT_EQ(counter->downs, 1);
}

// Adds one button, spanning x 390..690 and y 900..1020, to the UI fixture, with a click counter
// and a log of the sounds asked for. The base SetUp has to run first because Box parents to the
// canvas it creates.
struct ButtonTest : UiFixture {
  UiImage* image = nullptr;
  Button* button = nullptr;
  int clicks = 0;
  std::vector<std::string> sounds;
  void SetUp() override {
    UiFixture::SetUp();
    image = Box("Ok", {540, 960}, {300, 120});
    button = image->gameObject().AddComponent<Button>();
    button->clickSound = "pop";
    button->onClick.AddListener(nullptr, [this] { ++clicks; });
    // Click sounds go through one static signal that passes the clip name, so a test can record
    // the request without any audio.
    Selectable::ClickSound().Add(nullptr, [this](const std::string& clip) { sounds.push_back(clip); });
    rt.RunFrames(1);
  }
  void TearDown() override {
    // The signal outlives the fixture and its listener captures this. Left in place, it would be
    // called on a destroyed object by a click in a later test.
    Selectable::ClickSound().Clear();
    UiFixture::TearDown();
  }
};

TEST_F(ButtonTest, PressShowsPressedAndReleaseClicks) {
  UiEvents::PointerDown(-1, Px({540, 960}));
  EXPECT_EQ(button->State(), SelectionState::Pressed);
  EXPECT_EQ(image->tint, button->pressedColor);
  EXPECT_EQ(image->rectTransform().effectScale, Vec2(0.94f, 0.94f));
  EXPECT_EQ(clicks, 0);
  // Still inside the button, 20 units right and 10 up from the press. A release need not match the
  // press point, only land on the same widget.
  UiEvents::PointerUp(-1, Px({560, 970}));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(sounds, std::vector<std::string>{"pop"});
  EXPECT_EQ(button->State(), SelectionState::Normal);
  EXPECT_EQ(image->tint, Color::White());
}

TEST_F(ButtonTest, ReleasingAwayFromTheButtonDoesNotClick) {
  UiEvents::PointerDown(-1, Px({540, 960}));
  UiEvents::PointerMove(-1, Px({540, 300}));
  EXPECT_EQ(button->State(), SelectionState::Normal);  // shown released while the finger is off it
  // The button keeps hold of the press while the finger is away, so coming back shows it pressed
  // again without a new PointerDown.
  UiEvents::PointerMove(-1, Px({540, 950}));
  EXPECT_EQ(button->State(), SelectionState::Pressed);
  UiEvents::PointerMove(-1, Px({540, 300}));
  UiEvents::PointerUp(-1, Px({540, 300}));
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(sounds.empty());
}

TEST_F(ButtonTest, DisabledButtonsDoNotClick) {
  // Either flag alone must disable the button: its own, or that of a CanvasGroup on an ancestor,
  // here the canvas itself.
  struct Case {
    const char* what;
    bool interactable;
    bool groupInteractable;
  } cases[] = {{"not interactable", false, true}, {"in a switched-off group", true, false}};
  auto* group = canvas->gameObject().AddComponent<CanvasGroup>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    button->interactable = c.interactable;
    group->interactable = c.groupInteractable;
    // The shown state and tint follow the flags during the frame update, so a frame must pass
    // before they are compared.
    rt.RunFrames(1);
    EXPECT_EQ(button->State(), SelectionState::Disabled);
    EXPECT_EQ(image->tint, button->disabledColor);
    Tap({540, 960});
    // Pressing from code obeys the same flags as a tap. The counter is not reset between cases, so
    // zero also covers the case before.
    button->Press();
    EXPECT_EQ(clicks, 0);
  }
  button->interactable = true;
  group->interactable = true;
  // Tapped without running a frame after the flags were restored, so the click is decided by the
  // current flags and not by the Disabled state last shown.
  Tap({540, 960});
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, SceneEventListRunsOnClick) {
  auto* other = Box("Other", {100, 100}, {50, 50})->gameObject().AddComponent<Button>();
  int otherClicks = 0;
  other->onClick.AddListener(nullptr, [&] { ++otherClicks; });
  // A call as stored in a scene's event list: an object plus the name of a method to run on it.
  // Here it names Press on the other button, so one tap sets off both buttons' listeners.
  EventCall call;
  call.target = "Other";
  call.method = "Press";
  call.object = &other->gameObject();
  button->onClick.calls.calls.push_back(call);
  Tap({540, 960});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(otherClicks, 1);
}

TEST_F(UiFixture, ToggleFlipsAndGroupKeepsOneOn) {
  auto make = [&](const char* name, Vec2 at) {
    UiImage* img = Box(name, at, {100, 100});
    // The tick covers the middle of the toggle, x and y 170..230 for the first one, so a tap at
    // the centre lands on the child graphic and has to find its way up to the Toggle on the
    // parent.
    UiImage* check = Box(std::string(name) + " Check", {50, 50}, {60, 60}, &img->gameObject());
    auto* t = img->gameObject().AddComponent<Toggle>();
    t->graphic = Ref<Graphic>(check);
    return t;
  };
  Toggle* sound = make("Sound", {200, 200});
  std::vector<bool> changes;
  sound->onValueChanged.AddListener(nullptr, [&](bool on) { changes.push_back(on); });
  rt.RunFrames(1);
  // A toggle starts on, so the first tap switches it off and the second on again, which gives the
  // recorded changes false, true.
  Tap({200, 200});
  EXPECT_FALSE(sound->isOn);
  EXPECT_FALSE(sound->graphic->enabled());
  Tap({200, 200});
  EXPECT_TRUE(sound->isOn);
  EXPECT_TRUE(sound->graphic->enabled());
  EXPECT_EQ(changes, (std::vector<bool>{false, true}));
  // The size stays at 2 because this setter changes the value without calling the listeners.
  sound->SetIsOnWithoutNotify(false);
  EXPECT_EQ(changes.size(), 2u);

  auto* group = rt.CreateObject("Group")->AddComponent<ToggleGroup>();
  Toggle* a = make("A", {500, 500});
  Toggle* b = make("B", {700, 500});
  a->group = Ref<ToggleGroup>(group);
  b->group = Ref<ToggleGroup>(group);
  // Both toggles start on, so B is switched off before the first frame to give the group a single
  // one on, A. Tapping B then has to turn A off.
  b->SetIsOnWithoutNotify(false);
  rt.RunFrames(1);
  Tap({700, 500});
  EXPECT_TRUE(b->isOn);
  EXPECT_FALSE(a->isOn);
  Tap({700, 500});  // the only one on stays on
  EXPECT_TRUE(b->isOn);
}

TEST_F(UiFixture, DropdownOpensChoosesAndCloses) {
  UiImage* box = Box("Language", {540, 1200}, {400, 90});
  SceneObject* caption = Rect("Caption", &box->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 90});
  auto* captionLabel = caption->AddComponent<Label>();
  auto* dd = box->gameObject().AddComponent<Dropdown>();
  dd->options = {"English", "Tiếng Việt", "日本語"};
  dd->captionText = Ref<Label>(captionLabel);
  dd->itemHeight = 80;
  std::vector<int> values;
  dd->onValueChanged.AddListener(nullptr, [&](int v) { values.push_back(v); });
  rt.RunFrames(1);
  EXPECT_EQ(captionLabel->text, "English");

  // The caption label covers the box, so the tap reaches the dropdown through a child.
  Tap({540, 1200});
  ASSERT_TRUE(dd->IsExpanded());
  ASSERT_EQ(dd->Items().size(), 3u);
  // The list hangs below the box: item 2 is centred 2.5 items under its bottom edge.
  UiRect third = RectTransform::Of(*dd->Items()[2].Get())->CanvasBounds();
  // The box spans y 1155..1245. With items 80 high the third one spans 915..995, so its centre is
  // 1155 - 200 = 955.
  EXPECT_NEAR(third.Center().y, 1155 - 2.5f * 80, 0.01f);
  Tap(third.Center());
  EXPECT_FALSE(dd->IsExpanded());
  EXPECT_EQ(dd->value, 2);
  EXPECT_EQ(values, std::vector<int>{2});
  EXPECT_EQ(captionLabel->text, "日本語");
  rt.RunFrames(1);

  // A press outside the list closes it without a change.
  Tap({540, 1200});
  ASSERT_TRUE(dd->IsExpanded());
  // This point is clear of both the box and the open list, so it can only dismiss.
  Tap({100, 1800});
  EXPECT_FALSE(dd->IsExpanded());
  EXPECT_EQ(values.size(), 1u);
  // With three options the valid indices are 0..2; 7 is out of range and the value remains 2.
  dd->SetValue(7);
  EXPECT_EQ(dd->value, 2);
}

TEST_F(UiFixture, ADropdownListOpensWhereItFitsAndStaysOnTheCanvas) {
  // The box reaches 45 units each way from y. At 1500 its bottom is 1455 and a 500-high list fits
  // below. At 300 only 255 is left below, so the list sits on the top edge: 345 + 500 = 845. At
  // 960 a 1500-high list fits neither way, so its bottom rests at 0 and its top at 1500.
  struct Case {
    float y;       // the box's centre; it is 90 high
    int items;     // of 100 each
    float top;     // where the list's top edge lands
  };
  // below; above when there is no room below; over the box when neither has room
  for (Case c : {Case{1500, 5, 1455}, Case{300, 5, 845}, Case{200, 15, 1745}, Case{960, 15, 1500}, Case{1800, 19, 1900}}) {
    SCOPED_TRACE(c.y);
    UiImage* box = Box("Pick", {540, c.y}, {400, 90});
    auto* dd = box->gameObject().AddComponent<Dropdown>();
    dd->options.assign(static_cast<size_t>(c.items), "option");
    dd->itemHeight = 100;
    rt.RunFrames(1);
    dd->Show();
    ASSERT_TRUE(dd->IsExpanded());
    // The items fill the list from the top down, so the first item's top edge and the last one's
    // bottom edge stand for the edges of the whole list.
    UiRect first = RectTransform::Of(*dd->Items().front().Get())->CanvasBounds();
    UiRect last = RectTransform::Of(*dd->Items().back().Get())->CanvasBounds();
    EXPECT_NEAR(first.y + first.h, c.top, 0.01f);
    EXPECT_GE(last.y, -0.01f);
    EXPECT_LE(first.y + first.h, 1920.01f);
    dd->Hide();
    // Removed at once, so the next case does not share the canvas with this box.
    rt.DestroyImmediate(&box->gameObject());
  }
}

TEST_F(UiFixture, TextInputTakesTypingWhileFocused) {
  UiImage* field = Box("Name", {540, 960}, {500, 100});
  SceneObject* textObject = Rect("Text", &field->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {480, 90});
  auto* label = textObject->AddComponent<Label>();
  SceneObject* hintObject = Rect("Hint", &field->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {480, 90});
  auto* hint = hintObject->AddComponent<Label>();
  hint->text = "Level";
  auto* input = field->gameObject().AddComponent<TextInput>();
  input->textComponent = Ref<Label>(label);
  input->placeholder = Ref<Graphic>(hint);
  // The limit counts characters, not bytes: "12é3" is four characters but five bytes in UTF-8,
  // where é takes two.
  input->characterLimit = 4;
  std::vector<std::string> ended;
  input->onEndEdit.AddListener(nullptr, [&](const std::string& s) { ended.push_back(s); });
  rt.RunFrames(1);
  EXPECT_TRUE(hint->enabled());

  Tap({540, 960});
  ASSERT_TRUE(input->IsFocused());
  input->Type("1");
  input->Type("2é");
  // Only the 3 fits. Typed text is cut at the limit and what fits is kept, instead of the whole
  // string being refused.
  input->Type("34");  // past the limit of four characters
  EXPECT_EQ(input->text, "12é3");
  EXPECT_EQ(label->text, "12é3");
  EXPECT_FALSE(hint->enabled());
  input->Backspace();
  // Removes é as one character. Taking off a single byte would leave broken UTF-8 behind.
  input->Backspace();
  EXPECT_EQ(input->text, "12");
  input->Type("\n");  // control characters never enter the field
  EXPECT_EQ(input->text, "12");
  // A press elsewhere ends the edit.
  Tap({100, 100});
  EXPECT_FALSE(input->IsFocused());
  EXPECT_EQ(ended, std::vector<std::string>{"12"});
  Tap({540, 960});
  // Submitting ends the edit just as a press elsewhere does, and reports it even though the text
  // is still "12", hence the second entry.
  input->Submit();
  EXPECT_FALSE(input->IsFocused());
  EXPECT_EQ(ended.size(), 2u);
}

struct ScrollTest : UiFixture {
  ScrollView* scroll = nullptr;
  RectTransform* content = nullptr;
  Button* cell = nullptr;
  int cellClicks = 0;
  void SetUp() override {
    UiFixture::SetUp();
    // A 400-unit view onto a 1000-unit column, at canvas y 700..1100.
    UiImage* view = Box("View", {540, 900}, {400, 400});
    view->gameObject().AddComponent<RectMask2D>();
    scroll = view->gameObject().AddComponent<ScrollView>();
    // Anchor and pivot are both the top-left corner, so at rest the content's top edge is the
    // view's, y 1100, and it reaches down to y 100. That leaves 1000 - 400 = 600 units to scroll.
    SceneObject* c = Rect("Content", &view->gameObject(), {0, 1}, {0, 1}, {0, 0}, {400, 1000});
    content = c->GetComponent<RectTransform>();
    scroll->content = Ref<RectTransform>(content);
    // Placed from the content's bottom-left corner, which puts the cell at canvas y 950..1050 with
    // its centre at (540,1000), inside the view while the content is unscrolled.
    UiImage* item = Box("Cell", {200, 900}, {300, 100}, c);
    cell = item->gameObject().AddComponent<Button>();
    cell->onClick.AddListener(nullptr, [this] { ++cellClicks; });
    rt.RunFrames(1);
  }
  float ContentTop() {
    // Laid out first so that the bounds include moves made since the last frame.
    canvas->Layout();
    return content->CanvasBounds().y + content->CanvasBounds().h;
  }
};

TEST_F(ScrollTest, NormalisedPositionSetFromCode) {
  // One is the top and zero the bottom, so the top edge is at 1100 + (1 - n) * 600; for 0.5 that
  // is 1400. Values outside 0..1 behave like the nearer end.
  struct Case {
    float normalised;
    float contentTop;  // canvas y of the content's top edge
  } cases[] = {{1, 1100}, {0, 1100 + 600}, {0.5f, 1100 + 300}, {2, 1100}, {-1, 1700}};
  for (const Case& c : cases) {
    scroll->SetVerticalNormalizedPosition(c.normalised);
    EXPECT_NEAR(ContentTop(), c.contentTop, 0.01f) << c.normalised;
    EXPECT_NEAR(scroll->GetNormalizedPosition().y, Clamp01(c.normalised), 1e-4f);
  }
  // Positive y moves the content up by that many units: 1100 + 250 = 1350.
  scroll->SetContentPosition({0, 250});
  EXPECT_NEAR(ContentTop(), 1350, 0.01f);
  scroll->SetContentPosition({0, 5000});  // kept inside the bounds
  EXPECT_NEAR(ContentTop(), 1700, 0.01f);
}

TEST_F(ScrollTest, DraggingScrollsInsteadOfClicking) {
  Vec2 onCell = Px({540 - 200 + 200, 1100 - 100});
  EXPECT_TRUE(UiEvents::PointerDown(-1, onCell));
  EXPECT_EQ(cell->State(), SelectionState::Pressed);
  // The press starts on the cell, but once the pointer has travelled far enough the scroll view
  // takes it over. The cell goes back to Normal and the release no longer counts as its click.
  UiEvents::PointerMove(-1, onCell + Vec2{0, 30});
  rt.RunFrames(1);
  UiEvents::PointerMove(-1, onCell + Vec2{0, 100});
  EXPECT_EQ(cell->State(), SelectionState::Normal);
  EXPECT_TRUE(scroll->IsDragging());
  // 100 screen pixels are 200 canvas units.
  EXPECT_NEAR(ContentTop(), 1100 + 200, 0.01f);
  UiEvents::PointerUp(-1, onCell + Vec2{0, 100});
  EXPECT_EQ(cellClicks, 0);
  // Dragging far past the end stops at the last row.
  UiEvents::PointerDown(-1, onCell);
  // 2000 pixels would be 4000 units. The first drag used 200 of the 600 available, so the content
  // can rise only 400 more before it stops at 1700.
  UiEvents::PointerMove(-1, onCell + Vec2{0, 2000});
  UiEvents::PointerUp(-1, onCell + Vec2{0, 2000});
  EXPECT_NEAR(ContentTop(), 1700, 0.01f);
}

TEST_F(ScrollTest, ReleasedContentGlidesAndStops) {
  Vec2 at = Px({540, 800});
  UiEvents::PointerDown(-1, at);
  // One frame per move gives the scroll view time steps to measure a speed from. Each step is 20
  // pixels, or 40 units, so the content has risen about 200 when the finger lifts.
  for (int i = 1; i <= 5; ++i) {
    rt.RunFrames(1);
    UiEvents::PointerMove(-1, at + Vec2{0, 20.f * i});
  }
  UiEvents::PointerUp(-1, at + Vec2{0, 100});
  float released = ContentTop();
  EXPECT_GT(scroll->velocity.y, 0);
  rt.RunFrames(10);
  float later = ContentTop();
  EXPECT_GT(later, released + 1);
  // Long enough for the glide to die down. A leftover speed of up to about one unit per second is
  // accepted as stopped, and the glide must respect the same lower end of the content as a drag.
  rt.RunFor(5);
  EXPECT_NEAR(scroll->velocity.Length(), 0, 1.01f);
  EXPECT_LE(ContentTop(), 1700.01f);
}

TEST_F(ScrollTest, TapOnACellStillClicks) {
  Tap({540, 1000});
  EXPECT_EQ(cellClicks, 1);
}

TEST_F(UiFixture, DrawsParentsBeforeChildrenAndSkipsSwitchedOffPanels) {
  // The panel sprite is loaded from the source tree's assets, so the path must be set before
  // anything is drawn.
  Paths::SetAssets(std::filesystem::path(PINFOLD_SOURCE_DIR) / "assets");
  UiImage* back = Box("Back", {540, 960}, {600, 600});
  back->sprite = "ui/panel_dialog";
  UiImage* child = Box("Child", {100, 100}, {100, 100}, &back->gameObject());
  SceneObject* textObject = Rect("Title", &back->gameObject(), {0.5f, 1}, {0.5f, 1}, {}, {400, 80});
  textObject->AddComponent<Label>()->text = "Settings";
  UiImage* hidden = Box("Hidden", {540, 300}, {100, 100});
  hidden->gameObject().SetActive(false);
  UiImage* front = Box("Front", {540, 1500}, {100, 100});
  front->color = {1, 0, 0, 1};
  front->gameObject().AddComponent<RectMask2D>();
  (void)child;

  SpriteCache sprites(screen);
  RenderContext ctx(screen, sprites, nullptr);
  // The null renderer keeps its draw calls only while recording. A texture of 0 marks a plain
  // coloured box, which is how the checks below tell the boxes from the art and the text.
  screen.record = true;
  screen.BeginFrame(Color::Black());
  canvas->DrawScreen(ctx);
  // Panel art, the child's plain colour, the title's text, then the front box; nothing of the hidden one.
  ASSERT_EQ(screen.calls.size(), 4u);
  EXPECT_NE(screen.calls[0].texture, 0u);
  EXPECT_EQ(screen.calls[1].texture, 0u);
  EXPECT_NE(screen.calls[2].texture, 0u);
  EXPECT_EQ(screen.calls[3].texture, 0u);
  for (const auto& c : screen.calls) EXPECT_EQ(c.kind, NullRenderer::Call::Kind::Triangles);
  // A faded group draws nothing below it.
  back->gameObject().AddComponent<CanvasGroup>()->alpha = 0;
  screen.BeginFrame(Color::Black());
  canvas->DrawScreen(ctx);
  // Only the front box remains: the child and the title go with the faded panel, while Front is
  // its sibling and keeps drawing.
  EXPECT_EQ(screen.calls.size(), 1u);
  sprites.Clear();
}
