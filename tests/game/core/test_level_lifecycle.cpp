// The life of a level: a "GamePlay" scene with a small level scene beside it,
// played headless with test doubles for the hero and the services.
#include "lifecycle_fixture.h"

using namespace game;
using gametest::Lifecycle;


// The hooks are static members of GameController, so they outlive any one scene; being bound to
// this very level script is what makes a later Fire reach it.
TEST_F(Lifecycle, StartBindsEveryHookSpawnsTheHeroAndPlaysAfterOneAndAHalfSeconds) {
  rt.RunFrames(1);
  for (const engine::Hook<>* h : {&GameController::EndPart1, &GameController::LevelDone, &GameController::LevelCompleted,
                                  &GameController::PullOut, &GameController::FirstPull, &GameController::CheckWin,
                                  &GameController::SetWin, &GameController::SetLose, &GameController::NextLevel})
    EXPECT_TRUE(h->IsBoundTo(&level()));
  // ReplayLevel is checked apart from the list because its Fire takes a bool, which gives it
  // another type than Hook<>.
  EXPECT_TRUE(GameController::ReplayLevel.IsBoundTo(&level()));
  ASSERT_TRUE(gc().player);
  EXPECT_FLOAT_EQ(hero().transform().Position().x, -3);
  EXPECT_TRUE(rt.Find("Hint"));  // the hint button is shown outside hint mode
  engine::SceneObject* label = rt.Find("LevelText");
  ASSERT_TRUE(label);
  EXPECT_EQ(label->GetComponent<engine::ui::Label>()->text, "LEVEL 10");
  EXPECT_EQ(gc().GetGameState(), GameState::Setup);
  // The runs add up to 0.4, 1.4 and 1.55 s, so the last two state checks bracket the switch to
  // Play at 1.5 s without depending on the exact frame it falls on.
  rt.RunFor(0.4);
  EXPECT_EQ(hero().calls.front(), "StartMove Right");  // the first run, after its delay
  rt.RunFor(1.0);
  EXPECT_EQ(gc().GetGameState(), GameState::Setup);
  rt.RunFor(0.15);
  EXPECT_EQ(gc().GetGameState(), GameState::Play);
}

TEST_F(Lifecycle, ACheckWinDecidesAFifthOfASecondLaterOnlyWhenTheCheckedPinsAreOut) {
  // 1.6 s is just past the 1.5 s intro, so the pins are pulled in Play. Other tests here open the
  // same way.
  rt.RunFor(1.6);
  pin("PinA").AutoPull();  // slides out; when done fires CheckWin, FirstPull, PullOut
  rt.RunFrames(2);
  EXPECT_TRUE(rt.Find("Replay"));  // the first pull shows the replay button
  // PinA's own check has been decided by now, 0.3 s being more than the 0.2 s delay. It found PinB
  // still in, so there is no win yet.
  rt.RunFor(0.3);
  EXPECT_FALSE(level().isWin);
  pin("PinB").AutoPull();  // the decoy is not checked
  // After 0.1 s the decision is still pending; the next 0.15 s bring the total to 0.25 s, past the
  // 0.2 s delay.
  rt.RunFor(0.1);
  EXPECT_FALSE(level().isWin);
  rt.RunFor(0.15);
  EXPECT_TRUE(level().isWin);
  EXPECT_EQ(hero().calls.back(), "WinAction");
}

TEST_F(Lifecycle, TheWinSequenceEndsOnTheWinScreenThroughTheCompletionZone) {
  rt.RunFor(1.6);
  PullHintPins();
  rt.RunFor(0.3);
  ASSERT_TRUE(level().isWin);
  // Deciding the win and entering the Win state are two steps: isWin is set by the check, the
  // state changes after the win delay.
  EXPECT_NE(gc().GetGameState(), GameState::Win);
  rt.RunFor(0.6);  // timeDelayWin 0.5
  EXPECT_EQ(gc().GetGameState(), GameState::Win);
  EXPECT_TRUE(rt.Find("Window")->GetComponent<GameWindow>()->isOpened);
  // The hook is unbound once the win has begun, so firing SetWin again cannot restart the sequence
  // on this level.
  EXPECT_FALSE(GameController::SetWin.IsBoundTo(&level()));
  // This passes the 2 s pause that follows the Win state, after which the hero is sent towards the
  // completion zone.
  rt.RunFor(2.1);
  EXPECT_EQ(hero().calls.back(), "StartMove Right");
  EXPECT_FLOAT_EQ(rt.Find("Window")->transform.Position().y, 1);

  int goldBefore = VariableSystem::Gold();
  int maxBefore = VariableSystem::LevelMax();
  // The maximum goes up by one when the level being played is the highest one reached, so both
  // fields are set to the stored maximum.
  level().levelCurrent = level().levelMax = maxBefore;  // playing at the frontier
  Enter("Exit");
  Enter("Exit");  // a zone fires once
  auto& win = at<UIWinLevel>("Canvas/Win");
  EXPECT_EQ(win.initCount, 1);
  EXPECT_EQ(win.gold, 25);
  EXPECT_EQ(win.claim, 3);
  EXPECT_EQ(win.progressSkin, 10);
  // The gold is added once although the zone was entered twice; a second payment would show here
  // as 50.
  EXPECT_EQ(VariableSystem::Gold(), goldBefore + 25);
  EXPECT_EQ(VariableSystem::LevelMax(), maxBefore + 1);
  ASSERT_EQ(LogManager::LevelRecords().size(), 1u);
  EXPECT_EQ(LogManager::LevelRecords()[0].level, 10);
  EXPECT_EQ(LogManager::LevelRecords()[0].status, PassLevelStatus::Pass);
  EXPECT_FALSE(GameController::LevelCompleted.IsBoundTo(&level()));
}

TEST_F(Lifecycle, ReplayingAPassedLevelPaysGoldButNeitherRaisesTheMaximumNorTheSkinBar) {
  VariableSystem::SetLevelMax(11);
  rt.RunFor(1.6);
  // The level holds its own copy of the maximum, so it is set beside the stored one. With
  // levelCurrent 9 below 11 the win counts as a replay: 25 gold, but no change to the maximum and
  // no skin progress.
  level().levelMax = 11;
  level().levelCurrent = 9;
  // Firing the hook directly skips the pins, the win delay and the zone, leaving just the reward
  // step under test.
  GameController::LevelCompleted.Fire();
  EXPECT_EQ(VariableSystem::LevelMax(), 11);
  EXPECT_EQ(at<UIWinLevel>("Canvas/Win").progressSkin, 0);
  EXPECT_EQ(at<UIWinLevel>("Canvas/Win").gold, 25);
}

TEST_F(Lifecycle, ALevelWithoutARewardRecordStillOpensTheWinScreenAndPaysNothing) {
  // An empty table stands for a level with no reward record. The screen must still open, or the
  // player would be stuck after winning.
  GameManagers::Instance()->SetLevelTable(std::nullopt);
  rt.RunFor(1.6);
  int gold = VariableSystem::Gold();
  GameController::LevelCompleted.Fire();
  EXPECT_EQ(at<UIWinLevel>("Canvas/Win").initCount, 1);
  EXPECT_EQ(at<UIWinLevel>("Canvas/Win").gold, 0);
  EXPECT_EQ(VariableSystem::Gold(), gold);
}

TEST_F(Lifecycle, TwoDeathsOpenOneLoseScreenTwoSecondsLater) {
  rt.RunFor(1.6);
  hero().Dead();
  // The second death must add neither a second screen nor a second log record.
  hero().Dead();
  EXPECT_EQ(gc().GetGameState(), GameState::Lose);
  EXPECT_TRUE(gc().IsLose());
  // 1.9 s and then 2.1 s after the deaths bracket the 2 s delay of the lose screen.
  rt.RunFor(1.9);
  EXPECT_EQ(at<UILoseLevel>("Canvas/Lose").initCount, 0);
  rt.RunFor(0.2);
  EXPECT_EQ(at<UILoseLevel>("Canvas/Lose").initCount, 1);
  ASSERT_EQ(LogManager::LevelRecords().size(), 1u);
  EXPECT_EQ(LogManager::LevelRecords()[0].status, PassLevelStatus::Fail);
  // no win check after a loss
  EXPECT_FALSE(GameController::CheckWin.IsBoundTo(&level()));
  // These pulls would win a level still in play. CheckWin is unbound after the loss, so they start
  // no decision.
  PullHintPins();
  rt.RunFor(1);
  EXPECT_FALSE(level().isWin);
  // the completion zone ignores a lost level
  Enter("Exit");
  EXPECT_EQ(at<UIWinLevel>("Canvas/Win").initCount, 0);
}

TEST_F(Lifecycle, AHeroKilledDuringTheIntroLeavesTheLevelLost) {
  rt.RunFor(0.5);
  hero().Dead();
  // The total of 2 s passes the 1.5 s mark at which the intro would switch to Play. That pending
  // switch must not overwrite Lose.
  rt.RunFor(1.5);
  EXPECT_EQ(gc().GetGameState(), GameState::Lose);
}

TEST_F(Lifecycle, AHeroThatDiesDuringTheWinDelayStopsTheWin) {
  rt.RunFor(1.6);
  PullHintPins();
  rt.RunFor(0.3);
  ASSERT_TRUE(level().isWin);
  // The win has been decided but its 0.5 s delay is still running, so the death has to cancel a
  // step that is already scheduled.
  hero().Dead();
  rt.RunFor(3);
  EXPECT_EQ(gc().GetGameState(), GameState::Lose);
  EXPECT_FALSE(rt.Find("Window")->GetComponent<GameWindow>()->isOpened);
}

TEST_F(Lifecycle, WithLevelDoneRequiredTheWinWaitsForTheZone) {
  // Set before the first frame runs. With it, pulled pins alone do not win; isLevelDone must be
  // true as well.
  level().isCheckLevelDone = true;
  rt.RunFor(1.6);
  PullHintPins();
  rt.RunFor(0.5);
  EXPECT_FALSE(level().isWin);
  Enter("Ledge");  // fires its own check, then its event list runs the hero right
  EXPECT_TRUE(level().isLevelDone);
  rt.RunFor(0.3);
  EXPECT_TRUE(level().isWin);
}

TEST_F(Lifecycle, TheHintRunPullsThePinsInOrderWithTheirWaits) {
  // The flag has to be set before the load so that the reloaded level starts in hint mode. The
  // level clears it once the hint run is under way, so a later start is a normal one.
  GameManagers::Instance()->SetIsGameHint(true);
  ASSERT_TRUE(rt.LoadScene("GamePlay"));  // the game replays the level in hint mode
  ASSERT_TRUE(rt.LoadScene("Level09", engine::LoadSceneMode::Additive));
  rt.RunFrames(1);
  EXPECT_FALSE(rt.Find("Hint"));  // hidden in hint mode
  // Measured from the end of the 1.5 s intro, PinA is done between 0.45 and 0.55 s and PinB
  // between 1.45 and 1.55 s. Each pair of checks brackets one wait of the hint list.
  rt.RunFor(1.5 + 0.45);
  EXPECT_FALSE(GameManagers::Instance()->IsGameHint());
  EXPECT_FALSE(pin("PinA").IsDone());
  rt.RunFor(0.1);
  EXPECT_TRUE(pin("PinA").IsDone());
  rt.RunFor(0.9);
  EXPECT_FALSE(pin("PinB").IsDone());
  rt.RunFor(0.1);
  EXPECT_TRUE(pin("PinB").IsDone());
  rt.RunFor(0.3);
  EXPECT_TRUE(pin("Decoy").IsDone());
  EXPECT_TRUE(level().isWin);
}

TEST_F(Lifecycle, ReplayNextAndStoryLoadTheRightScenes) {
  rt.RunFrames(1);
  GameController::ReplayLevel.Fire(false);
  EXPECT_EQ(LoadNames(), (std::vector<std::string>{"GamePlay", "Level09"}));
  EXPECT_FALSE(GameController::ReplayLevel.IsBoundTo(&level()));

  GameController::NextLevel.Fire();
  EXPECT_EQ(LoadNames(), (std::vector<std::string>{"GamePlay", "Level10"}));
  // LevelCurrent goes up with both of the first two NextLevel calls, 10 and then 11, even where
  // the second one loads a story. The scene name follows the level's own number, which is why
  // Level10 comes up again below.
  EXPECT_EQ(GameManagers::LevelCurrent, 10);

  level().isNextStory = true;
  level().sceneStory = Story::Story03;
  level().NextLevel();
  EXPECT_EQ(LoadNames(), (std::vector<std::string>{"GamePlay", "Story03"}));
  EXPECT_EQ(GameManagers::LevelCurrent, 11);
  VariableSystem::SetShowStory(Story::Story03, true);
  level().NextLevel();  // a story already seen is skipped
  EXPECT_EQ(LoadNames(), (std::vector<std::string>{"GamePlay", "Level10"}));

  // the assets end at Level10: the level after it goes home, not to a gameplay scene without a level
  level().level = 10;
  level().LoadNextLevel();
  EXPECT_EQ(LoadNames(), (std::vector<std::string>{"Home"}));
  level().level = 221;
  level().LoadNextLevel();
  EXPECT_EQ(LoadNames(), (std::vector<std::string>{"Home"}));
  // Numbers are padded to two digits, and longer ones are kept whole.
  EXPECT_EQ(LevelBase::LevelSceneName(7), "Level07");
  EXPECT_EQ(LevelBase::LevelSceneName(221), "Level221");
}

TEST_F(Lifecycle, NothingOfADestroyedLevelScriptIsCalled) {
  rt.RunFor(1.6);
  pin("PinA").AutoPull();
  pin("PinB").AutoPull();  // a check is pending
  // The script is fetched while it still exists; after the destruction Instance() is null.
  LevelBase* script = &level();
  rt.Destroy(&script->gameObject());
  rt.RunFrames(1);
  EXPECT_EQ(LevelBase::Instance(), nullptr);
  for (engine::Hook<>* h : {&GameController::CheckWin, &GameController::PullOut, &GameController::SetLose,
                            &GameController::LevelCompleted})
    EXPECT_TRUE(h->Empty());
  hero().Dead();
  GameController::LevelCompleted.Fire();
  GameController::ReplayLevel.Fire(true);
  // 3 s outlasts both the pending 0.2 s win decision and the 2 s lose delay, so any timer that
  // survived the script would have fired by now.
  rt.RunFor(3);
  EXPECT_EQ(at<UILoseLevel>("Canvas/Lose").initCount, 0);
  EXPECT_EQ(at<UIWinLevel>("Canvas/Win").initCount, 0);
  EXPECT_TRUE(LogManager::LevelRecords().empty());
}

TEST_F(Lifecycle, TheHeroRunsIntoTheCompletionZoneAndTheWinScreenOpens) {
  rt.RunFor(1.6);
  PullHintPins();
  // decision 0.2 s, win delay 0.5 s, 2 s pause, then the run to x = 7.5
  ASSERT_TRUE(rt.RunUntil([&] { return at<UIWinLevel>("Canvas/Win").initCount > 0; }, 10));
  EXPECT_EQ(gc().GetGameState(), GameState::Win);
  // The hero started at x = -3. Here the zone is reached by the hero's own run, not through the
  // Enter helper.
  EXPECT_GT(hero().transform().Position().x, 7);
  // The fixed waits add up to 4.3 s, which leaves 3 s for the run itself.
  EXPECT_LT(rt.clock.time, 1.6 + 0.2 + 0.5 + 2 + 3);
}
