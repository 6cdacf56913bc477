#pragma once
// The pin of the benchmark scenes: its bar is moved out of the way at a set time,
// as a pulled pin leaves. The bare-world copies pull theirs at the same time.
#include "engine/scene/component.h"
#include "engine/scene/runtime.h"

namespace benchsupport {

constexpr double kPinPullTime = 0.5;  // seconds of game time
constexpr float kPinPullShift = 20;   // units to the right: out of every scene

class BenchPin : public engine::Component {
  PINFOLD_TYPE(BenchPin)
 public:
  bool pulled = false;
  void Update() override {
    if (!pulled && engine::Runtime::Current()->clock.time >= kPinPullTime) {
      pulled = true;
      transform().localPosition.x += kPinPullShift;
    }
  }
};

}  // namespace benchsupport
