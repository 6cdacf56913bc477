#pragma once
// The small dialogs of the gameplay scene.
#include "game/ui/ui_base.h"

namespace game {

// Cross-promotion dialog; in lose mode it opens the lose screen when closed.
class UIPush : public UIBase {
  PINFOLD_TYPE(UIPush)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    UIBase::Describe(f);
  }
  bool isWin = false;
  int initCount = 0;
  virtual void Init(bool _isWin);
};

class UIInternetDisconnect : public UIBase {
  PINFOLD_TYPE(UIInternetDisconnect)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    UIBase::Describe(f);
  }
};

class UIRate : public UIBase {
  PINFOLD_TYPE(UIRate)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    UIBase::Describe(f);
  }
};

class UIGiftNewSkin : public UIBase {
  PINFOLD_TYPE(UIGiftNewSkin)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    UIBase::Describe(f);
  }
};

}  // namespace game
