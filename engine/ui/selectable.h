#pragma once
// Widgets the player presses: the shared pressed / disabled look (a tint of
// the target graphic and a small squeeze), the click sound, buttons and
// toggles.
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/hook.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_events.h"

namespace engine::ui {

enum class SelectionState { Normal, Pressed, Disabled };

class Selectable : public Component, public UiPointerHandler {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;  // tinted; the object's own graphic when not set
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float pressedScale = 0.94f;  // of the object while pressed
  bool playClickSound = true;
  std::string clickSound;  // clip name; empty asks for the default click

  template <class Self>
  static void Describe(Fields<Self>& f) {
    f.Field("interactable", &Selectable::interactable);
    f.Field("targetGraphic", &Selectable::targetGraphic);
    f.Field("normalColor", &Selectable::normalColor);
    f.Field("pressedColor", &Selectable::pressedColor);
    f.Field("disabledColor", &Selectable::disabledColor);
    f.Field("pressedScale", &Selectable::pressedScale);
    f.Field("playClickSound", &Selectable::playClickSound);
    f.Field("clickSound", &Selectable::clickSound);
  }

  // Fired with the clip name when a widget is clicked; the audio service plays it.
  static Hook<const std::string&>& ClickSound();

  // Interactable here and in every canvas group above.
  bool IsInteractable() const;
  SelectionState State() const;
  bool IsPressed() const { return pressed_ && over_; }

  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;

  void OnUiPointerDown(const UiPointerEvent& e) override;
  void OnUiPointerUp(const UiPointerEvent& e) override;
  void OnUiPointerExit(const UiPointerEvent& e) override { over_ = false; ApplyLook(); }
  void OnUiPointerEnter(const UiPointerEvent& e) override { over_ = true; ApplyLook(); }

 protected:
  void PlayClick() const;
  void ApplyLook();
  Graphic* Target() const;

 private:
  bool pressed_ = false, over_ = false;
};

class Button : public Selectable {
  PINFOLD_TYPE(Button)
 public:
  UiEvent<> onClick;

  template <class Self>
  static void Describe(Fields<Self>& f) {
    Selectable::Describe(f);
    f.Field("onClick", &Button::onClick);
    f.Method("Press", &Button::Press);
  }

  // A click as the player makes it (sound and handlers), when interactable.
  void Press();
  void OnUiPointerClick(const UiPointerEvent& e) override { Press(); }
};

class Toggle;

// Keeps at most one of its toggles on.
class ToggleGroup : public Component {
  PINFOLD_TYPE(ToggleGroup)
 public:
  bool allowSwitchOff = false;

  template <class Self>
  static void Describe(Fields<Self>& f) { f.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff); }

  void NotifyOn(Toggle& on);
  std::vector<Toggle*> Toggles() const;
};

class Toggle : public Selectable {
  PINFOLD_TYPE(Toggle)
 public:
  bool isOn = true;
  Ref<Graphic> graphic;     // shown while on (a check mark)
  Ref<Graphic> offGraphic;  // shown while off, when set
  Ref<ToggleGroup> group;
  UiEvent<bool> onValueChanged;

  template <class Self>
  static void Describe(Fields<Self>& f) {
    Selectable::Describe(f);
    f.Field("isOn", &Toggle::isOn);
    f.Field("graphic", &Toggle::graphic);
    f.Field("offGraphic", &Toggle::offGraphic);
    f.Field("group", &Toggle::group);
    f.Field("onValueChanged", &Toggle::onValueChanged);
  }

  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void Start() override;
  void OnUiPointerClick(const UiPointerEvent& e) override;

 private:
  void Set(bool on, bool notify);
  void ShowState();
};

}  // namespace engine::ui
