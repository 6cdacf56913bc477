/*
 * Tests the localization of the game from the language files up to the text on screen. The first
 * tests read the real files straight through the parser and check their keys, placeholders and
 * case rules. The fixture then starts a LocalizationManager in a fresh runtime over a temporary
 * preference store, with the device's locale faked. From there a language choice is saved, posted
 * as a notification and picked up by the labels, which hand their text to a widget. A test that
 * needs faulty files must write them and redirect the asset path before it starts the manager,
 * since loading happens at the start.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/base/log.h"
#include "engine/base/paths.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "engine/store/store.h"
#include "engine/ui/label.h"
#include "game/foundation/notification_center.h"
#include "game/progress/prefs.h"
#include "game/ui/localization_case.h"
#include "game/ui/localization_file.h"
#include "game/ui/localization_manager.h"
#include "game/ui/localization_text.h"

namespace fs = std::filesystem;
using namespace game;

namespace l10ntest {

// A text widget: takes what the label gives it.
class FakeWidget : public engine::Component {
  PINFOLD_TYPE(FakeWidget)
 public:
  // Filled only through SetText, which no test calls itself, so a value here proves that the
  // LocalizedText on the same object delivered it.
  std::string shown;
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Method("SetText", &FakeWidget::SetText);
  }
  void SetText(std::string s) { shown = std::move(s); }
};
PINFOLD_COMPONENT(FakeWidget);

namespace {

// The checks are EXPECT because gtest's ASSERT macros return without a value and cannot stand in a
// function that returns a table. An unreadable file is therefore recorded as a failure and parsing
// goes on with an empty string.
LocalizedTable Load(LanguageChoose l) {
  auto text = engine::Paths::ReadText(LocalizationManager::FileOf(l));
  EXPECT_TRUE(text) << LocalizationManager::FileOf(l);
  auto r = ParseLanguageFile(text.value_or(""), LocalizationManager::FileOf(l));
  EXPECT_TRUE(r.ok()) << r.error;
  return r.table;
}

TEST(LanguageFilesTest, EveryKeyIsTranslatedInEveryLanguage) {
  LocalizedTable english = Load(LanguageChoose::English);
  for (int i = 0; i < kLanguageCount; ++i) {
    auto lang = static_cast<LanguageChoose>(i);
    LocalizedTable t = Load(lang);
    // The exact size, together with the lookup of each key below, also rules out surplus entries:
    // a misspelt extra key would make the table one too large. It is checked before any use of
    // t[key], which could add entries.
    EXPECT_EQ(t.size(), static_cast<size_t>(kKeyCount)) << engine::EnumName(lang);
    int sameAsEnglish = 0;
    for (int k = 0; k < kKeyCount; ++k) {
      std::string key = engine::EnumName(static_cast<Key>(k));
      // Stops the test at a missing key, since t[key] on the next line would otherwise insert an
      // empty string and hide the difference between missing and empty.
      ASSERT_TRUE(t.count(key)) << engine::EnumName(lang) << " lacks " << key;
      EXPECT_FALSE(t[key].empty()) << engine::EnumName(lang) << " " << key;
      if (lang != LanguageChoose::English && t[key] == english[key]) ++sameAsEnglish;
    }
    // Words such as "OK" or "Level" may be shared; a copied file would not be.
    EXPECT_LE(sameAsEnglish, 3) << engine::EnumName(lang);
  }
}

// The X marks where the number goes, and labels may upper-case the whole text. A small x in a word
// would then become a second X: "an extra X" turns into "AN EXTRA X", which counts two. Counting
// bytes is enough, because no byte of a multi-byte UTF-8 letter equals an ASCII X.
TEST(LanguageFilesTest, PlaceholderIsTheOnlyXOnceUpperCased) {
  for (int i = 0; i < kLanguageCount; ++i) {
    auto lang = static_cast<LanguageChoose>(i);
    LocalizedTable t = Load(lang);
    for (const char* key : {"YouAreSmarterThanXOfUsers", "YouAreNotAsSmarterAsXOfTherPlayers"}) {
      std::string upper = ToUpperCase(t[key], LocalizationManager::LocaleOf(lang));
      EXPECT_EQ(std::count(upper.begin(), upper.end(), 'X'), 1) << engine::EnumName(lang) << " " << key;
      EXPECT_EQ(t[key].find('x'), std::string::npos) << engine::EnumName(lang) << " " << key;
    }
  }
}

TEST(CaseTest, EachLanguageCasesByItsOwnRules) {
  struct Case {
    const char* in;
    const char* locale;
    std::string (*op)(const std::string&, const std::string&);
    const char* out;
  } cases[] = {
      {"ipucu istanbul", "tr", ToUpperCase, "İPUCU İSTANBUL"},
      {"IŞIK", "tr", ToLowerCase, "ışık"},
      {"Straße", "de", ToUpperCase, "STRASSE"},
      {"chạm để bắt đầu", "vi", ToUpperCase, "CHẠM ĐỂ BẮT ĐẦU"},
      {"уровень", "ru", ToUpperCase, "УРОВЕНЬ"},
      {"join the pinfold community", "en", ToTitleCase, "Join The Pinfold Community"},
      {"welcome to OK land", "en", ToTitleCase, "Welcome To OK Land"},
      {"istanbul izmir", "tr", ToTitleCase, "İstanbul İzmir"},
  };
  for (auto& c : cases) EXPECT_EQ(c.op(c.in, c.locale), c.out) << c.in;
  // Unlike title case, this lowers the rest: "éTÉ" becomes "Été". Empty input gives no result at
  // all, which the label relies on to keep its previous text.
  EXPECT_EQ(FirstLetterToUpperCase("iPUCU", "tr"), "İpucu");
  EXPECT_EQ(FirstLetterToUpperCase("éTÉ", "fr"), "Été");
  EXPECT_FALSE(FirstLetterToUpperCase("", "en"));
}

class ManagerTest : public ::testing::Test {
 protected:
  // The process id and test name keep tests running side by side out of each other's store. The
  // real asset path is remembered here, before a test can redirect it, so that TearDown can put it
  // back.
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("pinfold-l10n-" + std::to_string(::getpid()) + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    engine::Store::UsePrefsFile(dir / "prefs.sqlite");
    assets = engine::Paths::Assets();
    Device("pt_BR.UTF-8");
  }
  void TearDown() override {
    // The runtime goes first, so that its components are gone before the store they save to is
    // closed and deleted.
    rt.reset();
    LocalizationManager::SetDeviceLanguageSource(nullptr);
    engine::Paths::SetAssets(assets);
    engine::Store::ClosePrefs();
    fs::remove_all(dir);
  }
  void Device(std::string locale) {
    // The locale is captured by value because the source is called later, when a manager starts,
    // after the parameter is gone.
    LocalizationManager::SetDeviceLanguageSource([locale] { return locale; });
  }
  // A new run of the game: the manager starts on the same store.
  LocalizationManager* Start() {
    // Without this reset the new runtime would be built while the old one still lived. Managers,
    // labels and widgets from an earlier Start are gone afterwards, so pointers to them must not
    // be used again.
    rt.reset();
    rt = std::make_unique<engine::Runtime>();
    return rt->CreateObject("Localization")->AddComponent<LocalizationManager>();
  }
  // Needs a runtime from Start. Each call points `widget` at the newest label's widget, so a test
  // with two labels sees only the second one's text there.
  LocalizedText* Label(Key key) {
    auto* o = rt->CreateObject("Label");
    widget = o->AddComponent<FakeWidget>();
    auto* l = o->AddComponent<LocalizedText>();
    l->key = key;
    return l;
  }

  fs::path dir, assets;
  std::unique_ptr<engine::Runtime> rt;
  FakeWidget* widget = nullptr;
};

TEST_F(ManagerTest, DeviceLanguageChoosesAndSavesTheStartLanguage) {
  struct Case {
    const char* locale;
    LanguageChoose language;
  } cases[] = {{"pt_BR.UTF-8", LanguageChoose::Portuguese}, {"pl_PL.UTF-8", LanguageChoose::English},
               {"zh_TW", LanguageChoose::Chinese},          {"tr_TR.UTF-8", LanguageChoose::Turkish},
               {"C", LanguageChoose::English},              {"", LanguageChoose::English}};
  for (auto& c : cases) {
    // A saved language outranks the device's, so without clearing the store every case after the
    // first would repeat Portuguese.
    engine::Store::Prefs().DeleteAll();
    Device(c.locale);
    LocalizationManager* m = Start();
    EXPECT_EQ(m->language, c.language) << c.locale;
    EXPECT_EQ(engine::Store::Prefs().GetInt("GameLanguage"), static_cast<int>(c.language)) << c.locale;
  }
  engine::Store::Prefs().SetInt("GameLanguage", 99);
  EXPECT_EQ(Start()->language, LanguageChoose::English);  // out of range: English
}

TEST_F(ManagerTest, LabelsShowCasedTextAndFollowALanguageSwitch) {
  Device("en_US.UTF-8");
  LocalizationManager* m = Start();
  auto* upper = Label(Key::TapToStart);
  upper->isUpper = true;
  upper->isEndAddString = true;
  upper->keyEndString = " !";
  auto* chapter = Label(Key::Chapter);
  chapter->isUpper = true;
  rt->RunFrames(1);
  EXPECT_EQ(upper->text, "TAP TO START !");
  EXPECT_EQ(widget->shown, "CHAPTER");

  // No frame is run between the choice and the checks: a switch must reach the labels before
  // ChooseLanguage returns.
  m->ChooseLanguage("Japanese");
  EXPECT_EQ(upper->text, "タップしてスタート !");
  EXPECT_EQ(engine::Store::Prefs().GetInt("GameLanguage"), 13);
  m->ChooseLanguage("Turkish");
  EXPECT_EQ(widget->shown, "BÖLÜM");

  // The engine's own text widget takes the text the same way.
  auto* o = rt->CreateObject("Title");
  auto* label = o->AddComponent<engine::ui::Label>();
  auto* title = o->AddComponent<LocalizedText>();
  title->key = Key::NewSkin;
  rt->RunFrames(1);
  EXPECT_EQ(label->text, "Yeni kostüm");

  // The next start keeps the choice whatever the device says.
  m->ChooseLanguage("Japanese");
  Device("de_DE.UTF-8");
  m = Start();
  EXPECT_EQ(m->language, LanguageChoose::Japanese);
  EXPECT_EQ(m->GetLocalizedValue(Key::Level), "レベル");
}

TEST_F(ManagerTest, LabelsRunInTheDirectionOfTheChosenLanguage) {
  Device("en_US.UTF-8");
  LocalizationManager* m = Start();
  auto* o = rt->CreateObject("Banner");
  auto* label = o->AddComponent<engine::ui::Label>();
  struct Case {
    const char* language;
    const char* tag;
    engine::text::TextDirection direction;
  } cases[] = {{"Arabic", "ar", engine::text::TextDirection::RightToLeft},
               {"Japanese", "ja", engine::text::TextDirection::LeftToRight},
               {"Russian", "ru", engine::text::TextDirection::LeftToRight}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    m->ChooseLanguage(c.language);
    EXPECT_EQ(engine::ui::Label::DefaultLanguage(), c.tag);
    // The Arabic banner begins with the game's Latin name and still runs right to left.
    label->text = m->GetLocalizedValue(Key::AdBanner);
    EXPECT_EQ(label->StyleAt(30, 1).direction, c.direction);
  }
  // The default language is read through a static call and not from this label. The last case
  // leaves it at Russian, so the test ends on English for those that follow.
  m->ChooseLanguage("English");
}

TEST_F(ManagerTest, EmptyTextWithFirstLetterOptionKeepsThePreviousText) {
  fs::create_directories(dir / "assets" / "Localize");
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the manager reads it.
  std::ofstream(dir / "assets" / "Localize" / "English.xml") << "<L><Hint></Hint><Level>level</Level></L>";
  engine::Paths::SetAssets(dir / "assets");
  Device("en");
  Start();
  auto* l = Label(Key::Level);
  l->isUpperFrChar = true;
  rt->RunFrames(1);
  EXPECT_EQ(l->text, "Level");
  l->key = Key::Hint;
  // Hint exists but is empty, so there is no first letter to raise and the label keeps "Level"
  // instead of going blank.
  l->SetLanguage(Key::Hint);
  EXPECT_EQ(l->text, "Level");
}

TEST_F(ManagerTest, MissingOrBrokenFilesAndKeysAreNamedAndNeverCrash) {
  fs::create_directories(dir / "assets" / "Localize");
  engine::Paths::SetAssets(dir / "assets");
  Device("fr_FR");
  {
    // Capturing begins before Start because the file is loaded, and its faults logged, during the
    // start. The scope ends each capture, so a later stage cannot pass on an earlier stage's
    // message.
    engine::Log::Capture log;
    LocalizationManager* m = Start();
    EXPECT_TRUE(log.Contains("French.xml"));
    auto* l = Label(Key::Restart);
    rt->RunFrames(1);
    EXPECT_EQ(l->text, "Localized text not found");
    EXPECT_EQ(m->GetLocalizedValue(Key::Next), "Localized text not found");
  }
  // Next is complete and only Restart is cut off, yet Next is not found either: a broken file is
  // refused whole, not used up to the break.
  std::ofstream(dir / "assets" / "Localize" / "French.xml") << "<Language><Next>Suivant</Next><Restart>Rec";
  {
    engine::Log::Capture log;
    LocalizationManager* m = Start();
    EXPECT_TRUE(log.Contains("French.xml"));
    EXPECT_EQ(m->GetLocalizedValue(Key::Next), "Localized text not found");
  }
  // markup nested past the limit: the file is refused before its text is collected
  {
    std::string deep;
    for (int i = 0; i < 100000; ++i) deep += "<b>";
    for (int i = 0; i < 100000; ++i) deep += "</b>";
    std::ofstream(dir / "assets" / "Localize" / "French.xml") << "<Language><Next>" << deep << "</Next></Language>";
    engine::Log::Capture log;
    LocalizationManager* m = Start();
    EXPECT_TRUE(log.Contains("French.xml: elements nested deeper than 256 levels"));
    EXPECT_EQ(m->GetLocalizedValue(Key::Next), "Localized text not found");
  }
  std::ofstream(dir / "assets" / "Localize" / "French.xml") << "<Language><Next>Sui<b>vant</b></Next></Language>";
  {
    engine::Log::Capture log;
    LocalizationManager* m = Start();
    EXPECT_EQ(m->GetLocalizedValue(Key::Next), "Suivant");  // markup removed
    EXPECT_EQ(m->GetLocalizedValue(Key::Hint), "Localized text not found");
    EXPECT_TRUE(log.Contains("French.xml has no entry 'Hint'"));
  }
  // Only the fourteen names are files.
  engine::Log::Capture log;
  EXPECT_FALSE(Start()->LoadLocalizedText("../../etc/passwd"));
  EXPECT_TRUE(log.Contains("not one of the fourteen languages"));
}

TEST_F(ManagerTest, NotificationsReachLiveObserversAndDropDeadOnes) {
  Start();
  NotificationCenter* center = NotificationCenter::DefaultCenter();
  ASSERT_NE(center, nullptr);
  EXPECT_EQ(center->gameObject().name, "Default Notification Center");
  auto* a = Label(Key::Ok);
  auto* b = Label(Key::Ok);
  // By the end of this first frame both labels are registered as observers.
  rt->RunFrames(1);
  EXPECT_EQ(center->ObserverCount("ChangeLanguage"), 2u);
  // The label is destroyed without telling the test's notification center anything; the post made
  // by the language switch must skip it, still reach the other label, and leave a count of one.
  rt->DestroyImmediate(&b->gameObject());
  LocalizationManager::instance->ChooseLanguage("Russian");
  EXPECT_EQ(a->text, "ОК");
  EXPECT_EQ(center->ObserverCount("ChangeLanguage"), 1u);
  engine::Log::Capture log;
  center->PostNotification(nullptr, "Nobody");
  EXPECT_TRUE(log.Contains("Notify list not found in PostNotification: Nobody"));
}

}  // namespace
}  // namespace l10ntest
