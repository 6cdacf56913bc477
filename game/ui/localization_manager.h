#pragma once
// LocalizationManager: picks the language at start (the saved choice under
// "GameLanguage", else the device's language from LC_ALL / LC_MESSAGES /
// LANG), loads its file, answers look-ups by key and switches language on
// request, posting "ChangeLanguage" {"LG": name} so every label refreshes.
// Files are looked up only by the fourteen language names.
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "game/ui/localization_file.h"

namespace game {

enum class LanguageChoose : int32_t {
  English, Vietnamese, Portuguese, Spanish, French, German, Italian, Korean, Russian, Arabic, Indonesian, Chinese,
  Turkish, Japanese
};
PINFOLD_ENUM_NAMES(LanguageChoose, "English", "Vietnamese", "Portuguese", "Spanish", "French", "German", "Italian",
                   "Korean", "Russian", "Arabic", "Indonesian", "Chinese", "Turkish", "Japanese");
constexpr int kLanguageCount = 14;

// The text keys; a member's name is the element name in the language files.
enum class Key : int32_t {
  TapToStart, TapThePinToUnlock, Level, YouWin, Claim, YouAreSmarterThanXOfUsers, Restart, Next, GameOver,
  YouAreNotAsSmarterAsXOfTherPlayers, Hint, NoThanks, MoreGame, Skin, Option, Sound, Music, Vibrate,
  ConnectWithQuendelStudio, ChooseLevel, Chapter, ComingSoon, GoodReviewsFromYouWillHelpUsALot, TapAStarToRateIt,
  DownloadNowAndClaim, DownloadNow, PleaseConnectToTheInternetToPlay, PleaseWait, PleaseTryAgainLater, Ok,
  ThankYou, Language, TitleJoinFacebook, NotEnoughGold, Get, NewSkin, Congratulations, GetIt, LoseIt, DesUpdate,
  UpdateNow, TitleUpdate,
  // the house ads' own texts
  AdTitle, AdTagline, AdPlayNow, AdBanner, AdRewardIn, AdRewardEarned,
  // the notice that saves fail
  ProgressNotSaved,
  // the story scenes' lines
  StoryOpen, StoryTreasure, StoryHelp, StoryComing, StoryLetter, StoryVillain, StoryGirlBrave, StoryAskWay,
  StoryOldMan, StoryLastOrb, StoryDragon, StoryTakeMe
};
PINFOLD_ENUM_NAMES(Key, "TapToStart", "TapThePinToUnlock", "Level", "YouWin", "Claim", "YouAreSmarterThanXOfUsers",
                   "Restart", "Next", "GameOver", "YouAreNotAsSmarterAsXOfTherPlayers", "Hint", "NoThanks",
                   "MoreGame", "Skin", "Option", "Sound", "Music", "Vibrate", "ConnectWithQuendelStudio",
                   "ChooseLevel", "Chapter", "ComingSoon", "GoodReviewsFromYouWillHelpUsALot", "TapAStarToRateIt",
                   "DownloadNowAndClaim", "DownloadNow", "PleaseConnectToTheInternetToPlay", "PleaseWait",
                   "PleaseTryAgainLater", "Ok", "ThankYou", "Language", "TitleJoinFacebook", "NotEnoughGold", "Get",
                   "NewSkin", "Congratulations", "GetIt", "LoseIt", "DesUpdate", "UpdateNow", "TitleUpdate",
                   "AdTitle", "AdTagline", "AdPlayNow", "AdBanner", "AdRewardIn", "AdRewardEarned",
                   "ProgressNotSaved",
                   "StoryOpen", "StoryTreasure", "StoryHelp", "StoryComing", "StoryLetter", "StoryVillain",
                   "StoryGirlBrave", "StoryAskWay", "StoryOldMan", "StoryLastOrb", "StoryDragon", "StoryTakeMe");
constexpr int kKeyCount = 61;

class LocalizationManager : public engine::Component {
  PINFOLD_TYPE(LocalizationManager)

 public:
  static inline LocalizationManager* instance = nullptr;

  // run-time state
  LocalizedTable localizedText;
  bool isReady = false;
  std::string missingTextString = "Localized text not found";
  LanguageChoose language = LanguageChoose::English;
  std::string keyGameLanguage = "GameLanguage";
  std::vector<LanguageChoose> lstLanguage;

  // The device's language as a POSIX locale ("pt_BR.UTF-8"); the environment
  // by default, replaceable for tests. nullptr restores the environment.
  static void SetDeviceLanguageSource(std::function<std::string()> source);
  static std::string DeviceLocale();
  static LanguageChoose MapDeviceLanguage(const std::string& posixLocale);
  // The file of a language: assets/Localize/<Name>.xml.
  static std::string FileOf(LanguageChoose language);
  // ICU locale of a language ("tr", "zh", ...), for case changes.
  static const char* LocaleOf(LanguageChoose language);

  void Awake() override;  // the first one becomes `instance` and survives scene loads
  void OnDestroy() override;

  std::string GetLocalizedValue(Key key);
  std::string GetLocalizedValue(const std::string& key);
  // The value in capitals by the current language's rules (titles, headers).
  std::string GetLocalizedUpper(Key key);
  void ChooseLanguage(const std::string& language);
  LanguageChoose GetCurrentLanguage();
  // The language at `id`, English outside 0 .. 13.
  static LanguageChoose GetLanguage(int id);
  // Only the fourteen names are accepted; false (and a logged error naming the
  // file) when the file is missing or broken, leaving an empty table.
  bool LoadLocalizedText(const std::string& language);
  bool GetIsReady() const { return isReady; }
  const char* Locale() const { return LocaleOf(language); }
  // Whether the current language is written right to left (screens mirror their rows).
  bool IsRightToLeft() const { return language == LanguageChoose::Arabic; }

 private:
  std::string loadedFile_;
  std::unordered_set<std::string> reportedMissing_;
};

}  // namespace game
