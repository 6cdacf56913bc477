#pragma once
// The horse of the story and level scenes: idle, run and falling animations,
// and two gold sacks put on its saddle by attachment. Every name is scene data;
// an empty name makes its operation do nothing.
#include <string>

#include "engine/scene/fields.h"
#include "game/foundation/setup_animation.h"

namespace game {

class HorseAnimation : public SetupAnimation {
  PINFOLD_TYPE(HorseAnimation)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    SetupAnimation::Describe(f);
    f.Field("strIdle", &HorseAnimation::strIdle);
    f.Field("strFalling", &HorseAnimation::strFalling);
    f.Field("strRun", &HorseAnimation::strRun);
    f.Field("strSlotGold1", &HorseAnimation::strSlotGold1);
    f.Field("strAttachmentGold1", &HorseAnimation::strAttachmentGold1);
    f.Field("strSlotGold2", &HorseAnimation::strSlotGold2);
    f.Field("strAttachmentGold2", &HorseAnimation::strAttachmentGold2);
    f.Method("PlayIdle", &HorseAnimation::PlayIdle);
    f.Method("PlayFalling", &HorseAnimation::PlayFalling);
    f.Method("PlayRun", &HorseAnimation::PlayRun);
    f.Method("SetAttachmentGold1", &HorseAnimation::SetAttachmentGold1);
    f.Method("SetAttachmentGold2", &HorseAnimation::SetAttachmentGold2);
  }

  // --- scene data: animation, slot and attachment names
  std::string strIdle, strFalling, strRun;
  std::string strSlotGold1, strAttachmentGold1;
  std::string strSlotGold2, strAttachmentGold2;

  // --- operations
  virtual void PlayIdle();
  virtual void PlayFalling();
  void PlayRun();
  // Each needs both its slot and its attachment name.
  void SetAttachmentGold1();
  void SetAttachmentGold2();
};

}  // namespace game
