#pragma once
// The first level's tutorial overlay: a pointing hand and a full-screen
// click target that pulls the level's pins.
#include "engine/scene/handle.h"
#include "game/ui/ui_base.h"

namespace game {

class UITutorialLevel1 : public UIBase {
  PINFOLD_TYPE(UITutorialLevel1)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    UIBase::Describe(f);
    f.Field("objHand", &UITutorialLevel1::objHand);
    f.Field("objButtonClick", &UITutorialLevel1::objButtonClick);
    f.Method("Init", &UITutorialLevel1::Init);
    f.Method("_Click", &UITutorialLevel1::_Click);
  }

  // scene data
  engine::ObjRef objHand;
  engine::ObjRef objButtonClick;

  void Init();
  void _Click();
};

}  // namespace game
