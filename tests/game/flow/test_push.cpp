// The cross-promotion dialog after a loss and after a win, in the real gameplay scene.
#include "tests/game/flow/flow_fixture.h"

#include "game/services/cc_push.h"
#include "game/ui/ui_lose_level.h"

namespace flowtest {

// Checks the promotion dialog that comes between the end of a level and the screen after it.
// Promote writes a game into the remote config and leaves the push counter one short, then
// PlayAndLose starts the first level and fires the loss that makes the push due. After a loss, the
// lose screen opens only when the dialog is left by no-thanks or by a download.
struct Push : Flow {
  static constexpr const char* kLink = "https://store.example/apps?id=com.maker.bubbles";
  // A promoted game from the server, and a push due at the next count.
  void Promote(const std::string& link) {
    RemoteConfigData config = RemoteConfigManager::Config();
    config.data.adr_LinkPush = link;
    config.data.adr_NameGamePush = "Bubble Garden";
    config.data.coinAddPush = 200;
    RemoteConfigManager::SetConfig(config);
    // If FirstShowPush were 3, this would store 2, and the next loss or win would make it 3.
    PrefsImpl::SetInt("PushCount", config.data.FirstShowPush - 1);
  }
  void PlayAndLose() {
    Press("Canvas/Bottom");
    ASSERT_TRUE(UntilPlaying("Level00"));
    rt->RunFor(2.5);  // the promoted game's data has loaded
    GameController::SetLose.Fire();
    // Long enough for the dialog to open, yet short of the no-thanks delay, which the first test
    // checks is still running.
    rt->RunFor(2.2);
  }
  bool LoseShown() { return GameController::Instance()->uiLoseLevel.Get()->initCount > 0; }
};

TEST_F(Push, AfterALossItShowsTheGameThenLeadsOnToTheLoseScreen) {
  Promote(kLink);
  PlayAndLose();
  ASSERT_TRUE(Active("Canvas/Push"));
  EXPECT_FALSE(LoseShown()) << "the lose screen waits for the dialog";
  EXPECT_EQ(Text("Canvas/Push/Panel/Name"), "Bubble Garden");
  EXPECT_EQ(Text("Canvas/Push/Panel/Reward/Amount"), "+200");
  EXPECT_FALSE(Active("Canvas/Push/NoThanks")) << "no-thanks comes after its delay";
  rt->RunFor(2.1);
  ASSERT_TRUE(Active("Canvas/Push/NoThanks"));
  int gold = VariableSystem::Gold();
  Press("Canvas/Push/NoThanks");
  rt->RunFor(0.5);
  EXPECT_FALSE(Active("Canvas/Push"));
  EXPECT_TRUE(LoseShown());
  EXPECT_EQ(VariableSystem::Gold(), gold);
}

TEST_F(Push, DownloadingPaysTheRewardOnceForAGame) {
  Promote(kLink);
  PlayAndLose();
  ASSERT_TRUE(Active("Canvas/Push"));
  int gold = VariableSystem::Gold();
  // Cleared so that the comparison below sees only the link opened by this press.
  CC_Interface::current->openedLinks.clear();
  Press("Canvas/Push/Panel/Download");
  rt->RunFor(0.5);
  EXPECT_EQ(CC_Interface::current->openedLinks, std::vector<std::string>{kLink});
  EXPECT_EQ(VariableSystem::Gold(), gold + 200);
  EXPECT_FALSE(Active("Canvas/Push"));
  EXPECT_TRUE(LoseShown());

  // followed once: the same game pays nothing again and the dialog stays
  UIPush* push = GameController::Instance()->uiPush.Get();
  // Reopened by hand with the same link still promoted: a second payment would show as gold + 400.
  push->Init(true);
  rt->RunFrames(2);
  Press("Canvas/Push/Panel/Download");
  EXPECT_EQ(VariableSystem::Gold(), gold + 200);
  EXPECT_TRUE(Active("Canvas/Push"));
}

TEST_F(Push, AfterAWinNoThanksOnlyCloses) {
  Promote(kLink);
  Press("Canvas/Bottom");
  ASSERT_TRUE(UntilPlaying("Level00"));
  rt->RunFor(2.5);
  GameController::LevelCompleted.Fire();
  rt->RunFor(0.5);
  ASSERT_TRUE(Active("Canvas/Push"));
  rt->RunFor(2);
  Press("Canvas/Push/NoThanks");
  rt->RunFor(0.5);
  EXPECT_FALSE(Active("Canvas/Push"));
  EXPECT_FALSE(LoseShown());
  EXPECT_TRUE(Active("Canvas/WinLevel"));
}

TEST_F(Push, WithNoGameToPromoteALossGoesStraightToTheLoseScreen) {
  // Name, reward and counter are still set, so the empty link alone is what keeps the dialog away.
  Promote("");
  PlayAndLose();
  EXPECT_FALSE(Active("Canvas/Push"));
  EXPECT_TRUE(LoseShown());
}

}  // namespace flowtest
