#pragma once
// A fire extinguisher: an animated prop a level script starts. It sprays for
// its attack time, rests a second, then hides itself; putting the fire out is
// the level's own doing.
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/handle.h"
#include "game/foundation/setup_animation.h"

namespace game {

class FireExtinguisherAnimation : public SetupAnimation {
  PINFOLD_TYPE(FireExtinguisherAnimation)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    SetupAnimation::Describe(f);
    f.Field("strIdle", &FireExtinguisherAnimation::strIdle);
    f.Field("strAttack", &FireExtinguisherAnimation::strAttack);
    f.Method("PlayIdle", &FireExtinguisherAnimation::PlayIdle);
    f.Method("PlayAttack", &FireExtinguisherAnimation::PlayAttack);
  }

  // --- scene data
  std::string strIdle;
  std::string strAttack;

  void PlayIdle();
  void PlayAttack();
};

class FireExtinguisher : public engine::Component {
  PINFOLD_TYPE(FireExtinguisher)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("myAnimation", &FireExtinguisher::myAnimation);
    f.Field("timeAttack", &FireExtinguisher::timeAttack);
    f.Field("attackClip", &FireExtinguisher::attackClip);
    f.Method("Attack", &FireExtinguisher::Attack);
  }

  // --- scene data
  engine::Ref<FireExtinguisherAnimation> myAnimation;
  float timeAttack = 2;
  engine::AudioClip attackClip;

  // --- run-time state
  bool isAttack = false;

  void Awake() override;

  // --- operations
  // Sprays once; 0 (or less) keeps the configured time. Ignored while spraying.
  void Attack(float _timeAttack);

 private:
  engine::Routine IEAttack();
};

}  // namespace game
