#pragma once
// Adds up the time Box2D reports for each step of a runtime's world (its own
// profile, read after every step): the share of our frame that is Box2D's.
#include <box2d/box2d.h>

#include <memory>

#include "engine/physics/physics_system.h"
#include "engine/scene/runtime.h"

namespace benchsupport {

struct StepTimes {
  double seconds = 0;
  long steps = 0;
};

// Runs right after the physics step (systems run in the order they were added).
class StepProbe : public engine::System {
 public:
  StepProbe(b2World& w, StepTimes& t) : world_(w), times_(t) {}
  void FixedStep(double) override {
    times_.seconds += world_.GetProfile().step / 1000.0;
    ++times_.steps;
  }
  // Installs a probe on the runtime's physics (which it installs first when needed).
  static void Install(engine::Runtime& rt, StepTimes& t) {
    rt.AddSystem(std::make_unique<StepProbe>(engine::PhysicsSystem::Of(rt).World(), t));
  }

 private:
  b2World& world_;
  StepTimes& times_;
};

}  // namespace benchsupport
