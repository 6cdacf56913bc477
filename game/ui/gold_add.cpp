/*
 * Flies a coin to a target and pays its gold on arrival, while a separate counter rolls its label
 * towards the balance. Awake must find the animation before Init decides between playing it and
 * flying at once; the counter learns of the payment by polling VariableSystem.
 */
#include "game/ui/gold_add.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_animation.h"
#include "engine/ui/label.h"
#include "game/progress/variable_system.h"

namespace game {

void GoldAdd::Awake() { myAnim = GetComponent<engine::TweenAnimation>(); }

void GoldAdd::Init(engine::Vec3 _targetPosition, float _durationMoveTarget, int _goldAddNumber) {
  targetPosition = _targetPosition;
  durationMoveTarget = _durationMoveTarget;
  goldAddNumber = _goldAddNumber;
  if (engine::TweenAnimation* anim = myAnim.Get()) {
    anim->Restart();
  } else {
    _DoneStep1();  // a coin without an appear animation flies at once
  }
}

void GoldAdd::_DoneStep1() {
  // The coin keeps its own z, so only x and y move.
  engine::Vec3 end{targetPosition.x, targetPosition.y, transform().Position().z};
  auto tween = engine::Tweens::Move(transform(), end, durationMoveTarget);
  tween->SetEase(engine::Ease::Linear)->OnComplete([this] { Arrive(); });
}

void GoldAdd::Arrive() {
  // A second arrival must not pay again.
  if (paid) return;
  paid = true;
  VariableSystem::AddGold(goldAddNumber);
  if (engine::Runtime* rt = engine::Runtime::Current()) rt->Destroy(&gameObject());
}

void GoldAddCounter::OnEnable() {
  target = VariableSystem::Gold();
  shown = target;
  Write();
}

void GoldAddCounter::Update() {
  int gold = VariableSystem::Gold();
  if (gold != target) {
    target = gold;
    // A change from 100 to 150 over 0.5 seconds gives 100 per second. The floor of 0.05 prevents
    // division by zero.
    rate = std::abs(target - shown) / std::max(0.05f, countSeconds);
  }
  if (shown == target) return;
  double dt = engine::Runtime::Current() ? engine::Runtime::Current()->clock.deltaTime : 0;
  double step = rate * dt;
  // Clamping at the target prevents overshoot, so the equality test above can end the count.
  shown = shown < target ? std::min<double>(target, shown + step) : std::max<double>(target, shown - step);
  Write();
}

void GoldAddCounter::Write() {
  if (auto* label = GetComponent<engine::ui::Label>()) label->SetText(std::to_string(static_cast<int>(shown)));
}

PINFOLD_COMPONENT(GoldAdd);
PINFOLD_COMPONENT(GoldAddCounter);

}  // namespace game
