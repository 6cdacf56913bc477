#pragma once
// Game time, advanced once per frame. Scaled time drives waits and tweens;
// real time drives waits that ignore the time scale.
#include <cstdint>

namespace engine {

struct FrameClock {
  static constexpr double kFixedDeltaTime = 0.02;

  double time = 0;           // scaled seconds since start
  double unscaledTime = 0;   // real seconds since start (simulated when headless)
  double deltaTime = 0;      // scaled seconds of this frame
  double unscaledDeltaTime = 0;
  double fixedTime = 0;      // scaled seconds of fixed steps taken
  float timeScale = 1;
  uint64_t frameCount = 0;
  bool inFixedStep = false;

  // During a fixed update deltaTime reads as the fixed step, as game code expects.
  double DeltaTime() const { return inFixedStep ? kFixedDeltaTime : deltaTime; }
};

}  // namespace engine
