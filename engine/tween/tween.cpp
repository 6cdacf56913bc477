/*
 * Runs tweens from creation to removal. A factory wraps a getter and a setter in closures over a
 * shared start and end value, and adds the tween to the current runtime's TweenSystem. Animate
 * then calls Advance on each one, which waits out the delay, captures the start value through
 * Begin, and writes eased values until Complete or Kill. Finished tweens are only flagged as
 * killed; Animate erases them after its loop. The closures hold raw pointers to their targets, so
 * Advance checks the target's slot ids before it runs them.
 */
#include "engine/tween/tween.h"

#include <algorithm>

#include "engine/base/guard.h"
#include "engine/base/log.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"

namespace engine {

// --- one tween ---------------------------------------------------------------

Tween::Tween(float duration, Value value, SlotId object, SlotId component)
    : duration_(std::max(0.f, duration)), value_(std::move(value)), targetObject_(object), targetComponent_(component) {}

Tween* Tween::SetDelay(float seconds) {
  if (!started_) delayLeft_ += std::max(0.f, seconds) - delay_;
  delay_ = std::max(0.f, seconds);
  return this;
}
Tween* Tween::SetEase(Ease e) { ease_ = e; return this; }
Tween* Tween::SetLoops(int loops, LoopType type) {
  // Leaves loops_ at -1 or at least 1: any negative count means endless, and 0 becomes one pass.
  loops_ = loops < 0 ? -1 : std::max(1, loops);
  loopType_ = type;
  return this;
}
Tween* Tween::SetId(std::string id) { id_ = std::move(id); return this; }
Tween* Tween::SetRelative(bool on) { relative_ = on; return this; }
// Begin marks the tween as started, so a SetRelative or SetDelay meant for this run has to come
// before From. A tween without a capture function, such as a DelayedCall, only gets the flag.
Tween* Tween::From() {
  from_ = true;
  // the from value shows at once, even during the delay
  if (!started_ && !fromApplied_ && TargetAlive() && value_.capture) {
    Begin();
  }
  return this;
}
Tween* Tween::SetUpdate(bool ignoreTimeScale) { ignoreTimeScale_ = ignoreTimeScale; return this; }
Tween* Tween::OnStart(std::function<void()> fn) { onStart_ = std::move(fn); return this; }
Tween* Tween::OnUpdate(std::function<void()> fn) { onUpdate_ = std::move(fn); return this; }
Tween* Tween::OnStepComplete(std::function<void()> fn) { onStepComplete_ = std::move(fn); return this; }
Tween* Tween::OnComplete(std::function<void()> fn) { onComplete_ = std::move(fn); return this; }
Tween* Tween::OnKill(std::function<void()> fn) { onKill_ = std::move(fn); return this; }

// A slot index of 0 means no such target and counts as alive, so a tween tied to nothing runs
// until it ends or is killed.
bool Tween::TargetAlive() const {
  if (targetComponent_.index && !ResolveComponent(targetComponent_)) return false;
  if (targetObject_.index && !ResolveObject(targetObject_)) return false;
  return true;
}

// Unset callbacks are skipped, since calling an empty std::function throws.
void Tween::Fire(const std::function<void()>& fn, const char* what) {
  if (fn) Guard(what, fn);
}

// The order matters: makeRelative needs the captured start, and makeFrom swaps the finished pair.
// With a current value of 5 and a relative end of 3, the pair becomes 5 to 8, and From turns it
// into 8 to 5. Restart leaves started_ set, so the start value is captured once.
void Tween::Begin() {
  if (value_.capture) value_.capture();
  if (relative_ && value_.makeRelative) value_.makeRelative();
  if (from_ && value_.makeFrom) value_.makeFrom();
  if (from_ && value_.apply) value_.apply(0);
  fromApplied_ = from_;
  started_ = true;
}

void Tween::Kill(bool complete) {
  if (killed_) return;
  // Complete fires the kill callback itself through Finish, hence the return. With a dead target
  // the value is left alone and only the kill callback runs.
  if (complete && TargetAlive()) {
    Complete();
    return;
  }
  killed_ = true;
  Fire(onKill_, "tween kill");
}

void Tween::Complete() {
  if (killed_ || complete_) return;
  // A relative end value is not final until Begin has read the start, so a tween completed during
  // its delay still begins here.
  if (!started_) Begin();
  if (value_.apply) {
    // An even number of yoyo passes ends where it began: 2 loops finish at 0, 3 at 1. An endless
    // yoyo has no last pass and finishes at the end value.
    bool backwards = loopType_ == LoopType::Yoyo && loops_ > 0 && loops_ % 2 == 0;
    value_.apply(backwards ? 0.f : 1.f);
  }
  Finish();
}

void Tween::Finish() {
  // Both flags are set before the callbacks, so a Kill, Complete or Restart called from inside
  // them returns at once.
  complete_ = true;
  killed_ = true;
  Fire(onComplete_, "tween complete");
  Fire(onKill_, "tween kill");
}

void Tween::Restart(bool includeDelay) {
  if (complete_ || killed_) return;  // a finished tween is gone; make a new one
  // The value goes back at once, even if a delay follows. A tween that has not begun has no
  // captured start to write.
  if (started_ && value_.apply) value_.apply(0);
  position_ = 0;
  completedLoops_ = 0;
  // Lets the start callback fire again on the new run.
  startFired_ = false;
  delayLeft_ = includeDelay ? delay_ : 0;
  paused_ = false;
}

bool Tween::Advance(float seconds) {
  if (killed_) return false;
  // Checked before the pause, so a paused tween whose target died is dropped too.
  if (!TargetAlive()) {
    killed_ = true;
    return false;
  }
  if (paused_) return true;
  if (delayLeft_ > 0) {
    delayLeft_ -= seconds;
    // A rest below 1e-7 counts as rounding error and ends the delay. The step may then be slightly
    // negative, which EaseValue clamps to 0.
    if (delayLeft_ > 1e-7f) return true;
    // Time past the delay goes into the first pass: a 0.25 s step with 0.1 s left moves the tween
    // by 0.15 s.
    seconds = -delayLeft_;
    delayLeft_ = 0;
  }
  if (!started_) Begin();
  if (!startFired_) {
    startFired_ = true;
    Fire(onStart_, "tween start");
  }
  // The start callback may have killed the tween.
  if (killed_) return false;

  // Zero duration completes at once, even with endless loops; the loop below would otherwise
  // subtract 0 for ever.
  if (duration_ <= 0) {
    Complete();
    return false;
  }
  position_ += seconds;
  // One long step can cover several passes: 1.2 s with a duration of 0.5 ends two passes and
  // leaves position_ at 0.2. The last pass goes to Complete, without a step callback.
  while (position_ >= duration_) {
    bool last = loops_ > 0 && completedLoops_ + 1 >= loops_;
    if (last) {
      Complete();
      return false;
    }
    position_ -= duration_;
    ++completedLoops_;
    Fire(onStepComplete_, "tween step complete");
    if (killed_) return false;
  }
  float t = position_ / duration_;
  // Odd counts are the return passes. They ease 1 - t, retracing the curve: a quarter into the
  // second pass shows the value of three quarters into the first.
  bool backwards = loopType_ == LoopType::Yoyo && (completedLoops_ % 2 == 1);
  if (value_.apply) value_.apply(Eased(backwards ? 1 - t : t));
  Fire(onUpdate_, "tween update");
  return !killed_;
}

// --- the system --------------------------------------------------------------

TweenSystem& TweenSystem::Of(Runtime& rt) {
  // The system is created on first use, so a runtime needs no setup for tweens.
  if (TweenSystem* s = rt.GetSystem<TweenSystem>()) return *s;
  return *rt.AddSystem(std::make_unique<TweenSystem>());
}

// Null when no runtime is current; the factories then return nullptr and the kill functions 0.
TweenSystem* TweenSystem::Current() {
  Runtime* rt = Runtime::Current();
  return rt ? &Of(*rt) : nullptr;
}

TweenPtr TweenSystem::Add(TweenPtr t) {
  tweens_.push_back(t);
  return t;
}

void TweenSystem::Animate(double dt) {
  Runtime* rt = Runtime::Current();
  float unscaled = rt ? static_cast<float>(rt->clock.unscaledDeltaTime) : static_cast<float>(dt);
  size_t n = tweens_.size();  // tweens made by callbacks wait for the next frame
  for (size_t i = 0; i < n; ++i) {
    // The copied pointer and the index both matter: a callback may add a tween and make the vector
    // reallocate.
    TweenPtr t = tweens_[i];
    t->Advance(t->ignoreTimeScale() ? unscaled : static_cast<float>(dt));
  }
  // Removal waits until the loop is over so indices stay valid. Asking IsActive also catches
  // tweens that another tween's callback killed.
  std::erase_if(tweens_, [](const TweenPtr& t) { return !t->IsActive(); });
}

// Returns a snapshot, so callers can kill or add tweens while they walk it. Killed tweens not yet
// erased are left out.
std::vector<TweenPtr> TweenSystem::Active() const {
  std::vector<TweenPtr> out;
  for (auto& t : tweens_)
    if (t->IsActive() && t->TargetAlive()) out.push_back(t);
  return out;
}

size_t TweenSystem::Count() const { return Active().size(); }

// --- factories ---------------------------------------------------------------

namespace Tweens {

namespace {

// Builds the four closures for any V with +, - and * float. They share one State on the heap, so
// what capture reads is what apply uses, however often the closures are copied or moved.
template <class V>
TweenPtr Make(SlotId object, SlotId component, std::function<V()> get, std::function<void(V)> set, V end,
              float duration) {
  TweenSystem* sys = TweenSystem::Current();
  if (!sys) return nullptr;
  struct State {
    V start{};
    V end{};
  };
  auto s = std::make_shared<State>();
  s->end = end;
  Tween::Value v;
  v.capture = [s, get] { s->start = get(); };
  v.makeRelative = [s] { s->end = s->start + s->end; };
  v.makeFrom = [s] { std::swap(s->start, s->end); };
  // Back and elastic curves send e outside 0..1, so set can receive values past the ends: from 2
  // to 6 with e = 1.1 gives 6.4.
  v.apply = [s, set](float e) { set(s->start + (s->end - s->start) * e); };
  return sys->Add(std::make_shared<Tween>(duration, std::move(v), object, component));
}

SlotId ObjectOf(Transform& t) { return t.Owner().Id(); }

SlotId ComponentId(const void* p, const Component* c) { return c ? c->Id() : SlotId{}; }
// Component tweens carry their object's id as well, which is how Kill and IsTweening on an object
// find them.
SlotId ObjectId(const Component* c) { return c ? c->gameObject().Id() : SlotId{}; }

}  // namespace

// With a null owner nothing ends the tween early, so whatever get and set refer to must outlive
// it.
TweenPtr Float(Component* owner, std::function<float()> get, std::function<void(float)> set, float end,
               float duration) {
  return Make<float>(ObjectId(owner), ComponentId(owner, owner), std::move(get), std::move(set), end, duration);
}

// A tween of zero duration whose completion is the call. Killing it with complete runs fn early, a
// plain Kill drops it, and setting OnComplete on the result replaces fn. Even with no delay, fn
// waits for the system's next Advance.
TweenPtr DelayedCall(Component* owner, float delay, std::function<void()> fn) {
  TweenSystem* sys = TweenSystem::Current();
  if (!sys) return nullptr;
  TweenPtr t = sys->Add(std::make_shared<Tween>(0.f, Tween::Value{}, ObjectId(owner), ComponentId(owner, owner)));
  t->SetDelay(delay)->OnComplete(std::move(fn));
  return t;
}

TweenPtr Move(Transform& t, Vec3 end, float duration) {
  Transform* p = &t;
  return Make<Vec3>(ObjectOf(t), {}, [p] { return p->Position(); }, [p](Vec3 v) { p->SetPosition(v); }, end, duration);
}
// Each write reads the whole position again and changes only x, so a MoveY or other code can drive
// y at the same time.
TweenPtr MoveX(Transform& t, float end, float duration) {
  Transform* p = &t;
  return Make<float>(ObjectOf(t), {}, [p] { return p->Position().x; },
                     [p](float x) { Vec3 v = p->Position(); v.x = x; p->SetPosition(v); }, end, duration);
}
TweenPtr MoveY(Transform& t, float end, float duration) {
  Transform* p = &t;
  return Make<float>(ObjectOf(t), {}, [p] { return p->Position().y; },
                     [p](float y) { Vec3 v = p->Position(); v.y = y; p->SetPosition(v); }, end, duration);
}
TweenPtr LocalMove(Transform& t, Vec3 end, float duration) {
  Transform* p = &t;
  return Make<Vec3>(ObjectOf(t), {}, [p] { return p->localPosition; }, [p](Vec3 v) { p->localPosition = v; }, end,
                    duration);
}
TweenPtr LocalMoveX(Transform& t, float end, float duration) {
  Transform* p = &t;
  return Make<float>(ObjectOf(t), {}, [p] { return p->localPosition.x; }, [p](float x) { p->localPosition.x = x; },
                     end, duration);
}
TweenPtr LocalMoveY(Transform& t, float end, float duration) {
  Transform* p = &t;
  return Make<float>(ObjectOf(t), {}, [p] { return p->localPosition.y; }, [p](float y) { p->localPosition.y = y; },
                     end, duration);
}
TweenPtr Scale(Transform& t, Vec3 end, float duration) {
  Transform* p = &t;
  return Make<Vec3>(ObjectOf(t), {}, [p] { return p->localScale; }, [p](Vec3 v) { p->localScale = v; }, end, duration);
}
TweenPtr Scale(Transform& t, float end, float duration) { return Scale(t, Vec3{end, end, end}, duration); }
// Interpolates the plain number, not the shortest arc: from 350 to 10 turns back through 340
// degrees.
TweenPtr Rotate(Transform& t, float endDegrees, float duration) {
  Transform* p = &t;
  return Make<float>(ObjectOf(t), {}, [p] { return p->Rotation(); }, [p](float r) { p->SetRotation(r); }, endDegrees,
                     duration);
}
TweenPtr LocalRotate(Transform& t, float endDegrees, float duration) {
  Transform* p = &t;
  return Make<float>(ObjectOf(t), {}, [p] { return p->localRotation; }, [p](float r) { p->localRotation = r; },
                     endDegrees, duration);
}

TweenPtr AnchorPos(HasAnchoredPosition& rect, Vec2 end, float duration) {
  // The interface is not itself a Component, so the cast finds the ids that tie the tween to its
  // target's life. If it fails, the tween is tied to nothing.
  auto* c = dynamic_cast<Component*>(&rect);
  HasAnchoredPosition* p = &rect;
  return Make<Vec2>(ObjectId(c), ComponentId(p, c), [p] { return p->GetAnchoredPosition(); },
                    [p](Vec2 v) { p->SetAnchoredPosition(v); }, end, duration);
}
TweenPtr AnchorPosX(HasAnchoredPosition& rect, float end, float duration) {
  auto* c = dynamic_cast<Component*>(&rect);
  HasAnchoredPosition* p = &rect;
  return Make<float>(ObjectId(c), ComponentId(p, c), [p] { return p->GetAnchoredPosition().x; },
                     [p](float x) { Vec2 v = p->GetAnchoredPosition(); v.x = x; p->SetAnchoredPosition(v); }, end,
                     duration);
}
TweenPtr AnchorPosY(HasAnchoredPosition& rect, float end, float duration) {
  auto* c = dynamic_cast<Component*>(&rect);
  HasAnchoredPosition* p = &rect;
  return Make<float>(ObjectId(c), ComponentId(p, c), [p] { return p->GetAnchoredPosition().y; },
                     [p](float y) { Vec2 v = p->GetAnchoredPosition(); v.y = y; p->SetAnchoredPosition(v); }, end,
                     duration);
}

TweenPtr Fade(HasAlpha& target, float end, float duration) {
  auto* c = dynamic_cast<Component*>(&target);
  HasAlpha* p = &target;
  return Make<float>(ObjectId(c), ComponentId(p, c), [p] { return p->GetAlpha(); }, [p](float a) { p->SetAlpha(a); },
                     end, duration);
}
TweenPtr Fade(SpriteRenderer& sprite, float end, float duration) {
  SpriteRenderer* p = &sprite;
  return Make<float>(ObjectId(p), p->Id(), [p] { return p->color.a; }, [p](float a) { p->color.a = a; }, end,
                     duration);
}
namespace {
// Supplies the arithmetic Make needs, per channel and without clamping.
struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;
  Rgba operator+(const Rgba& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  Rgba operator-(const Rgba& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  Rgba operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
};
}  // namespace
// The type is written engine::Color because this function's name hides it here. All four channels
// are written, so a Fade on the same sprite competes for alpha, and the tween added later wins
// each frame.
TweenPtr Color(SpriteRenderer& sprite, engine::Color end, float duration) {
  SpriteRenderer* p = &sprite;
  return Make<Rgba>(ObjectId(p), p->Id(), [p] { return Rgba{p->color.r, p->color.g, p->color.b, p->color.a}; },
                    [p](Rgba c) { p->color = engine::Color{c.r, c.g, c.b, c.a}; }, Rgba{end.r, end.g, end.b, end.a},
                    duration);
}
TweenPtr Fade(SceneObject& object, float end, float duration) {
  // Only the first match in component order is faded; other fadable components keep their alpha.
  for (auto& c : object.Components()) {
    if (auto* a = dynamic_cast<HasAlpha*>(c.get())) return Fade(*a, end, duration);
    if (auto* s = dynamic_cast<SpriteRenderer*>(c.get())) return Fade(*s, end, duration);
  }
  Log::Warn("tween: '" + object.Path() + "' has nothing to fade");
  return nullptr;
}
TweenPtr FillAmount(HasFillAmount& target, float end, float duration) {
  auto* c = dynamic_cast<Component*>(&target);
  HasFillAmount* p = &target;
  return Make<float>(ObjectId(c), ComponentId(p, c), [p] { return p->GetFillAmount(); },
                     [p](float f) { p->SetFillAmount(f); }, end, duration);
}
TweenPtr OrthoSize(Camera& camera, float end, float duration) {
  Camera* p = &camera;
  return Make<float>(ObjectId(p), p->Id(), [p] { return p->orthographicSize; },
                     [p](float s) { p->orthographicSize = s; }, end, duration);
}

namespace {
template <class Pred>
int KillWhere(Pred pred, bool complete) {
  TweenSystem* sys = TweenSystem::Current();
  if (!sys) return 0;
  int n = 0;
  // Walks a snapshot, so kill and complete callbacks may start new tweens, which are not killed by
  // this call.
  for (auto& t : sys->Active())
    if (pred(*t)) {
      t->Kill(complete);
      ++n;
    }
  return n;
}
}  // namespace

// Matches this object's id only; tweens on child objects go on.
int Kill(SceneObject& object, bool complete) {
  SlotId id = object.Id();
  return KillWhere([&](const Tween& t) { return t.TargetObject() == id; }, complete);
}
int Kill(Transform& t, bool complete) { return Kill(t.Owner(), complete); }
// Transform tweens store no component id, so this leaves them running; killing by object reaches
// them.
int Kill(Component& c, bool complete) {
  SlotId id = c.Id();
  return KillWhere([&](const Tween& t) { return t.TargetComponent() == id; }, complete);
}
// Ids need not be unique: all active tweens with this id are killed.
int KillById(const std::string& id, bool complete) {
  return KillWhere([&](const Tween& t) { return t.id() == id; }, complete);
}
int KillAll(bool complete) {
  return KillWhere([](const Tween&) { return true; }, complete);
}
// Each match waits its full delay again and resumes if paused. Finished tweens are not in Active,
// so they cannot be brought back.
int RestartById(const std::string& id) {
  TweenSystem* sys = TweenSystem::Current();
  if (!sys) return 0;
  int n = 0;
  for (auto& t : sys->Active())
    if (t->id() == id) {
      t->Restart();
      ++n;
    }
  return n;
}
// Tweens that are paused or still in their delay count too.
bool IsTweening(SceneObject& object) {
  TweenSystem* sys = TweenSystem::Current();
  if (!sys) return false;
  for (auto& t : sys->Active())
    if (t->TargetObject() == object.Id()) return true;
  return false;
}

}  // namespace Tweens

}  // namespace engine
