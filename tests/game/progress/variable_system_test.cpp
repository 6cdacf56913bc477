/*
 * Exercises the static VariableSystem facade: saved skins, gold and levels, the rate and push
 * prompts, and the corrected clock. Further tests cover date and span text and the lookup of saved
 * keys. The fixture resets the facade around each of its tests. Gold and the skin bar are read
 * from the store on each call, so a test can plant them through Raw() at any time, while the skin
 * list is also held in memory after Start(). Sources that capture a test's locals are removed
 * before that test ends.
 */
#include <limits>

#include "engine/base/log.h"
#include "game/progress/prefs.h"
#include "tests/game/progress/progress_fixture.h"

using namespace game;
using progresstest::ProgressTest;
using progresstest::Utc;
using VS = VariableSystem;

namespace {

TEST_F(ProgressTest, FirstStartOwnsSkinZeroAndStoresTheListExactly) {
  VS::Start();
  EXPECT_EQ(Raw().GetText("SkinsProgress"), R"([{"Type":0}])");
  EXPECT_TRUE(VS::IsSkinBought(0));
  EXPECT_EQ(VS::Gold(), 0);
  EXPECT_EQ(VS::LevelMax(), 0);
  EXPECT_EQ(VS::SkinSelected(), 0);
  EXPECT_TRUE(VS::IsSound());
  EXPECT_TRUE(VS::IsMusic());
  EXPECT_TRUE(VS::IsVibrate());
  EXPECT_TRUE(VS::UseCheatTime());
}

// Skin 0 is appended, not put first, so the stored order survives. ActiveSkin() also appends and
// saves at once.
TEST_F(ProgressTest, StoredListWithoutSkinZeroGainsIt) {
  Raw().SetText("SkinsProgress", R"([{"Type":4}])");
  VS::Start();
  EXPECT_EQ(Raw().GetText("SkinsProgress"), R"([{"Type":4},{"Type":0}])");
  VS::ActiveSkin(2);
  EXPECT_EQ(Raw().GetText("SkinsProgress"), R"([{"Type":4},{"Type":0},{"Type":2}])");
  EXPECT_TRUE(VS::IsSkinBought(2));
  EXPECT_FALSE(VS::IsSkinBought(3));
}

TEST_F(ProgressTest, MalformedSkinListIsReportedOnceAndLeftAsItIs) {
  Raw().SetText("SkinsProgress", "{broken");
  Raw().SetInt("Gold", 77);
  // Only the first Start() throws. A caller can log the error and carry on, and the unreadable
  // text stays in the store.
  EXPECT_THROW(VS::Start(), StoredJsonError);
  // The run goes on: skin 0 is owned in memory, nothing was rewritten.
  EXPECT_NO_THROW(VS::Start());
  EXPECT_TRUE(VS::IsSkinBought(0));
  EXPECT_EQ(VS::Gold(), 77);
  EXPECT_EQ(Raw().GetText("SkinsProgress"), "{broken");
}

TEST_F(ProgressTest, GoldLevelAndSkinBarArithmetic) {
  // The sign of the amount is ignored: spending -20 from 30 leaves 10, and adding -20 gives 50.
  // Results stop at 0 and at the int maximum. The int minimum is the hard case, because its
  // absolute value does not fit in an int.
  struct Case {
    int gold;
    void (*op)(int);
    int arg;
    int expected;
  } cases[] = {
      {30, VS::SpendGold, 50, 0},
      {30, VS::SpendGold, -20, 10},
      {30, VS::AddGold, -20, 50},
      {std::numeric_limits<int>::max() - 5, VS::AddGold, 100, std::numeric_limits<int>::max()},
      {10, VS::AddGold, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()},
      {0, VS::SpendGold, std::numeric_limits<int>::min(), 0},
  };
  int raised = 0;
  VS::OnCoinChanged.Add(nullptr, [&] { ++raised; });
  for (auto& c : cases) {
    // Planting through the store raises no event, so the counter sees only the calls under test.
    Raw().SetInt("Gold", c.gold);
    c.op(c.arg);
    EXPECT_EQ(VS::Gold(), c.expected) << c.gold << " " << c.arg;
  }
  // One event per call, even for the last case, where the gold stays at 0.
  EXPECT_EQ(raised, static_cast<int>(std::size(cases)));

  // The level is clamped to 0..222.
  for (auto [in, out] : {std::pair{500, 222}, {-3, 0}, {57, 57}}) {
    VS::SetLevelMax(in);
    EXPECT_EQ(VS::LevelMax(), out);
  }
  // The bar is clamped to 0..100: 90 + 30 stops at 100, and 0 - 5 stays at 0.
  for (auto [start, add, out] : {std::tuple{90, 30, 100}, {0, -5, 0}, {40, 25, 65}}) {
    Raw().SetInt("SkinProgress", start);
    VS::AddSkinProgress(add);
    EXPECT_EQ(VS::SkinProgress(), out);
  }
}

TEST_F(ProgressTest, RatePromptFollowsTheRemoteThresholds) {
  EXPECT_FALSE(VS::CheckRate());  // no remote configuration: never
  PromptThresholds t;
  // The source captures t by reference, so changing t below takes effect at the next check.
  VS::SetThresholdSource([&] { return std::optional<PromptThresholds>(t); });
  VS::AddRateCount(4);
  EXPECT_FALSE(VS::CheckRate());  // ShowRateLevel is false by default
  t.ShowRateLevel = true;
  EXPECT_TRUE(VS::CheckRate());
  // A check that returns true also records the first prompt and clears the count; one that returns
  // false leaves the count alone.
  EXPECT_TRUE(VS::FirstRate());
  EXPECT_EQ(VS::RateCount(), 0);
  VS::AddRateCount(5);
  EXPECT_FALSE(VS::CheckRate());  // the next prompt needs 6
  // 5 + 1 reaches the 6 needed, which works only because the failed check kept the 5.
  VS::AddRateCount(1);
  EXPECT_TRUE(VS::CheckRate());
  // Once rated, no count brings the prompt back.
  VS::SetIsShowRated(true);
  VS::AddRateCount(10);
  EXPECT_FALSE(VS::CheckRate());
  // The source refers to the local t, so it must not outlive this test.
  VS::SetThresholdSource(nullptr);
}

TEST_F(ProgressTest, PushPromptAfterFiveCounts) {
  VS::AddPushCount(4);
  // The failed check keeps the 4, so a single further count reaches five.
  EXPECT_FALSE(VS::CheckPush());
  VS::AddPushCount(1);
  EXPECT_TRUE(VS::CheckPush());
  EXPECT_TRUE(VS::FirstPush());
  EXPECT_EQ(VS::PushCount(), 0);
}

TEST_F(ProgressTest, StoryFlagsAndActivatedSkinsUseTheirKeys) {
  VS::SetShowStory(Story::Story05, true);
  EXPECT_EQ(Raw().GetInt("Story05"), 1);
  EXPECT_TRUE(VS::GetShowStory(Story::Story05));
  EXPECT_FALSE(VS::GetShowStory(Story::Story39));
  // Skin 0 counts as activated with no stored key; the others need a 1 under "PlayerSkin" plus
  // their index.
  EXPECT_TRUE(VS::CheckSkinActivated(0));
  EXPECT_FALSE(VS::CheckSkinActivated(3));
  Raw().SetInt("PlayerSkin3", 1);
  EXPECT_TRUE(VS::CheckSkinActivated(3));
}

TEST_F(ProgressTest, GetNowUndoesTheMovedDeviceClock) {
  int64_t offset = 0;
  GameClock::SetCheatOffsetSource([&] { return offset; });
  EXPECT_EQ(VS::GetNow().ToString(), "2026-12-23 10:00:00");  // local time, UTC+7
  EXPECT_EQ(VS::GetNow().kind, DateTimeKind::Local);
  // The offset is in seconds. Clock and offset both move by three days and cancel out, so GetNow()
  // still gives the 23rd.
  offset = 3 * 86400;  // the player moved the clock three days ahead
  clock.Advance(TimeSpan::FromDays(3));
  EXPECT_EQ(VS::GetNow().ToString(), "2026-12-23 10:00:00");
  // With the correction off, the device clock is taken as it is, three days ahead.
  VS::SetUseCheatTime(false);
  EXPECT_EQ(VS::GetNow().ToString(), "2026-12-26 10:00:00");
  EXPECT_EQ(VS::GetDay(), 26);
  EXPECT_EQ(VS::GetDayOfWeek(), DayOfWeek::Saturday);
  EXPECT_EQ(VS::DayOfYear(), 360);
  // The source captures the local offset, so it is removed before that variable goes away.
  GameClock::SetCheatOffsetSource(nullptr);
}

TEST(DateTimeTest, CalendarAndSpanText) {
  auto d = *DateTime::FromParts(2024, 2, 29, 23, 59, 59);
  // 31 days of January plus 29 in a leap year.
  EXPECT_EQ(d.DayOfYear(), 60);
  EXPECT_EQ(d.ToString(), "2024-02-29 23:59:59");
  EXPECT_EQ(DateTime::Parse("2024-02-29 23:59:59")->ticks, d.ticks);
  // Parsing checks the calendar as well as the form: 2023 has no 29 February, the month needs two
  // digits, and neither trailing text nor a "T" separator is accepted.
  for (const char* bad : {"2023-02-29 00:00:00", "2024-2-29 23:59:59", "24-02-29 23:59:59x", "", "2024-02-29T23:59:59"})
    EXPECT_FALSE(DateTime::Parse(bad)) << bad;
  EXPECT_FALSE(DateTime::FromParts(2024, 13, 1));
  // Ticks count from the first day of year 1.
  EXPECT_EQ(DateTime::FromParts(1, 1, 1)->ticks, 0);
  EXPECT_EQ(DateTime::FromParts(1970, 1, 1)->ticks, DateTime::kUnixEpochTicks);

  struct SpanCase {
    TimeSpan span;
    const char* text;
  } spans[] = {
      {TimeSpan::FromSeconds(3725), "01:02:05"},
      {TimeSpan::FromDays(1) + TimeSpan::FromSeconds(7384), "1.02:03:04"},
      {-TimeSpan::FromSeconds(90), "-00:01:30"},
      {TimeSpan::FromSeconds(1.5), "00:00:01.5000000"},
  };
  for (auto& c : spans) {
    EXPECT_EQ(c.span.ToString(), c.text);
    // Each text must parse back to the same span. A fraction has seven digits, one per decimal
    // place down to a tick, which is why eight digits are refused below.
    EXPECT_EQ(TimeSpan::Parse(c.text), c.span) << c.text;
  }
  for (const char* bad : {"", "1:2:3:4", "25:00:00", "00:61:00", "abc", "-", "1.", "00:00:00.12345678"})
    EXPECT_FALSE(TimeSpan::Parse(bad)) << bad;
  // The difference is 60 seconds less 5 ticks. Whole seconds are cut off, not rounded, so it gives
  // 59.
  EXPECT_EQ((DateTime{100 * TimeSpan::kTicksPerSecond} - DateTime{40 * TimeSpan::kTicksPerSecond + 5}).WholeSeconds(), 59);
}

}  // namespace

#include "game/progress/saved_keys.h"

namespace {

TEST_F(ProgressTest, ProgressSurvivesARestart) {
  VS::AddGold(250);
  VS::SetLevelMax(42);
  VS::ActiveSkin(3);
  VS::SetSkinSelected(3);
  VS::SetIsMusic(false);
  VS::AddRateCount(2);
  VS::SetShowStory(Story::Story11, true);
  // A new run: the store file is opened again and the facade starts over.
  engine::Store::ClosePrefs();
  // Without this, the skin list still in memory could answer instead of the reopened file.
  VS::ResetForTests();
  EXPECT_EQ(VS::Gold(), 250);
  EXPECT_EQ(VS::LevelMax(), 42);
  EXPECT_TRUE(VS::IsSkinBought(3));
  EXPECT_EQ(VS::SkinSelected(), 3);
  EXPECT_FALSE(VS::IsMusic());
  EXPECT_EQ(VS::RateCount(), 2);
  EXPECT_TRUE(VS::GetShowStory(Story::Story11));
  // Every key written above is known to the prefs tool with the type it was stored in.
  for (const auto& e : Raw().List()) {
    auto k = FindSavedKey(e.key);
    ASSERT_TRUE(k) << e.key;
    // Index 0 is the store's int alternative. Bools are saved as ints, so both kinds must match
    // it.
    bool storedInt = e.value.index() == 0;
    EXPECT_EQ(storedInt, k->kind == SavedKind::Int || k->kind == SavedKind::Bool) << e.key;
  }
  // Numbered skin keys and timer keys are recognised by their pattern, so a suffix that is not a
  // number finds nothing.
  EXPECT_TRUE(FindSavedKey("PlayerSkin12"));
  EXPECT_EQ(FindSavedKey("timerCoinGiftFree_finish_time")->kind, SavedKind::Date);
  EXPECT_FALSE(FindSavedKey("PlayerSkinX"));
}

}  // namespace
