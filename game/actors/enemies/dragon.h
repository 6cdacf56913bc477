#pragma once
// The dragon of the story scenes: appears with a roar, plays its rising and
// settles into its idle.
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/handle.h"
#include "game/foundation/setup_animation.h"

namespace game {

class DragonAnimation : public SetupAnimation {
  PINFOLD_TYPE(DragonAnimation)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    SetupAnimation::Describe(f);
    f.Field("strIdle", &DragonAnimation::strIdle);
    f.Field("strStart", &DragonAnimation::strStart);
    f.Method("PlayIdle", &DragonAnimation::PlayIdle);
    f.Method("PlayStart", &DragonAnimation::PlayStart);
  }

  // --- scene data: animation names
  std::string strIdle, strStart;

  // --- operations; each does nothing when its name is empty
  void PlayIdle();
  void PlayStart();
};

class Dragon : public engine::Component {
  PINFOLD_TYPE(Dragon)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("myAnim", &Dragon::myAnim);
    f.Field("dragonClip", &Dragon::dragonClip);
    f.Method("PlayStory", &Dragon::PlayStory);
  }

  // --- scene data
  engine::Ref<DragonAnimation> myAnim;
  engine::AudioClip dragonClip;

  // --- operations
  void Awake() override;
  void PlayStory();

 private:
  engine::Routine IEPlayStory();
};

}  // namespace game
