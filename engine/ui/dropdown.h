#pragma once
// A button that shows the chosen option and, pressed, opens a list of all
// options below it (above when there is no room, over the button when
// neither has room, always inside the canvas); choosing one closes the list
// and raises onValueChanged with its index. A press outside closes it.
#include <string>
#include <vector>

#include "engine/ui/label.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

class Dropdown : public Selectable {
  PINFOLD_TYPE(Dropdown)
 public:
  std::vector<std::string> options;
  int value = 0;
  Ref<Label> captionText;
  // The list's look.
  std::string listSprite;
  std::string itemSprite;
  Color listColor = Color::White();
  Color itemColor{1, 1, 1, 0};
  Color selectedItemColor{1, 0.85f, 0.3f, 1};
  Color itemTextColor{0.2f, 0.15f, 0.3f, 1};
  float itemHeight = 90;
  float itemFontSize = 40;
  UiEvent<int> onValueChanged;

  template <class Self>
  static void Describe(Fields<Self>& f) {
    Selectable::Describe(f);
    f.Field("options", &Dropdown::options);
    f.Field("value", &Dropdown::value);
    f.Field("captionText", &Dropdown::captionText);
    f.Field("listSprite", &Dropdown::listSprite);
    f.Field("itemSprite", &Dropdown::itemSprite);
    f.Field("listColor", &Dropdown::listColor);
    f.Field("itemColor", &Dropdown::itemColor);
    f.Field("selectedItemColor", &Dropdown::selectedItemColor);
    f.Field("itemTextColor", &Dropdown::itemTextColor);
    f.Field("itemHeight", &Dropdown::itemHeight);
    f.Field("itemFontSize", &Dropdown::itemFontSize);
    f.Field("onValueChanged", &Dropdown::onValueChanged);
  }

  void SetValue(int index);
  void SetValueWithoutNotify(int index);
  void RefreshShownValue();
  void Show();
  void Hide();
  bool IsExpanded() const { return static_cast<bool>(list_); }
  // The list's item objects while it is shown (tests, tweens).
  const std::vector<ObjRef>& Items() const { return items_; }

  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnUiPointerClick(const UiPointerEvent& e) override;

 private:
  void Choose(int index);
  ObjRef blocker_, list_;
  std::vector<ObjRef> items_;
};

}  // namespace engine::ui
