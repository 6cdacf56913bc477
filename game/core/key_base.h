#pragma once
// A pin. Pulled by a touch (or automatically by the hint run); when its pull
// is over it fires CheckWin, FirstPull and PullOut on the game controller.
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace game {

class KeyBase : public engine::Component {
  PINFOLD_TYPE(KeyBase)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Method("AutoPull", &KeyBase::AutoPull);
  }

  // run-time state
  bool isDone = false;

  bool IsDone() const { return isDone; }
  // Pulls the pin as if touched (hint run, tutorial).
  virtual void AutoPull();

 protected:
  // The end of a pull or move: the three hooks, in this order.
  void OnPullFinished();
};

}  // namespace game
