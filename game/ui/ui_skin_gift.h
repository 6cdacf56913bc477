#pragma once
// The skin gift bar of the win screen: fills by the level's skin progress and,
// when it reaches 100%, opens the new-skin gift dialog and starts again at 0.
#include "engine/routine/routine.h"
#include "engine/scene/handle.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/ui/ui_base.h"

namespace game {

class UISkinGift : public UIBase {
  PINFOLD_TYPE(UISkinGift)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    UIBase::Describe(f);
    f.Field("txtProgress", &UISkinGift::txtProgress);
    f.Field("imgBarLoad", &UISkinGift::imgBarLoad);
    f.Field("durationLoad", &UISkinGift::durationLoad);
  }

  // scene data
  engine::Ref<engine::ui::Label> txtProgress;
  engine::Ref<engine::ui::Image> imgBarLoad;
  float durationLoad = 1;

  // run-time state (percent)
  float progress = 0;
  float newProgress = 0;
  float speed = 0;  // fraction per second
  bool giftOpened = false;

  virtual void Init(int value);
  void LoadDone();

 private:
  engine::Routine IEFill();
  void Write(float percent);
};

}  // namespace game
