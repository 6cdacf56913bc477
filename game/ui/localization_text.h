#pragma once
// LocalizedText: a label showing one key's text in the current language, with
// optional case changes (in that language's rules) and fixed additions; it
// refreshes when enabled, when first updated and on "ChangeLanguage". The text
// goes to the widget on the same object through its "SetText" method.
#include <optional>
#include <string>

#include "engine/scene/component.h"
#include "game/foundation/notification_center.h"
#include "game/ui/localization_manager.h"

namespace game {

class LocalizedText : public engine::Component {
  PINFOLD_TYPE(LocalizedText)

 public:
  // scene data
  bool isNotLocalize = false;
  Key key = Key::TapToStart;
  bool isUpper = false;
  bool isLower = false;
  bool isUpperFrChar = false;
  bool isUpperAllFrChar = false;
  bool isStartAddString = false;
  std::string keyStartString;
  bool isEndAddString = false;
  std::string keyEndString;

  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("isNotLocalize", &LocalizedText::isNotLocalize);
    f.Field("key", &LocalizedText::key);
    f.Field("isUpper", &LocalizedText::isUpper);
    f.Field("isLower", &LocalizedText::isLower);
    f.Field("isUpperFrChar", &LocalizedText::isUpperFrChar);
    f.Field("isUpperAllFrChar", &LocalizedText::isUpperAllFrChar);
    f.Field("isStartAddString", &LocalizedText::isStartAddString);
    f.Field("keyStartString", &LocalizedText::keyStartString);
    f.Field("isEndAddString", &LocalizedText::isEndAddString);
    f.Field("keyEndString", &LocalizedText::keyEndString);
    f.Method("ChangeLanguage", &LocalizedText::ChangeLanguage);
  }

  // run-time state: the text last shown
  std::string text;

  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

  // Shows the key's text; on a failing case change the label keeps its text.
  void SetLanguage(Key k);
  // The formatted text without showing it; nullopt when a case change fails.
  std::optional<std::string> SetText(Key k);
  void ChangeLanguage(Notification notification);

 private:
  void Register();
};

}  // namespace game
