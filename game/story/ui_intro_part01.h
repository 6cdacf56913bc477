#pragma once
// The treasure panels of the intro: a pop-up with the gold box, a pointing
// arrow and an open button. UIIntroPart01 is the one the intro opens (it
// quiets the music, and opening the box brings in the second tune);
// UIShowMap is a second panel of the same layout that changes no music.
#include "engine/audio/audio_clip.h"
#include "engine/scene/fields.h"
#include "engine/scene/handle.h"
#include "engine/tween/tween_animation.h"
#include "game/actors/companions/gold_box_animation.h"
#include "game/ui/ui_base.h"

namespace game {

class UIIntroPart01 : public UIBase {
  PINFOLD_TYPE(UIIntroPart01)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    UIBase::Describe(f);
    f.Field("goldBox", &UIIntroPart01::goldBox);
    f.Field("objMuiTen", &UIIntroPart01::objMuiTen);
    f.Field("objPopupShow", &UIIntroPart01::objPopupShow);
    f.Field("objButtonUnlock", &UIIntroPart01::objButtonUnlock);
    f.Field("openBoxClip", &UIIntroPart01::openBoxClip);
    f.Method("Init", &UIIntroPart01::Init);
    f.Method("_UnlockClick", &UIIntroPart01::_UnlockClick);
  }

  // --- scene data (the pop-up tweens are the panel's "Open" and "Close" tweens)
  engine::Ref<GoldBoxAnimation> goldBox;
  engine::ObjRef objMuiTen;        // the pointing arrow
  engine::ObjRef objPopupShow;     // the pop-up body
  engine::ObjRef objButtonUnlock;  // the open button
  engine::AudioClip openBoxClip;

  // --- run-time state
  bool isUnlocked = false;  // one opening per panel

  // Called when the hero's first part of the intro ends.
  virtual void Init();
  virtual void _UnlockClick();

 protected:
  // Opens the panel with its pop-up tween, the box idling and the button showing.
  void ShowPanel();
  // The arrow and the body go, the box opens.
  void OpenBox();

 private:
  engine::Routine IEUnlock();
};

class UIShowMap : public UIIntroPart01 {
  PINFOLD_TYPE(UIShowMap)
 public:
  void Init() override;
  void _UnlockClick() override;

 private:
  engine::Routine IEUnlock();
};

}  // namespace game
