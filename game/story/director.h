#pragma once
// The director: a small walking figure of the later stories that walks or
// runs left and right and talks. Its art faces left, so walking right turns
// its x scale negative.
#include <string>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/handle.h"
#include "game/foundation/setup_animation.h"

namespace game {

class DirectorAnimation : public SetupAnimation {
  PINFOLD_TYPE(DirectorAnimation)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    SetupAnimation::Describe(f);
    f.Field("idleAnim", &DirectorAnimation::idleAnim);
    f.Field("walkAnim", &DirectorAnimation::walkAnim);
    f.Field("talkAnim", &DirectorAnimation::talkAnim);
    f.Field("runAnim", &DirectorAnimation::runAnim);
    f.Method("PlayIdle", &DirectorAnimation::PlayIdle);
    f.Method("PlayWalk", &DirectorAnimation::PlayWalk);
    f.Method("PlayRun", &DirectorAnimation::PlayRun);
    f.Method("PlayTalk", &DirectorAnimation::PlayTalk);
  }

  // --- scene data: animation names, each played looping
  std::string idleAnim, walkAnim, talkAnim, runAnim;

  void PlayIdle() { Play(idleAnim); }
  void PlayWalk() { Play(walkAnim); }
  void PlayRun() { Play(runAnim); }
  void PlayTalk() { Play(talkAnim); }

 private:
  void Play(const std::string& name) {
    if (!name.empty()) SetAnimation(name, true);
  }
};

class Director : public engine::Component {
  PINFOLD_TYPE(Director)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("directorAnimation", &Director::directorAnimation);
    f.Field("speed", &Director::speed);
    f.Method("StopMove", &Director::StopMove);
  }

  // --- scene data
  engine::Ref<DirectorAnimation> directorAnimation;
  float speed = 0;

  // --- run-time state
  bool isMove = false;
  engine::Vec2 direction;

  void Update() override;

  void StartMove(float _speed, bool isRight);
  void StopMove() { isMove = false; }
};

}  // namespace game
