/*
 * Keeps the table of texts for the chosen language and looks keys up in it. Awake keeps one
 * instance across scene changes, takes the language from the saved index or, on a first run, from
 * the device, and loads its file. ChooseLanguage reloads the table, posts a notification and saves
 * the new index. Saves hold the position of a language in LanguageChoose, so reordering that enum
 * changes what existing saves mean.
 */
#include "game/ui/localization_manager.h"

#include <cstdlib>

#include "engine/base/log.h"
#include "engine/ui/label.h"
#include "engine/base/paths.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "game/foundation/notification_center.h"
#include "game/progress/prefs.h"
#include "game/ui/localization_case.h"

namespace game {

PINFOLD_COMPONENT(LocalizationManager);

namespace {

// A function-local static is built on first use, so a source can be set even during static
// initialization.
std::function<std::string()>& DeviceSource() {
  static std::function<std::string()> f;
  return f;
}

// The cast from position to value needs the enum to count up from 0 without gaps.
std::optional<LanguageChoose> ByName(const std::string& name) {
  auto names = EnumNamesOf(LanguageChoose{});
  for (size_t i = 0; i < names.size(); ++i)
    if (name == names[i]) return static_cast<LanguageChoose>(i);
  return std::nullopt;
}

}  // namespace

void LocalizationManager::SetDeviceLanguageSource(std::function<std::string()> source) {
  DeviceSource() = std::move(source);
}

std::string LocalizationManager::DeviceLocale() {
  // A source that is set has the last word, even when it returns an empty text. The environment
  // variables follow in POSIX order of precedence, and empty ones are passed over.
  if (auto& f = DeviceSource()) return f();
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* v = std::getenv(var); v && *v) return v;
  return "";
}

LanguageChoose LocalizationManager::MapDeviceLanguage(const std::string& posixLocale) {
  // "pt_BR.UTF-8@euro" -> "pt"
  std::string lang = posixLocale.substr(0, posixLocale.find_first_of("_.@-"));
  for (char& c : lang) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  struct Pair {
    const char* code;
    LanguageChoose language;
  };
  // "in" is the former ISO 639 code for Indonesian, which some systems still report. Codes not
  // listed, "C" and an empty locale end up as English.
  static constexpr Pair map[] = {
      {"ar", LanguageChoose::Arabic},     {"zh", LanguageChoose::Chinese},    {"fr", LanguageChoose::French},
      {"de", LanguageChoose::German},     {"id", LanguageChoose::Indonesian}, {"in", LanguageChoose::Indonesian},
      {"it", LanguageChoose::Italian},    {"ja", LanguageChoose::Japanese},   {"ko", LanguageChoose::Korean},
      {"pt", LanguageChoose::Portuguese}, {"ru", LanguageChoose::Russian},    {"es", LanguageChoose::Spanish},
      {"tr", LanguageChoose::Turkish},    {"vi", LanguageChoose::Vietnamese},
  };
  for (const Pair& p : map)
    if (lang == p.code) return p.language;
  return LanguageChoose::English;
}

std::string LocalizationManager::FileOf(LanguageChoose l) {
  return (engine::Paths::Assets() / "Localize" / (std::string(engine::EnumName(l)) + ".xml")).string();
}

const char* LocalizationManager::LocaleOf(LanguageChoose l) {
  // Indexed by the enum's value, so the entries must stay in the order of LanguageChoose, and a
  // new language needs its entry here.
  static constexpr const char* locales[] = {"en", "vi", "pt", "es", "fr", "de", "it",
                                            "ko", "ru", "ar", "id", "zh", "tr", "ja"};
  auto i = static_cast<size_t>(l);
  return i < std::size(locales) ? locales[i] : "en";
}

LanguageChoose LocalizationManager::GetLanguage(int id) {
  return id >= 0 && id < kLanguageCount ? static_cast<LanguageChoose>(id) : LanguageChoose::English;
}

void LocalizationManager::Awake() {
  // A second manager removes itself and returns before it touches the saved language or loads a
  // file.
  if (instance && instance != this) {
    engine::Runtime::Current()->Destroy(&gameObject());
    return;
  }
  instance = this;
  engine::Runtime::Current()->DontDestroyOnLoad(&gameObject());

  language = LanguageChoose::English;
  if (PrefsImpl::HasKey(keyGameLanguage)) {
    int saved = PrefsImpl::GetInt(keyGameLanguage, 0);
    // A saved index outside the list reads as English instead of an unknown language.
    language = GetLanguage(saved);
    if (saved < 0 || saved >= kLanguageCount)
      engine::Log::Warn("saved value '" + keyGameLanguage + "' = " + std::to_string(saved) +
                        " is not a language; using English");
  } else {
    language = MapDeviceLanguage(DeviceLocale());
    // The device's language is saved at once, so changing it later no longer affects the game.
    PrefsImpl::SetInt(keyGameLanguage, static_cast<int>(language));
  }
  LoadLocalizedText(engine::EnumName(language));
  lstLanguage.clear();
  for (int i = 0; i < kLanguageCount; ++i) lstLanguage.push_back(static_cast<LanguageChoose>(i));
}

void LocalizationManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

bool LocalizationManager::LoadLocalizedText(const std::string& name) {
  // Emptied before anything can fail, so after a failed load the lookups return missingTextString
  // and not texts of the previous language.
  localizedText.clear();
  reportedMissing_.clear();
  auto lang = ByName(name);
  if (!lang) {
    engine::Log::Error("localisation: '" + name + "' is not one of the fourteen languages");
    loadedFile_.clear();
    return false;
  }
  language = *lang;
  // labels shape and break lines by the chosen language (CJK glyph forms, Arabic joining)
  engine::ui::Label::SetDefaultLanguage(LocaleOf(*lang));
  // and run in its direction, even where a text starts with a Latin name ("Pinfold: ...")
  engine::ui::Label::SetDefaultDirection(*lang == LanguageChoose::Arabic ? engine::text::TextDirection::RightToLeft
                                                                         : engine::text::TextDirection::LeftToRight);
  loadedFile_ = FileOf(*lang);
  std::string why;
  auto text = engine::Paths::ReadText(loadedFile_, &why);
  if (!text) {
    engine::Log::Error("language file " + loadedFile_ + ": " + why + "; every text reads \"" + missingTextString + "\"");
    return false;
  }
  LanguageFileResult r = ParseLanguageFile(*text, loadedFile_);
  // A duplicate key is reported as an error too, so the table is taken over regardless. The return
  // value tells whether it holds any text.
  if (!r.ok()) engine::Log::Error(r.error);
  localizedText = std::move(r.table);
  isReady = true;
  return !localizedText.empty();
}

std::string LocalizationManager::GetLocalizedValue(Key key) { return GetLocalizedValue(std::string(engine::EnumName(key))); }

std::string LocalizationManager::GetLocalizedValue(const std::string& key) {
  auto it = localizedText.find(key);
  if (it != localizedText.end()) return it->second;
  // The insert succeeds only for a key not seen since the last load, so a text looked up again and
  // again is logged once.
  if (reportedMissing_.insert(key).second)
    engine::Log::Error("language file " + (loadedFile_.empty() ? std::string("(none)") : loadedFile_) +
                       " has no entry '" + key + "'");
  return missingTextString;
}

std::string LocalizationManager::GetLocalizedUpper(Key key) { return ToUpperCase(GetLocalizedValue(key), Locale()); }

void LocalizationManager::ChooseLanguage(const std::string& name) {
  localizedText.clear();
  LoadLocalizedText(name);
  // Posted after the load, so listeners that fetch their texts in response get the new language.
  if (NotificationCenter* center = NotificationCenter::DefaultCenter())
    center->PostNotification(this, "ChangeLanguage", engine::Json{{"LG", name}});
  int index = 0;
  if (auto lang = ByName(name)) {
    for (size_t i = 0; i < lstLanguage.size(); ++i)
      if (lstLanguage[i] == *lang) index = static_cast<int>(i);
  }
  PrefsImpl::SetInt(keyGameLanguage, index);
}

// Answers from the saved index and not from the language field. With no save, or one out of range,
// the answer is English.
LanguageChoose LocalizationManager::GetCurrentLanguage() {
  return GetLanguage(PrefsImpl::HasKey(keyGameLanguage) ? PrefsImpl::GetInt(keyGameLanguage, 0) : 0);
}

}  // namespace game
