#pragma once
// The developer's debug panel of the home screen: open levels, add gold, and
// switch the ads, the log viewer and the in-level debug buttons.
#include <optional>
#include <string>

#include "engine/scene/handle.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text_input.h"
#include "game/ui/ui_base.h"

namespace game {

class UIHack : public UIBase {
  PINFOLD_TYPE(UIHack)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    UIBase::Describe(f);
    f.Field("levelInputField", &UIHack::levelInputField);
    f.Field("openFullLevelToggle", &UIHack::openFullLevelToggle);
    f.Field("showAdsToggle", &UIHack::showAdsToggle);
    f.Field("reporterToggle", &UIHack::reporterToggle);
    f.Field("hackInGameToggle", &UIHack::hackInGameToggle);
    f.Field("goldInput", &UIHack::goldInput);
    f.Method("Init", &UIHack::Init);
    f.Method("_ButtonOkClick", &UIHack::_ButtonOkClick);
  }

  // scene data
  engine::Ref<engine::ui::TextInput> levelInputField;
  engine::Ref<engine::ui::Toggle> openFullLevelToggle;
  engine::Ref<engine::ui::Toggle> showAdsToggle;
  engine::Ref<engine::ui::Toggle> reporterToggle;
  engine::Ref<engine::ui::Toggle> hackInGameToggle;
  engine::Ref<engine::ui::TextInput> goldInput;

  void Init();
  void _ButtonOkClick();
  bool ClosesOnBack() const override { return true; }
  void Back() override { Close(); }
  // A whole number written as it is (surrounding blanks allowed); nullopt otherwise.
  static std::optional<int> WholeNumber(const std::string& text);
};

}  // namespace game
