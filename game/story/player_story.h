#pragma once
// The story hero: a light puppet of the hero that story scripts walk around
// (in a direction, with footsteps, or to a marker with a callback) and
// animate through the named slots of its animation component. It wears the
// selected skin. The numbered story heroes derive from it.
#include <functional>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/handle.h"
#include "engine/scene/hook.h"
#include "game/actors/directions.h"
#include "game/foundation/setup_animation.h"

namespace game {

// The animations a story asks of its hero, one named slot each; an empty name
// makes its operation do nothing. The number in a name is the story that uses it.
class PlayerStoryAnimation : public SetupAnimation {
  PINFOLD_TYPE(PlayerStoryAnimation)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    SetupAnimation::Describe(f);
    f.Field("str9Part1", &PlayerStoryAnimation::str9Part1);
    f.Field("str9Part2", &PlayerStoryAnimation::str9Part2);
    f.Field("str10", &PlayerStoryAnimation::str10);
    f.Field("str12Part1", &PlayerStoryAnimation::str12Part1);
    f.Field("str12Part2", &PlayerStoryAnimation::str12Part2);
    f.Field("str14Part1", &PlayerStoryAnimation::str14Part1);
    f.Field("str14Part2", &PlayerStoryAnimation::str14Part2);
    f.Field("str16Part1", &PlayerStoryAnimation::str16Part1);
    f.Field("str16Part2", &PlayerStoryAnimation::str16Part2);
    f.Field("str19Part1", &PlayerStoryAnimation::str19Part1);
    f.Field("str19Part2", &PlayerStoryAnimation::str19Part2);
    f.Field("str20Part1", &PlayerStoryAnimation::str20Part1);
    f.Field("str20Part2", &PlayerStoryAnimation::str20Part2);
    f.Field("str20Part3", &PlayerStoryAnimation::str20Part3);
    f.Field("str21Part1", &PlayerStoryAnimation::str21Part1);
    f.Field("str21Part2", &PlayerStoryAnimation::str21Part2);
    f.Field("str21Part3", &PlayerStoryAnimation::str21Part3);
    f.Field("str22Part1", &PlayerStoryAnimation::str22Part1);
    f.Field("str22Part2", &PlayerStoryAnimation::str22Part2);
    f.Field("str22Part3", &PlayerStoryAnimation::str22Part3);
    f.Field("eventUsingKey", &PlayerStoryAnimation::eventUsingKey);
    f.Method("Play9Part1", &PlayerStoryAnimation::Play9Part1);
    f.Method("Play9Part2", &PlayerStoryAnimation::Play9Part2);
    f.Method("Play10", &PlayerStoryAnimation::Play10);
    f.Method("Play12part1", &PlayerStoryAnimation::Play12part1);
    f.Method("Play12part2", &PlayerStoryAnimation::Play12part2);
    f.Method("Play14part1", &PlayerStoryAnimation::Play14part1);
    f.Method("Play14part2", &PlayerStoryAnimation::Play14part2);
    f.Method("Play16part1", &PlayerStoryAnimation::Play16part1);
    f.Method("Play16part2", &PlayerStoryAnimation::Play16part2);
    f.Method("Play19part1", &PlayerStoryAnimation::Play19part1);
    f.Method("Play19part2", &PlayerStoryAnimation::Play19part2);
    f.Method("Play20Part1", &PlayerStoryAnimation::Play20Part1);
    f.Method("Play20Part2", &PlayerStoryAnimation::Play20Part2);
    f.Method("Play20Part3", &PlayerStoryAnimation::Play20Part3);
    f.Method("Play21Part1", &PlayerStoryAnimation::Play21Part1);
    f.Method("Play21Part2", &PlayerStoryAnimation::Play21Part2);
    f.Method("Play21Part3", &PlayerStoryAnimation::Play21Part3);
    f.Method("Play22Part1", &PlayerStoryAnimation::Play22Part1);
    f.Method("Play22Part2", &PlayerStoryAnimation::Play22Part2);
    f.Method("Play22Part3", &PlayerStoryAnimation::Play22Part3);
  }

  // Raised when the hero's animation reaches its item-use moment (`eventUsingKey`).
  static inline engine::Hook<> OnUsingItem{"OnUsingItem"};

  // --- scene data: animation names by story, and the item-use event's name
  std::string str9Part1, str9Part2, str10, str12Part1, str12Part2, str14Part1, str14Part2;
  std::string str16Part1, str16Part2, str19Part1, str19Part2;
  std::string str20Part1, str20Part2, str20Part3, str21Part1, str21Part2, str21Part3;
  std::string str22Part1, str22Part2, str22Part3;
  std::string eventUsingKey;

  // --- operations (looping as noted; the rest play once)
  virtual void Play9Part1() { Play(str9Part1, false); }
  virtual void Play9Part2() { Play(str9Part2, false); }
  virtual void Play10() { Play(str10, false); }
  virtual void Play12part1() { Play(str12Part1, false); }
  virtual void Play12part2() { Play(str12Part2, false); }
  virtual void Play14part1() { Play(str14Part1, false); }
  virtual void Play14part2() { Play(str14Part2, false); }
  virtual void Play16part1() { Play(str16Part1, false); }
  virtual void Play16part2() { Play(str16Part2, false); }
  virtual void Play19part1() { Play(str19Part1, false); }
  virtual void Play19part2() { Play(str19Part2, false); }
  void Play20Part1() { Play(str20Part1, true); }
  void Play20Part2() { Play(str20Part2, false); }
  void Play20Part3() { Play(str20Part3, true); }
  void Play21Part1() { Play(str21Part1, false); }
  void Play21Part2() { Play(str21Part2, false); }
  void Play21Part3() { Play(str21Part3, false); }
  void Play22Part1() { Play(str22Part1, true); }
  void Play22Part2() { Play(str22Part2, false); }
  void Play22Part3() { Play(str22Part3, false); }
  // Any animation by name.
  void SetAnimationPlay(const std::string& name, bool isLoop) { Play(name, isLoop); }
  void Event(engine::TrackEntry& entry, const engine::AnimationEvent& e) override;

 private:
  void Play(const std::string& name, bool loop) {
    if (!name.empty()) SetAnimation(name, loop);
  }
};

class PlayerStory : public engine::Component {
  PINFOLD_TYPE(PlayerStory)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("speed", &PlayerStory::speed);
    f.Field("runClip", &PlayerStory::runClip);
    f.Field("target", &PlayerStory::target);
    f.Field("myAnim", &PlayerStory::myAnim);
    f.Field("direction", &PlayerStory::direction);
    f.Field("delaySoundRun", &PlayerStory::delaySoundRun);
    f.Method("StopMove", &PlayerStory::StopMove);
    f.Method("StopMoveTarget", &PlayerStory::StopMoveTarget);
  }

  // --- scene data
  float speed = 0;  // world units per second
  engine::AudioClip runClip;
  engine::ObjRef target;
  engine::Ref<PlayerStoryAnimation> myAnim;
  DIRECTION direction = DIRECTION::Left;
  float delaySoundRun = 0.5f;

  // --- run-time state
  bool isMove = false;
  bool isMoveTarget = false;
  float timeSoundRun = 0;
  std::function<void()> MoveTargetCallback;  // stays stored for later moves

  // --- lifecycle: the start-up handler puts on the selected skin; every frame Move, then MoveTarget
  void Start() override;
  void Update() override;

  // --- operations
  virtual void Move();
  virtual void SetPosition(engine::Transform* marker);
  // A speed of exactly 0 keeps the current one.
  virtual void StartMove(DIRECTION dir, float _speed);
  virtual void StopMove();
  // A speed of 0, a null marker or an empty callback keeps the current one.
  virtual void StartMoveTarget(engine::Transform* _target, float _speed, std::function<void()> callback);
  virtual void StopMoveTarget();
  virtual void MoveTarget();
  virtual void PlaySoundRun();
  virtual void PlaySound(const engine::AudioClip& clip);

  PlayerStoryAnimation* Anim() const { return myAnim.Get(); }
};

}  // namespace game
