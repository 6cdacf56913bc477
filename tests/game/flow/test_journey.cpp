// A new player's first session through every home panel, and what is left of it after a restart.
#include "tests/game/flow/flow_fixture.h"

#include "engine/audio/audio_source.h"
#include "engine/ui/dropdown.h"
#include "game/progress/skins.h"
#include "game/ui/ui_win_level.h"

namespace flowtest {

TEST_F(Flow, ANewPlayerReplaysLevelThreeBuysASkinSwitchesLanguageAndTurnsTheMusicOff) {
  // three small levels of this suite in place of the first ones
  fs::path level2 = engine::Paths::Assets() / "scenes" / "Level02.json";
  fs::remove(level2);
  std::ofstream(level2) << FlowLevel(2);
  // a catalogue whose second skin costs what the first wins pay
  Skins cheap = *Skins::Value();
  cheap.skinConfigs[1].Price = 60;
  cheap.skinConfigs[1].isUnlockByAds = false;
  Skins::Override(&cheap);
  struct Restore {
    ~Restore() { Skins::Override(nullptr); }
  } restore;
  auto win = [&] {
    GameController::LevelCompleted.Fire();
    ASSERT_TRUE(rt->RunUntil([&] { return Active("Canvas/WinLevel/Next"); }, 8));
  };

  Press("Canvas/Bottom");
  for (const char* level : {"Level00", "Level01", "Level02"}) {
    ASSERT_TRUE(UntilPlaying(level)) << level;
    win();
    if (std::string(level) != "Level02") Press("Canvas/WinLevel/Next");
  }
  Press("Canvas/WinLevel/Home");
  ASSERT_TRUE(rt->RunUntil([&] { return Scenes() == std::vector<std::string>{"Home"}; }, 6));
  rt->RunFor(3);
  EXPECT_EQ(VariableSystem::LevelMax(), 3);

  // level 3 again, from the level list
  Press("Canvas/Right/Levels");
  rt->RunFor(0.5);
  Press("Canvas/ChooseLevel/Pages/Page01/L003");
  ASSERT_TRUE(UntilPlaying("Level02"));
  win();
  Press("Canvas/WinLevel/Home");
  ASSERT_TRUE(rt->RunUntil([&] { return Scenes() == std::vector<std::string>{"Home"}; }, 6));
  rt->RunFor(3);
  EXPECT_EQ(VariableSystem::LevelMax(), 3) << "a replay keeps the frontier";
  int gold = VariableSystem::Gold();
  ASSERT_GE(gold, 60) << "four wins paid for the skin";

  // the skin, bought with that gold
  Press("Canvas/Left/Skin");
  rt->RunFor(0.5);
  Press("Canvas/Skin/Grid/Skin1/BuyCoin");
  EXPECT_EQ(VariableSystem::Gold(), gold - 60);
  Press("Canvas/Skin/Back");

  // Arabic and back, and the music off
  Press("Canvas/Left/Setting");
  rt->RunFor(0.5);
  auto* languages = Find("Canvas/Setting/Panel/Language/Dropdown")->GetComponent<engine::ui::Dropdown>();
  languages->SetValue(static_cast<int>(LanguageChoose::Arabic));
  EXPECT_NE(Text("Canvas/Bottom/TapToStart"), "TAP TO START");
  languages->SetValue(static_cast<int>(LanguageChoose::English));
  EXPECT_EQ(Text("Canvas/Bottom/TapToStart"), "TAP TO START");
  Press("Canvas/Setting/Panel/Music/Switch");
  Press("Canvas/Setting/Panel/Close");

  Restart();
  EXPECT_EQ(VariableSystem::LevelMax(), 3);
  EXPECT_EQ(Text("Canvas/Middle/Number"), " 4");
  EXPECT_EQ(Find("Canvas/Hero")->GetComponent<engine::SkeletonGraphic>()->initialSkinName, "1");
  EXPECT_EQ(Text("Canvas/Bottom/TapToStart"), "TAP TO START");
  EXPECT_FALSE(VariableSystem::IsMusic());
  EXPECT_FALSE(AudioManager::Instance()->music.Get()->isPlaying());
}

}  // namespace flowtest
