/*
 * Looks a key up in the localization manager, applies the case flags and then the fixed additions,
 * keeps the result in text and hands it to the sibling components that have a SetText method.
 * Enabling, starting and the language notification all lead to SetLanguage, which leaves the
 * formatting to SetText.
 */
#include "game/ui/localization_text.h"

#include "engine/base/log.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene_object.h"
#include "game/ui/localization_case.h"

namespace game {

PINFOLD_COMPONENT(LocalizedText);

void LocalizedText::Register() {
  if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->AddObserver(this, "ChangeLanguage");
}

void LocalizedText::OnEnable() {
  if (isNotLocalize) return;
  Register();
  SetLanguage(key);
}

void LocalizedText::Start() {
  if (isNotLocalize) return;
  Register();
  SetLanguage(key);
}

void LocalizedText::OnDestroy() {
  // Runs whatever isNotLocalize says, so an observer added before the flag was switched on is
  // still removed.
  if (NotificationCenter* center = NotificationCenter::Existing()) center->RemoveObserver(this, "ChangeLanguage");
}

void LocalizedText::ChangeLanguage(Notification) {
  if (!isNotLocalize) SetLanguage(key);
}

std::optional<std::string> LocalizedText::SetText(Key k) {
  LocalizationManager* m = LocalizationManager::instance;
  // SetLanguage takes this nullopt as "keep the old text"; the next enable or ChangeLanguage tries
  // again.
  if (!m) return std::nullopt;
  std::string s = m->GetLocalizedValue(k);
  std::string locale = m->Locale();
  if (isUpper) s = ToUpperCase(s, locale);
  // Comes after isUpper, so lower case wins when both flags are set.
  if (isLower) s = ToLowerCase(s, locale);
  if (isUpperFrChar) {
    auto first = FirstLetterToUpperCase(s, locale);
    if (!first) {
      engine::Log::Warn(engine::Component::Describe() + ": There is no first letter");
      return std::nullopt;
    }
    s = *first;
  }
  if (isUpperAllFrChar) s = ToTitleCase(s, locale);
  // Added after the case steps, so the additions keep their own casing: "go" with isUpper and the
  // end string "x" gives "GOx".
  if (isStartAddString) s = keyStartString + s;
  if (isEndAddString) s += keyEndString;
  return s;
}

void LocalizedText::SetLanguage(Key k) {
  auto s = SetText(k);
  if (!s) return;
  text = *s;
  for (auto& c : gameObject().Components())
    if (c.get() != this && engine::HasMethod(*c, "SetText")) engine::CallMethodByName(*c, "SetText", engine::Json(text));
}

}  // namespace game
