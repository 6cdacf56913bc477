#pragma once
// A one-line field the player types into: pressed, it takes the focus and
// starts SDL text input (the on-screen keyboard on phones); typed text,
// backspace and return arrive through SDL's events. Its label shows the
// text, a placeholder shows while it is empty, a caret blinks at the end.
#include <string>

#include "engine/ui/label.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

class TextInput : public Selectable, public UiSelectHandler {
  PINFOLD_TYPE(TextInput)
 public:
  std::string text;
  Ref<Label> textComponent;
  Ref<Graphic> placeholder;
  int characterLimit = 0;  // characters; 0 is no limit
  Color caretColor{0.2f, 0.15f, 0.3f, 1};
  UiEvent<std::string> onValueChanged;
  UiEvent<std::string> onEndEdit;

  template <class Self>
  static void Describe(Fields<Self>& f) {
    Selectable::Describe(f);
    f.Field("text", &TextInput::text);
    f.Field("textComponent", &TextInput::textComponent);
    f.Field("placeholder", &TextInput::placeholder);
    f.Field("characterLimit", &TextInput::characterLimit);
    f.Field("caretColor", &TextInput::caretColor);
    f.Field("onValueChanged", &TextInput::onValueChanged);
    f.Field("onEndEdit", &TextInput::onEndEdit);
    f.Method("SetText", &TextInput::SetText);
  }

  bool IsFocused() const { return focused_; }
  void Focus();
  void Unfocus();
  void SetText(const std::string& value);

  // Editing, as the keyboard drives it.
  void Type(const std::string& utf8);
  void Backspace();
  void Submit();

  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnUiPointerClick(const UiPointerEvent& e) override;
  void OnUiSelect() override;
  void OnUiDeselect() override;

 private:
  void Show();
  bool focused_ = false;
};

// The blinking bar at the end of a focused input's text; added to its label's object.
class TextCaret : public Graphic {
  PINFOLD_TYPE(TextCaret)
 public:
  TextCaret() { raycastTarget = false; }
  Ref<TextInput> input;
  void DrawGraphic(UiDrawContext& ctx) override;
};

}  // namespace engine::ui
