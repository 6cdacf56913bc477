#include "engine/render/frame_pacer.h"

#include <algorithm>

namespace engine {

namespace {
// This many frames in a row done in under half the interval means presents
// do not wait for the display.
constexpr int kFastFramesToPace = 8;
}  // namespace

FramePacer::FramePacer(int refreshHz) : interval_(1.0 / (refreshHz > 0 ? refreshHz : 60)) {}

double FramePacer::SleepAfterFrame(double frameStart, double now) {
  if (presentWaits_) {
    fastFrames_ = now - frameStart < interval_ * 0.5 ? fastFrames_ + 1 : 0;
    if (fastFrames_ < kFastFramesToPace) return 0;
    presentWaits_ = false;
  }
  deadline_ = (hasDeadline_ ? deadline_ : frameStart) + interval_;
  hasDeadline_ = true;
  if (now > deadline_ + interval_) deadline_ = now;
  return std::max(0.0, deadline_ - now);
}

}  // namespace engine
