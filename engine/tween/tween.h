#pragma once
// Tweens: a value of a target moved from where it is when the tween starts
// (after its delay) to an end value over a duration, with an easing curve,
// loops and callbacks. They advance with game time in frame step 4 (or real
// time when told), in the order they were made; a tween made inside a
// callback first advances in the next frame. A tween whose target died is
// dropped without callbacks.
//
//   Tweens::Move(transform(), {0, 3, 0}, 0.5f)->SetEase(Ease::OutBack)->OnComplete([this] { ... });
//   Tweens::Kill(gameObject());   Tweens::KillById("Open");
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/handle.h"
#include "engine/scene/runtime.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_targets.h"

namespace engine {

class Camera;
class SpriteRenderer;
class Transform;

enum class LoopType { Restart, Yoyo };
PINFOLD_ENUM_NAMES(LoopType, "Restart", "Yoyo")

class Tween;
using TweenPtr = std::shared_ptr<Tween>;

class Tween {
 public:
  // --- settings (before or while it runs)
  Tween* SetDelay(float seconds);
  Tween* SetEase(Ease e);
  // Passes in all; -1 loops for ever. Yoyo passes run back and forth.
  Tween* SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween* SetId(std::string id);
  // End value = start value + the given end value.
  Tween* SetRelative(bool on = true);
  // Runs from the given end value back to the current value (set at once).
  Tween* From();
  // Real time instead of game time (menus while the game is paused).
  Tween* SetUpdate(bool ignoreTimeScale);
  Tween* OnStart(std::function<void()> fn);
  Tween* OnUpdate(std::function<void()> fn);
  Tween* OnStepComplete(std::function<void()> fn);
  Tween* OnComplete(std::function<void()> fn);
  Tween* OnKill(std::function<void()> fn);

  // --- control
  // Stops it; with complete, jumps to the end value and completes first.
  void Kill(bool complete = false);
  void Complete();
  void Pause() { paused_ = true; }
  void Play() { paused_ = false; }
  // Back to the start value and the beginning of its delay, playing.
  void Restart(bool includeDelay = true);

  // --- state
  bool IsActive() const { return !killed_; }
  bool IsPlaying() const { return !killed_ && !paused_; }
  bool IsComplete() const { return complete_; }
  bool HasStarted() const { return started_; }
  const std::string& id() const { return id_; }
  float duration() const { return duration_; }
  float delay() const { return delay_; }
  Ease ease() const { return ease_; }
  int CompletedLoops() const { return completedLoops_; }
  // Seconds into the current pass.
  float Position() const { return position_; }
  SlotId TargetObject() const { return targetObject_; }
  SlotId TargetComponent() const { return targetComponent_; }

  // --- building (used by the Tweens factories)
  struct Value {
    std::function<void()> capture;           // reads the start value
    std::function<void()> makeRelative;      // end += start
    std::function<void()> makeFrom;          // swap start and end, apply start
    std::function<void(float)> apply;        // writes start + (end - start) * eased
  };
  Tween(float duration, Value value, SlotId object, SlotId component);
  // Advances by `seconds`; false once the tween is over.
  bool Advance(float seconds);
  bool TargetAlive() const;
  bool ignoreTimeScale() const { return ignoreTimeScale_; }

 private:
  void Begin();
  void Finish();
  void Fire(const std::function<void()>& fn, const char* what);
  float Eased(float t) const { return EaseValue(ease_, t); }

  float duration_;
  float delay_ = 0;
  Ease ease_ = Ease::OutQuad;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  std::string id_;
  bool relative_ = false;
  bool from_ = false;
  bool ignoreTimeScale_ = false;
  std::function<void()> onStart_, onUpdate_, onStepComplete_, onComplete_, onKill_;
  Value value_;
  SlotId targetObject_;
  SlotId targetComponent_;

  float delayLeft_ = 0;
  float position_ = 0;
  int completedLoops_ = 0;
  bool started_ = false;
  bool paused_ = false;
  bool killed_ = false;
  bool complete_ = false;
  bool fromApplied_ = false;
  bool startFired_ = false;
};

// The tweens of one runtime, advanced in frame step 4.
class TweenSystem : public System {
 public:
  static TweenSystem& Of(Runtime& rt);
  static TweenSystem* Current();

  TweenPtr Add(TweenPtr t);
  void Animate(double dt) override;
  // Live tweens in creation order.
  std::vector<TweenPtr> Active() const;
  size_t Count() const;

 private:
  std::vector<TweenPtr> tweens_;
};

// The factories and the kill switches.
namespace Tweens {

// A float read and written through functions; `owner` (may be null) ties its life to a component.
TweenPtr Float(Component* owner, std::function<float()> get, std::function<void(float)> set, float end, float duration);
// Calls `fn` after `delay` seconds of game time (a tween with no value).
TweenPtr DelayedCall(Component* owner, float delay, std::function<void()> fn);

TweenPtr Move(Transform& t, Vec3 end, float duration);
TweenPtr MoveX(Transform& t, float end, float duration);
TweenPtr MoveY(Transform& t, float end, float duration);
TweenPtr LocalMove(Transform& t, Vec3 end, float duration);
TweenPtr LocalMoveX(Transform& t, float end, float duration);
TweenPtr LocalMoveY(Transform& t, float end, float duration);
TweenPtr Scale(Transform& t, Vec3 end, float duration);
TweenPtr Scale(Transform& t, float end, float duration);
TweenPtr Rotate(Transform& t, float endDegrees, float duration);
TweenPtr LocalRotate(Transform& t, float endDegrees, float duration);

TweenPtr AnchorPos(HasAnchoredPosition& rect, Vec2 end, float duration);
TweenPtr AnchorPosX(HasAnchoredPosition& rect, float end, float duration);
TweenPtr AnchorPosY(HasAnchoredPosition& rect, float end, float duration);

TweenPtr Fade(HasAlpha& target, float end, float duration);
TweenPtr Fade(SpriteRenderer& sprite, float end, float duration);
TweenPtr Color(SpriteRenderer& sprite, engine::Color end, float duration);
// The first fadable component of an object (a sprite, or anything with an alpha); nullptr when none.
TweenPtr Fade(SceneObject& object, float end, float duration);
TweenPtr FillAmount(HasFillAmount& target, float end, float duration);
TweenPtr OrthoSize(Camera& camera, float end, float duration);

// Kills every tween of the object (and of its components); returns how many.
int Kill(SceneObject& object, bool complete = false);
int Kill(Transform& t, bool complete = false);
int Kill(Component& c, bool complete = false);
int KillById(const std::string& id, bool complete = false);
int KillAll(bool complete = false);
int RestartById(const std::string& id);
bool IsTweening(SceneObject& object);

}  // namespace Tweens

}  // namespace engine
