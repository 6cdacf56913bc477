// The window loop's pacing: nothing added where presents wait for vsync,
// the display's rate kept where they return at once.
#include <gtest/gtest.h>

#include "engine/render/frame_pacer.h"

namespace {

// A window loop on a simulated clock.
struct Loop {
  engine::FramePacer pacer;
  double t = 0;
  explicit Loop(int hz) : pacer(hz) {}
  // `frames` frames of `work` seconds each, the present returning after
  // `present` more, sleeping what the pacer asks and waking `late` after it.
  // Returns the average frame length.
  double Run(int frames, double work, double present, double late = 0) {
    const double from = t;
    for (int i = 0; i < frames; ++i) {
      double start = t;
      t += work + present;
      double sleep = pacer.SleepAfterFrame(start, t);
      if (sleep > 0) t += sleep + late;
    }
    return (t - from) / frames;
  }
};

TEST(FramePacer, APresentThatWaitsForTheDisplayIsNeverSleptAfter) {
  Loop loop(60);
  // 2 ms of work, then the present blocks until the next vblank
  EXPECT_NEAR(loop.Run(120, 0.002, 1.0 / 60 - 0.002), 1.0 / 60, 1e-9);
  EXPECT_TRUE(loop.pacer.PresentWaits());
  // a slow frame now and then is no reason to pace
  EXPECT_NEAR(loop.Run(1, 0.05, 0), 0.05, 1e-9);
  EXPECT_TRUE(loop.pacer.PresentWaits());
}

TEST(FramePacer, PresentsThatReturnAtOnceArePacedToTheDisplayRateOrSixty) {
  struct Case {
    int hz;
    double interval;
    double late;  // how late each sleep wakes
  };
  for (Case c : {Case{60, 1.0 / 60, 0}, Case{144, 1.0 / 144, 0}, Case{0, 1.0 / 60, 0}, Case{60, 1.0 / 60, 0.001}}) {
    SCOPED_TRACE(c.hz);
    Loop loop(c.hz);
    EXPECT_NEAR(loop.pacer.Interval(), c.interval, 1e-12);
    loop.Run(20, 0.001, 0, c.late);
    EXPECT_FALSE(loop.pacer.PresentWaits());
    // late wake-ups are taken off the next sleep, so the average holds
    EXPECT_NEAR(loop.Run(600, 0.001, 0, c.late), c.interval, c.interval * 0.01);
  }
}

TEST(FramePacer, ALoopThatFallsBehindStartsAgainFromNowInsteadOfRacing) {
  Loop loop(60);
  loop.Run(20, 0.001, 0);
  // a stall of half a second, then quick frames again: each is paced
  EXPECT_NEAR(loop.Run(1, 0.5, 0), 0.5, 1e-9);
  EXPECT_NEAR(loop.Run(10, 0.001, 0), 1.0 / 60, 1e-9);
}

}  // namespace
