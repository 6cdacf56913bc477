#pragma once
// One flying coin of the win screen's claim: pops in, flies to the gold
// counter, pays its share on arrival and removes itself.
#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/handle.h"

namespace engine {
class TweenAnimation;
}

namespace game {

class GoldAdd : public engine::Component {
  PINFOLD_TYPE(GoldAdd)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Method("_DoneStep1", &GoldAdd::_DoneStep1);
  }

  // run-time state
  engine::Ref<engine::TweenAnimation> myAnim;
  float durationMoveTarget = 0.5f;
  engine::Vec3 targetPosition;
  int goldAddNumber = 0;
  bool paid = false;

  void Awake() override;
  virtual void Init(engine::Vec3 _targetPosition, float _durationMoveTarget, int _goldAddNumber);
  // Called by the coin's appear animation when its first step ends.
  virtual void _DoneStep1();
  void Arrive();
};

// A gold total that follows the saved gold, counting up as coins land.
class GoldAddCounter : public engine::Component {
  PINFOLD_TYPE(GoldAddCounter)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("countSeconds", &GoldAddCounter::countSeconds);
  }

  // scene data: how long a rise takes to count up
  float countSeconds = 0.4f;

  // run-time state
  double shown = -1;
  int target = 0;
  double rate = 0;

  void OnEnable() override;
  void Update() override;

 private:
  void Write();
};

}  // namespace game
