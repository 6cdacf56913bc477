#pragma once
// The win screen: pays the level's gold and offers the multiplied claim.
#include "game/ui/ui_base.h"

namespace game {

class UIWinLevel : public UIBase {
  PINFOLD_TYPE(UIWinLevel)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    UIBase::Describe(f);
  }

  // run-time state
  int gold = 0;
  int claim = 0;
  int progressSkin = 0;
  int initCount = 0;

  virtual void Init(int _gold, int _claim, int _progressSkin);
};

}  // namespace game
