/*
 * Gives pressable widgets their look and their click behaviour. Pointer callbacks and LateUpdate
 * lead to ApplyLook, which works out the state afresh from the interactable check and the two
 * press flags, then writes tint and scale. Clicks on buttons and toggles pass the active and
 * interactable checks before the sound and the handlers. Toggles in a group settle through
 * Toggle::Set and ToggleGroup::NotifyOn, which call into each other.
 */
#include "engine/ui/selectable.h"

#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "engine/ui/canvas.h"

namespace engine::ui {

PINFOLD_COMPONENT(Button);
PINFOLD_COMPONENT(Toggle);
PINFOLD_COMPONENT(ToggleGroup);

Hook<const std::string&>& Selectable::ClickSound() {
  static Hook<const std::string&> hook{"click sound"};
  return hook;
}

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(gameObject()); }

SelectionState Selectable::State() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  return IsPressed() ? SelectionState::Pressed : SelectionState::Normal;
}

Graphic* Selectable::Target() const {
  if (Graphic* g = targetGraphic.Get()) return g;
  return gameObject().GetComponent<Graphic>();
}

void Selectable::ApplyLook() {
  SelectionState s = State();
  if (Graphic* g = Target()) g->tint = s == SelectionState::Disabled ? disabledColor
                                       : s == SelectionState::Pressed ? pressedColor
                                                                      : normalColor;
  float k = s == SelectionState::Pressed ? pressedScale : 1.f;
  RectTransform::Of(gameObject())->effectScale = {k, k};
}

void Selectable::Start() { ApplyLook(); }
// Repeated each frame because interactable or a canvas group can change without a pointer event.
void Selectable::LateUpdate() { ApplyLook(); }

void Selectable::OnDisable() {
  // Drops an unfinished press, so the widget does not come back squeezed.
  pressed_ = over_ = false;
  ApplyLook();
}

void Selectable::OnUiPointerDown(const UiPointerEvent& e) {
  if (!IsInteractable()) return;
  pressed_ = over_ = true;
  ApplyLook();
}

void Selectable::OnUiPointerUp(const UiPointerEvent& e) {
  pressed_ = false;
  ApplyLook();
}

void Selectable::PlayClick() const {
  if (playClickSound) ClickSound().Fire(clickSound);
}

void Button::Press() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  PlayClick();
  onClick.Invoke();
}

void ToggleGroup::NotifyOn(Toggle& on) {
  // The caller has already set on.isOn, so the keep-one-on check in Set finds it and lets the
  // others go off.
  for (Toggle* t : Toggles())
    if (t != &on && t->isOn) t->SetIsOn(false);
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
  std::vector<Toggle*> out;
  if (Runtime* rt = Runtime::Current())
    for (Toggle* t : rt->FindObjectsOfType<Toggle>(true))
      if (t->group.Get() == this) out.push_back(t);
  return out;
}

void Toggle::Start() {
  Selectable::Start();
  ShowState();
}

void Toggle::ShowState() {
  if (Graphic* g = graphic.Get()) g->SetEnabled(isOn);
  if (Graphic* g = offGraphic.Get()) g->SetEnabled(!isOn);
}

void Toggle::Set(bool on, bool notify) {
  ToggleGroup* g = group.Get();
  // In a group that must keep one on, the toggle that is on stays on.
  if (!on && isOn && g && !g->allowSwitchOff && notify) {
    bool anotherOn = false;
    for (Toggle* t : g->Toggles()) anotherOn |= t != this && t->isOn;
    if (!anotherOn) return;
  }
  // Taken before isOn is overwritten. With A on and B switched on, A goes off and fires its event
  // before B fires its own.
  bool changed = on != isOn;
  isOn = on;
  ShowState();
  if (on && g) g->NotifyOn(*this);
  if (changed && notify) onValueChanged.Invoke(on);
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
// Silences this toggle's event and skips the keep-one-on check; toggles that the group switches
// off still fire theirs.
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::OnUiPointerClick(const UiPointerEvent& e) {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  PlayClick();
  SetIsOn(!isOn);
}

}  // namespace engine::ui
