/*
 * Drives the countdown and timer classes over one saved store, with the fixture's fake clock moved
 * by hand to stand for time spent outside the game. The formatting test needs neither and is a
 * plain TEST. The others share a runtime that Restart() throws away and rebuilds while store and
 * clock stay as they are, so a second run knows only what the first one saved. Where Init() itself
 * reports the result, the handler has to be added before it.
 */
#include "engine/scene/runtime.h"
#include "game/progress/count_down_over_time.h"
#include "game/progress/count_down_times.h"
#include "game/progress/new_day_count_down_time.h"
#include "game/progress/prefs.h"
#include "game/progress/sheduler.h"
#include "game/progress/time_convert.h"
#include "game/progress/time_span_extensions.h"
#include "game/progress/timer.h"
#include "tests/game/progress/progress_fixture.h"

using namespace game;
using game::Core::Sheduler;
using game::Core::Timer;
using game::DP::Tools::CountDownOverTime;
using game::DP::Tools::TimeConvert;
using game::DP::Tools::TimeType;
using progresstest::ProgressTest;

namespace {

// The .0 factors keep the sum in double. Span(0, 4, 5, 9) is 14400 + 300 + 9 = 14709 seconds.
TimeSpan Span(int d, int h, int m, int s) {
  return TimeSpan::FromDays(d) + TimeSpan::FromSeconds(h * 3600.0 + m * 60.0 + s);
}

// The formats differ in what they do with larger units. ToHHMMSS drops the day and ToMMSS the
// hours, while ToShortTimeString turns 1 day 2 hours into 26 hours and ToTimerString turns 1 hour
// 5 minutes into 65 minutes. A negative span shows as zero. In the minutes text a zero part
// vanishes but its space stays, hence the double space for 1441.
TEST(TimeSpanTextTest, Formats) {
  using X = TimeSpanExtensions;
  struct Case {
    std::string got, want;
  } cases[] = {
      {X::ToHHMMSS(Span(1, 2, 3, 4)), "02:03:04"},
      {X::ToHHMMSS(-Span(0, 0, 0, 5)), "00:00:00"},
      {X::ToHHMMSS(Span(0, 4, 5, 9)), "04:05:09"},
      {X::ToHHMM(Span(0, 4, 5, 9)), "04:05"},
      {X::ToHHMM(TimeSpan{}), "00:00"},
      {X::ToMMSS(Span(0, 4, 5, 9)), "05:09"},
      {X::ToTimerString(Span(0, 1, 5, 3)), "65:03"},
      {X::ToTimerString(Span(0, 0, 4, 59)), "04:59"},
      {X::ToShortTimeString(Span(1, 2, 0, 5)), "26:00:05"},
      {TimeConvert::MinutesConvertDateTimeString(90), " 1h 30m"},
      {TimeConvert::MinutesConvertDateTimeString(1441), "1d  1m"},
  };
  for (auto& c : cases) EXPECT_EQ(c.got, c.want);
  EXPECT_DOUBLE_EQ(TimeConvert::Convert(2, TimeType::Hours, TimeType::Minutes), 120);
  // The result is in milliseconds: one day after the epoch is 86400 * 1000.
  EXPECT_EQ(TimeConvert::ConvertToUnixTime(*DateTime::FromParts(1970, 1, 2, 0, 0, 0, DateTimeKind::Utc)), 86400000);
}

class CountdownTest : public ProgressTest {
 protected:
  // Creates in the current runtime, so after Restart() the tests build their objects again instead
  // of using earlier pointers.
  engine::SceneObject* Obj(const char* name) { return rt->CreateObject(name); }
  // A new run of the game on the same store.
  void Restart() {
    // Assigning the new runtime directly would construct it while the old one is still alive.
    rt.reset();  // the old run ends before the new one starts
    rt = std::make_unique<engine::Runtime>();
  }
  std::unique_ptr<engine::Runtime> rt = std::make_unique<engine::Runtime>();
};

TEST_F(CountdownTest, NewDayFiresOncePerDay) {
  auto* o = Obj("Daily");
  // Activation is what makes the component check the day, so the object stays inactive until key
  // and handler are set.
  o->SetActive(false);
  auto* nd = o->AddComponent<NewDayCountDownTime>();
  nd->Key = "dailyReward";
  int days = 0;
  nd->OnNewDay.Add(nullptr, [&] { ++days; });
  o->SetActive(true);
  o->SetActive(false);
  o->SetActive(true);
  EXPECT_EQ(days, 1);
  EXPECT_EQ(Raw().GetInt("dailyReward"), 357);  // 2026-12-23, local
  EXPECT_NEAR(nd->timeTotal, 14 * 3600, 1);   // 10:00 local, 14 hours to midnight
  // The stored day of the year is 357 and today becomes 358, so the next activation counts as a
  // new day.
  clock.Advance(TimeSpan::FromDays(1));
  o->SetActive(false);
  o->SetActive(true);
  EXPECT_EQ(days, 2);
}

TEST_F(CountdownTest, OverTimeCountsPeriodsPassedWhileClosed) {
  auto* c = Obj("Gift")->AddComponent<CountDownOverTime>();
  c->Init("giftEvery", 1, TimeType::Hours);
  EXPECT_DOUBLE_EQ(c->countDownTime, 3600);
  // -1 shows that the handler has not run, since 0 could be a real count.
  int periods = -1;
  Restart();
  clock.Advance(TimeSpan::FromSeconds(3.5 * 3600));  // the end (after 1 h) passed 2.5 h ago
  c = Obj("Gift")->AddComponent<CountDownOverTime>();
  c->OnTimeOut.Add(nullptr, [&](int n) { periods = n; });
  c->Init("giftEvery", 1, TimeType::Hours);
  // 2.5 hours past the end hold two whole periods of one hour, with half a period, 1800 seconds,
  // left over.
  EXPECT_EQ(periods, 2);
  EXPECT_NEAR(c->remainingTime, 1800, 1e-6);
  c->RunRemainingTime();
  EXPECT_NEAR(c->countDownTime, 1800, 1e-6);
}

TEST_F(CountdownTest, ListCountdownsResumeAcrossRestarts) {
  // Each mode has its own key, so the second half of the test does not inherit what the first half
  // saved.
  auto setup = [&](bool runOff) {
    auto* label = Obj("Label");
    auto* cd = Obj("Timers")->AddComponent<CountDownTimes>();
    cd->countDowns.resize(1);
    cd->countDowns[0].keyName = runOff ? "chest" : "boost";
    cd->countDowns[0].type = Times::Minutes;
    cd->countDowns[0].initTime = 2;
    cd->countDowns[0].txtCountDownTime.object = label;
    cd->Init(runOff);
    return cd;
  };
  // Runs while closed: two minutes pass outside the game.
  auto* cd = setup(true);
  rt->RunFor(0.5);
  EXPECT_EQ(cd->countDowns[0].txtCountDownTime.text.substr(0, 6), "00:01:");
  Restart();
  clock.Advance(TimeSpan::FromSeconds(121));
  cd = setup(true);
  int done = 0;
  // Added after Init() and still called, because the end is raised from a frame.
  cd->OnDoneCountDown.Add(nullptr, [&](int) { ++done; });
  rt->RunFor(0.5);
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(cd->countDowns[0].isDone);

  // Does not run while closed: the time left is kept and resumed.
  Restart();
  cd = setup(false);
  rt->RunFor(30.2);
  Restart();
  clock.Advance(TimeSpan::FromDays(2));
  cd = setup(false);
  rt->RunFor(0.25);
  // 120 - 30.2 - 0.25 is about 89.6 seconds; the two days outside the game are not subtracted.
  EXPECT_NEAR(cd->countDowns[0].countDownTime, 90, 1.5);
  EXPECT_FALSE(cd->countDowns[0].isDone);
}

TEST_F(CountdownTest, UnparsableCountdownTextRaisesItsTypedError) {
  auto* cd = Obj("Timers")->AddComponent<CountDownTimes>();
  cd->countDowns.resize(1);
  cd->countDowns[0].keyName = "chest";
  // Init() is not called here, so GetDoneWithIndex() has to read and parse the stored text by
  // itself.
  cd->countDowns[0].runOffGame = true;
  Raw().SetText("chest", "12/23/2026 10:00");
  try {
    cd->GetDoneWithIndex(0);
    FAIL();
  } catch (const StoredCountdownFormatError& e) {
    EXPECT_EQ(e.Key(), "chest");
  }
  // With runOffGame false the text is read from the key name with "On" appended, not from the key
  // name alone.
  Raw().SetText("boostOn", "later");
  cd->countDowns[0].keyName = "boost";
  cd->countDowns[0].runOffGame = false;
  EXPECT_THROW(cd->GetDoneWithIndex(0), StoredCountdownFormatError);
  EXPECT_FALSE(cd->GetDoneWithIndex(5));  // an index outside the list does nothing
}

TEST_F(CountdownTest, TimerStartedBeforeARestartFiresAfterIt) {
  Obj("Sheduler")->AddComponent<Sheduler>();
  {
    Timer t("timerCoinGiftFree");
    t.Start(300, [] { FAIL() << "fired too early"; });
    EXPECT_NEAR(t.GetTimeLeft().TotalSeconds(), 300, 1e-6);
    EXPECT_FALSE(t.IsTimeOver());
    rt->RunFor(1);
  }
  EXPECT_TRUE(Raw().GetText("timerCoinGiftFree_finish_time"));

  Restart();
  clock.Advance(TimeSpan::FromSeconds(301));
  Obj("Sheduler")->AddComponent<Sheduler>();
  Timer t("timerCoinGiftFree");
  bool keysAtCallback = false;
  int fired = 0;
  // The callback given to Start() went with the first run, so Init() takes a new one and returns
  // true because saved times were found.
  ASSERT_TRUE(t.Init([&] {
    ++fired;
    // The start key must still exist while the callback runs; the keys are cleared only
    // afterwards.
    keysAtCallback = CustomPrefs::HasKey("timerCoinGiftFree_start_time");
  }));
  EXPECT_TRUE(t.IsTimeOver());
  rt->RunFrames(1);
  EXPECT_EQ(fired, 1);
  EXPECT_TRUE(keysAtCallback);
  EXPECT_FALSE(CustomPrefs::HasKey("timerCoinGiftFree_finish_time"));
  rt->RunFrames(3);
  EXPECT_EQ(fired, 1);

  Timer idle("never");
  // With nothing saved, Init() returns false, and Stop() on such a timer writes no keys.
  EXPECT_FALSE(idle.Init(nullptr));
  idle.Stop();
  EXPECT_FALSE(CustomPrefs::HasKey("never_start_time"));
}

}  // namespace
