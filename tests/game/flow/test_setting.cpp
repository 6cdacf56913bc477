// The settings dialog of the home screen, in the real scene: switches, language, links.
#include "tests/game/flow/flow_fixture.h"

#include "engine/audio/audio_source.h"
#include "engine/device/vibration.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/ui_setting.h"

namespace flowtest {

namespace {
// Works the settings dialog by pressing its switches, picking from its language list and following
// its links, and compares what the screen shows with what is stored and what the music and
// vibration do. OpenSetting comes before the other steps, since the rows and the list sit under
// the dialog. SwitchOn reads a row from its On and Off objects, and Pick taps an entry of the
// opened list. Restart separates saved state from state in memory, so the tests of lasting choices
// open the dialog again after it and read everything anew.
const char* kSetting = "Canvas/Setting";
const char* kPanel = "Canvas/Setting/Panel";
}  // namespace

struct Setting : Flow {
  void OpenSetting() {
    Press("Canvas/Left/Setting");
    rt->RunFor(0.5);
    ASSERT_TRUE(Active(kSetting));
  }
  // Looked up on each call, because a pointer kept from before a Restart would belong to the old
  // scene.
  engine::ui::Dropdown* Languages() {
    return Find(std::string(kPanel) + "/Language/Dropdown")->GetComponent<engine::ui::Dropdown>();
  }
  // Picks a language the way a player does: opens the list and taps the entry.
  void Pick(int index) {
    engine::ui::Dropdown* d = Languages();
    d->Show();
    ASSERT_TRUE(d->IsExpanded());
    // An index outside the list makes at() throw rather than read past the end; a negative one
    // becomes a huge size_t and throws as well.
    d->Items().at(static_cast<size_t>(index)).Get()->GetComponent<engine::ui::Button>()->Press();
    rt->RunFrames(2);
  }
  bool SwitchOn(const char* row) {
    bool on = Active(std::string(kPanel) + "/" + row + "/Switch/On");
    // Exactly one of On and Off may be active. Both or neither is reported here under the row's
    // name, while the result still follows On.
    EXPECT_NE(on, Active(std::string(kPanel) + "/" + row + "/Switch/Off")) << row;
    return on;
  }
  engine::AudioSource* Music() { return AudioManager::Instance()->music.Get(); }
};

TEST_F(Setting, TheSwitchesAreSavedTakeEffectAtOnceAndLastAfterARestart) {
  OpenSetting();
  for (const char* row : {"Sound", "Music", "Vibrate"}) EXPECT_TRUE(SwitchOn(row)) << row;
  ASSERT_TRUE(Music()->isPlaying()) << "the home music plays";
  // Later counts are compared with this one, as the counter runs on across Restart: switching off
  // adds 0, switching on again adds 1.
  int buzzes = engine::Device::VibrationCount();

  Press("Canvas/Setting/Panel/Sound/Switch");
  Press("Canvas/Setting/Panel/Music/Switch");
  Press("Canvas/Setting/Panel/Vibrate/Switch");
  EXPECT_FALSE(VariableSystem::IsSound());
  EXPECT_FALSE(VariableSystem::IsMusic());
  EXPECT_FALSE(VariableSystem::IsVibrate());
  EXPECT_FALSE(Music()->isPlaying()) << "the music stops at once";
  EXPECT_EQ(engine::Device::VibrationCount(), buzzes) << "switching vibration off does not buzz";
  for (const char* row : {"Sound", "Music", "Vibrate"}) EXPECT_FALSE(SwitchOn(row)) << row;

  Restart();
  EXPECT_FALSE(Music()->isPlaying()) << "no home music after a restart with music off";
  OpenSetting();
  for (const char* row : {"Sound", "Music", "Vibrate"}) EXPECT_FALSE(SwitchOn(row)) << row;

  // music on again in a run that never loaded it starts the home music
  ASSERT_FALSE(Music()->clip);
  // The source has no clip at this point, so the switch has to load the home music as well as play
  // it. In the pause test below the clip is already there.
  Press("Canvas/Setting/Panel/Music/Switch");
  EXPECT_TRUE(Music()->isPlaying());
  EXPECT_EQ(Music()->clip.name(), "music_home");
  Press("Canvas/Setting/Panel/Vibrate/Switch");
  EXPECT_EQ(engine::Device::VibrationCount(), buzzes + 1) << "switching vibration on buzzes once";
  Press("Canvas/Setting/Panel/Sound/Switch");
  EXPECT_TRUE(VariableSystem::IsSound() && VariableSystem::IsMusic() && VariableSystem::IsVibrate());

  Press("Canvas/Setting/Panel/Close");
  rt->RunFor(0.5);
  EXPECT_FALSE(Active(kSetting)) << "its close animation switches it off";
}

TEST_F(Setting, PausedMusicResumesWhereItWas) {
  OpenSetting();
  Press("Canvas/Setting/Panel/Music/Switch");
  // Off leaves the source paused rather than stopped, so the next press can carry on with the same
  // playback.
  EXPECT_TRUE(Music()->isPaused());
  Press("Canvas/Setting/Panel/Music/Switch");
  EXPECT_TRUE(Music()->isPlaying());
  EXPECT_FALSE(Music()->isPaused());
}

TEST_F(Setting, TheLanguageListNamesEachLanguageInItsOwnWords) {
  OpenSetting();
  engine::ui::Dropdown* d = Languages();
  // LanguageChoose values serve as indexes into the options, so the list needs one entry per
  // language, in the order of the enum.
  ASSERT_EQ(d->options.size(), static_cast<size_t>(kLanguageCount));
  EXPECT_EQ(d->options[0], "English");
  EXPECT_EQ(d->options[static_cast<int>(LanguageChoose::Arabic)], "العربية");
  EXPECT_EQ(d->options[static_cast<int>(LanguageChoose::Japanese)], "日本語");
  EXPECT_EQ(d->options[static_cast<int>(LanguageChoose::Vietnamese)], "Tiếng Việt");
  EXPECT_EQ(d->value, 0);
  EXPECT_EQ(Text("Canvas/Setting/Panel/Language/Dropdown/Text"), "English");
}

TEST_F(Setting, ChoosingALanguageRelabelsEveryOpenScreenAndLasts) {
  OpenSetting();
  Pick(static_cast<int>(LanguageChoose::Japanese));
  LocalizationManager* lm = LocalizationManager::instance;
  EXPECT_EQ(lm->language, LanguageChoose::Japanese);
  EXPECT_EQ(Text("Canvas/Setting/Panel/Title"), lm->GetLocalizedUpper(Key::Option));
  // The check against the localized text would also pass if the lookup still returned English, so
  // the English title is ruled out separately.
  EXPECT_NE(Text("Canvas/Setting/Panel/Title"), "OPTIONS");
  EXPECT_EQ(Text("Canvas/Bottom/TapToStart"), lm->GetLocalizedUpper(Key::TapToStart)) << "the home screen behind too";
  EXPECT_EQ(Text("Canvas/Setting/Panel/Language/Dropdown/Text"), "日本語");
  // The saved number is the enum value, 13 for Japanese, and also the list index checked after the
  // restart. Reordering the enum would give existing saves another language.
  EXPECT_EQ(PrefsImpl::GetInt("GameLanguage", -1), 13);

  Restart();
  // The instance is fetched again, since lm was taken before the restart.
  EXPECT_EQ(LocalizationManager::instance->language, LanguageChoose::Japanese);
  OpenSetting();
  EXPECT_EQ(Languages()->value, 13);
  Pick(0);
  EXPECT_EQ(Text("Canvas/Setting/Panel/Title"), "OPTIONS");
  EXPECT_EQ(Text("Canvas/Bottom/TapToStart"), "TAP TO START");
}

TEST_F(Setting, ArabicLaysTheRowsOutRightToLeftAndEnglishPutsThemBack) {
  OpenSetting();
  // The anchor is a fraction of the parent's width, 0 at the left edge and 1 at the right.
  // Mirroring swaps the two: the switch goes from 1 to 0 and the icon from 0 to 1.
  auto x = [&](const char* path) { return Find(path)->GetComponent<engine::ui::RectTransform>()->anchorMin.x; };
  const char* sw = "Canvas/Setting/Panel/Sound/Switch";
  const char* icon = "Canvas/Setting/Panel/Sound/Icon";
  EXPECT_FLOAT_EQ(x(sw), 1);
  EXPECT_FLOAT_EQ(x(icon), 0);
  Pick(static_cast<int>(LanguageChoose::Arabic));
  EXPECT_FLOAT_EQ(x(sw), 0) << "the switch moves to the left";
  EXPECT_FLOAT_EQ(x(icon), 1);
  EXPECT_FLOAT_EQ(x("Canvas/Setting/Panel/Close"), 0);

  // a panel opened later in Arabic is mirrored too
  Press("Canvas/Setting/Panel/Close");
  rt->RunFor(0.5);
  Press("Canvas/Right/Levels");
  rt->RunFor(0.5);
  EXPECT_FLOAT_EQ(x("Canvas/ChooseLevel/Back"), 1);
  Press("Canvas/ChooseLevel/Back");
  // The dialog is opened while Arabic is still in force, so going back to English has to undo a
  // mirrored layout, not merely keep a plain one.
  OpenSetting();
  Pick(0);
  EXPECT_FLOAT_EQ(x(sw), 1);
  EXPECT_FLOAT_EQ(x(icon), 0);
}

TEST_F(Setting, LinkButtonsOpenTheirPagesAndShowOnlyWhenSet) {
  OpenSetting();
  EXPECT_FALSE(Active("Canvas/Setting/Links")) << "no page is set in a plain build";
  Press("Canvas/Setting/Panel/Close");
  rt->RunFor(0.5);

  // The addresses are set while the dialog is closed and without a restart, so it has to pick them
  // up when it next opens.
  engine::Settings::Set("community.webUrl", "https://pinfold.example/group");
  engine::Settings::Set("community.videoUrl", "https://pinfold.example/videos");
  // A script address on purpose: the News button is pressed like the other two, but the list of
  // opened links must stay at two entries.
  engine::Settings::Set("community.newsUrl", "javascript:alert(1)");
  OpenSetting();
  ASSERT_TRUE(Active("Canvas/Setting/Links/Buttons/Community"));
  // Held by reference, so the presses below show up in it; the clear drops what was opened
  // earlier.
  std::vector<std::string>& opened = CC_Interface::current->openedLinks;
  opened.clear();
  Press("Canvas/Setting/Links/Buttons/Community");
  Press("Canvas/Setting/Links/Buttons/Video");
  Press("Canvas/Setting/Links/Buttons/News");
  EXPECT_EQ(opened, (std::vector<std::string>{"https://pinfold.example/group", "https://pinfold.example/videos"}))
      << "only http and https addresses are opened";
}

}  // namespace flowtest
