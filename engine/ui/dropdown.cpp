/*
 * Opens a list of options as temporary objects directly under the canvas and turns a click on one
 * into a new value. Show builds a full-screen cover, then the list with one button per option; an
 * item's click runs Choose, which hides the list and sets the value. The list_ handle doubles as
 * the open state, so Hide must clear it for Show to work again.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace engine::ui {

PINFOLD_COMPONENT(Dropdown);

void Dropdown::Start() {
  Selectable::Start();
  RefreshShownValue();
}

// A value outside the options, as scene data may hold, shows an empty caption and is left
// unchanged.
void Dropdown::RefreshShownValue() {
  if (Label* l = captionText.Get())
    l->SetText(value >= 0 && value < static_cast<int>(options.size()) ? options[value] : std::string());
}

// With three options, 7 becomes 2 and -1 becomes 0. The empty case is split off because clamp
// needs an upper bound no lower than its lower one.
void Dropdown::SetValueWithoutNotify(int index) {
  value = options.empty() ? 0 : std::clamp(index, 0, static_cast<int>(options.size()) - 1);
  RefreshShownValue();
}

void Dropdown::SetValue(int index) {
  int before = value;
  SetValueWithoutNotify(index);
  // Compares the clamped result: at the last option, a larger index changes nothing and raises no
  // event.
  if (value != before) onValueChanged.Invoke(value);
}

void Dropdown::OnUiPointerClick(const UiPointerEvent& e) {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  PlayClick();
  if (IsExpanded()) Hide();
  else Show();
}

void Dropdown::Show() {
  Runtime* rt = Runtime::Current();
  Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
  if (!rt || !canvas || IsExpanded() || options.empty()) return;
  // Brings the button's bounds and the canvas size up to date before they are read.
  canvas->Layout();
  Transform* root = &canvas->transform();
  UiRect me = RectTransform::Of(gameObject())->CanvasBounds();
  Vec2 size = canvas->size();

  // A clear cover over the whole canvas: a press on it closes the list.
  SceneObject* blocker = rt->CreateObject(name() + " Blocker", root, gameObject().Scene());
  RectTransform::Of(*blocker)->Stretch();
  // Hit-testing ignores colour, so a fully clear image still catches presses. The list is created
  // after it and so lies on top.
  blocker->AddComponent<Image>()->color = Color::Clear();
  auto* close = blocker->AddComponent<Button>();
  close->playClickSound = false;
  close->pressedScale = 1;
  close->onClick.AddListener(this, [this] { Hide(); });
  blocker_ = blocker;

  float height = itemHeight * static_cast<float>(options.size());
  float top;
  // Here y grows upwards and top is the list's upper edge. On a 960 high canvas with a button at y
  // 200, height 90, three 90-unit items do not fit below (200 - 270 < 0), so top is 560; nine
  // items fit neither way and top is clamped from 290 to 810.
  if (me.y - height >= 0) top = me.y;                                  // below
  else if (me.y + me.h + height <= size.y) top = me.y + me.h + height;  // above
  else top = std::clamp(me.y + me.h, std::min(height, size.y), size.y);  // over the button, on the canvas
  SceneObject* list = rt->CreateObject(name() + " List", root, gameObject().Scene());
  auto* lrt = RectTransform::Of(*list);
  // Anchored to the canvas origin with a top-left pivot, so the position is the list's top-left
  // corner in canvas units.
  lrt->anchorMin = lrt->anchorMax = {0, 0};
  lrt->pivot = {0, 1};
  lrt->sizeDelta = {me.w, height};
  lrt->anchoredPosition = {me.x, top};
  auto* back = list->AddComponent<Image>();
  back->sprite = listSprite;
  back->color = listColor;
  list_ = list;

  items_.clear();
  for (int i = 0; i < static_cast<int>(options.size()); ++i) {
    SceneObject* item = rt->CreateObject(name() + " Item " + std::to_string(i), &list->transform, gameObject().Scene());
    auto* irt = RectTransform::Of(*item);
    // Anchored along the list's top edge at full width; item 2 at height 90 hangs at -180.
    irt->anchorMin = {0, 1};
    irt->anchorMax = {1, 1};
    irt->pivot = {0.5f, 1};
    irt->sizeDelta = {0, itemHeight};
    irt->anchoredPosition = {0, -itemHeight * static_cast<float>(i)};
    auto* img = item->AddComponent<Image>();
    img->sprite = itemSprite;
    img->color = i == value ? selectedItemColor : itemColor;
    auto* b = item->AddComponent<Button>();
    b->clickSound = clickSound;
    b->pressedScale = 1;
    // The index is captured by value, so each button keeps its own.
    b->onClick.AddListener(this, [this, i] { Choose(i); });
    SceneObject* textObject = rt->CreateObject("Label", &item->transform, gameObject().Scene());
    RectTransform::Of(*textObject)->Stretch();
    auto* l = textObject->AddComponent<Label>();
    l->text = options[i];
    l->fontSize = itemFontSize;
    l->color = itemTextColor;
    l->wrap = false;
    l->bestFit = true;
    l->minFontSize = itemFontSize * 0.5f;
    items_.push_back(item);
  }
  // Places the new objects now, so their rects can be read right after Show.
  canvas->Layout();
}

void Dropdown::Choose(int index) {
  // Closing first lets a listener find the dropdown closed, and a list it reopens is not hidden
  // again.
  Hide();
  SetValue(index);
}

void Dropdown::Hide() {
  Runtime* rt = Runtime::Current();
  // Clearing the handles makes IsExpanded false at once, before the objects are removed. With
  // nothing open this does no work, so repeated calls are fine.
  for (ObjRef* r : {&blocker_, &list_}) {
    if (SceneObject* o = r->Get()) {
      // Gone from view and from the pointer at once; removed at the end of the frame.
      o->SetActive(false);
      if (rt) rt->Destroy(o);
    }
    *r = ObjRef{};
  }
  items_.clear();
}

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  // The cover and list hang under the canvas, not under this object, so they would stay on screen
  // without this.
  Hide();
}

void Dropdown::OnDestroy() { Hide(); }

}  // namespace engine::ui
