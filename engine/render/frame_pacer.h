#pragma once
// Keeps a window loop to the display's rate. Where the display gives vsync,
// presenting a frame already waits for it and the pacer never sleeps; where
// it gives none (an offscreen or virtual display, a driver that ignores the
// request) presents return at once, and the pacer sleeps out the rest of
// each frame's interval instead of spinning a core.
namespace engine {

class FramePacer {
 public:
  // `refreshHz` <= 0 (unknown) paces to 60 frames a second.
  explicit FramePacer(int refreshHz);
  double Interval() const { return interval_; }
  // Called once a frame is presented: `frameStart` is when its work began,
  // `now` the present's return (seconds on one clock). Returns how long to
  // sleep before the next frame. Deadlines follow each other by the
  // interval, so a sleep that wakes late shortens the next one; a loop that
  // falls a whole frame behind starts again from now rather than racing.
  double SleepAfterFrame(double frameStart, double now);
  // Whether presents have been seen to wait for the display.
  bool PresentWaits() const { return presentWaits_; }

 private:
  double interval_;
  bool presentWaits_ = true;
  int fastFrames_ = 0;
  bool hasDeadline_ = false;
  double deadline_ = 0;
};

}  // namespace engine
