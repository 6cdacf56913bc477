#pragma once
// The story hero of the eighth story: a figure that is its own skeletal
// animation component (no separate puppet), with the same walk as the other
// story heroes, a fall and a swim.
#include <functional>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/scene/fields.h"
#include "engine/scene/handle.h"
#include "game/actors/directions.h"
#include "game/foundation/setup_animation.h"

namespace game {

class PlayerStory08 : public SetupAnimation {
  PINFOLD_TYPE(PlayerStory08)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    SetupAnimation::Describe(f);
    f.Field("speed", &PlayerStory08::speed);
    f.Field("runClip", &PlayerStory08::runClip);
    f.Field("target", &PlayerStory08::target);
    f.Field("direction", &PlayerStory08::direction);
    f.Field("delaySoundRun", &PlayerStory08::delaySoundRun);
    f.Field("strStory08", &PlayerStory08::strStory08);
    f.Field("strSwimming", &PlayerStory08::strSwimming);
    f.Method("PlayStory08", &PlayerStory08::PlayStory08);
    f.Method("PlaySwimming", &PlayerStory08::PlaySwimming);
    f.Method("StopMove", &PlayerStory08::StopMove);
  }

  // --- scene data
  float speed = 0;
  engine::AudioClip runClip;
  engine::ObjRef target;
  DIRECTION direction = DIRECTION::Left;
  float delaySoundRun = 0.5f;
  std::string strStory08;   // played once
  std::string strSwimming;  // looping

  // --- run-time state
  bool isMove = false;
  bool isMoveTarget = false;
  float timeSoundRun = 0;
  std::function<void()> MoveTargetCallback;

  void Update() override;

  // --- operations
  void PlayStory08();
  void PlaySwimming();
  // A speed of exactly 0 keeps the current one.
  void StartMove(DIRECTION dir, float _speed);
  void StopMove();
  // To the scene's marker at `_speed` (0 keeps the current one).
  void SetMoveTarget(float _speed);
};

}  // namespace game
