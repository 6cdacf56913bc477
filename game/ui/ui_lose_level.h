#pragma once
// The lose screen: replay, with or without a hint.
#include "game/ui/ui_base.h"

namespace game {

class UILoseLevel : public UIBase {
  PINFOLD_TYPE(UILoseLevel)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    UIBase::Describe(f);
  }

  int initCount = 0;

  virtual void Init();
};

}  // namespace game
