/*
 * Plays one configured tween on a target object and can replay it from the same beginning. Awake
 * captures the animated property's value; Restart kills the running tween, writes the captured
 * value back, has Build make a new tween and then applies the options and the completion callback.
 * Capturing, applying and building each switch on the animation type, so a new type needs a case
 * in all three. The tween member holds the current run and is emptied by Kill and on completion.
 */
#include "engine/tween/tween_animation.h"

#include "engine/base/log.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"

namespace engine {

PINFOLD_COMPONENT(TweenAnimation);

namespace {

// Casts at run time because T may be an interface such as HasAlpha, which is not itself a
// Component. The first match in component order wins.
template <class T>
T* Find(SceneObject& o) {
  for (auto& c : o.Components())
    if (auto* p = dynamic_cast<T*>(c.get())) return p;
  return nullptr;
}

// Asks for HasAlpha before SpriteRenderer, the same order as WriteAlpha, so a value is read from
// and put back to the same place. Leaves out untouched when it returns false.
bool ReadAlpha(SceneObject& o, float& out) {
  if (auto* a = Find<HasAlpha>(o)) {
    out = a->GetAlpha();
    return true;
  }
  if (auto* s = Find<SpriteRenderer>(o)) {
    out = s->color.a;
    return true;
  }
  return false;
}

void WriteAlpha(SceneObject& o, float v) {
  if (auto* a = Find<HasAlpha>(o))
    a->SetAlpha(v);
  else if (auto* s = Find<SpriteRenderer>(o))
    s->color.a = v;
}

}  // namespace

// Never null: an unset target, or one that no longer resolves, falls back to this component's own
// object.
SceneObject* TweenAnimation::Target() const {
  SceneObject* o = target.Get();
  return o ? o : &gameObject();
}

void TweenAnimation::Awake() { CaptureStart(); }

void TweenAnimation::OnEnable() {
  // The first play depends on autoPlay alone and later ones on restartOnEnable alone. A Restart
  // called by hand before the first enable counts as the first play too.
  if ((autoPlay && !playedOnce_) || (restartOnEnable && playedOnce_)) Restart();
}

void TweenAnimation::OnDestroy() {
  if (tween) tween->Kill();
  tween.reset();
}

// Restart calls this only when nothing was captured yet, so changes made to the target after the
// capture do not move the starting point.
void TweenAnimation::CaptureStart() {
  SceneObject* o = Target();
  Transform& t = o->transform;
  switch (animationType) {
    case TweenAnimationType::Move: startV3_ = t.Position(); break;
    case TweenAnimationType::LocalMove: startV3_ = t.localPosition; break;
    case TweenAnimationType::Scale: startV3_ = t.localScale; break;
    case TweenAnimationType::Rotate: startFloat_ = t.Rotation(); break;
    case TweenAnimationType::LocalRotate: startFloat_ = t.localRotation; break;
    case TweenAnimationType::Fade:
      if (!ReadAlpha(*o, startFloat_)) Log::Warn("TweenAnimation: '" + o->Path() + "' has nothing to fade");
      break;
    case TweenAnimationType::Fill:
      if (auto* f = Find<HasFillAmount>(*o)) startFloat_ = f->GetFillAmount();
      break;
    case TweenAnimationType::AnchorPos:
    case TweenAnimationType::AnchorPosX:
      if (auto* r = Find<HasAnchoredPosition>(*o)) startV3_ = Vec3{r->GetAnchoredPosition()};
      break;
    case TweenAnimationType::CameraSize:
      if (auto* c = Find<Camera>(*o)) startFloat_ = c->orthographicSize;
      break;
  }
  captured_ = true;
}

void TweenAnimation::ApplyStart() {
  SceneObject* o = Target();
  Transform& t = o->transform;
  switch (animationType) {
    case TweenAnimationType::Move: t.SetPosition(startV3_); break;
    case TweenAnimationType::LocalMove: t.localPosition = startV3_; break;
    case TweenAnimationType::Scale: t.localScale = startV3_; break;
    case TweenAnimationType::Rotate: t.SetRotation(startFloat_); break;
    case TweenAnimationType::LocalRotate: t.localRotation = startFloat_; break;
    case TweenAnimationType::Fade: WriteAlpha(*o, startFloat_); break;
    case TweenAnimationType::Fill:
      if (auto* f = Find<HasFillAmount>(*o)) f->SetFillAmount(startFloat_);
      break;
    case TweenAnimationType::AnchorPos:
    case TweenAnimationType::AnchorPosX:
      // Both anchored types restore x and y together, though AnchorPosX animates x only: captured
      // at (10, 20) and now at (50, 80), the target returns to (10, 20).
      if (auto* r = Find<HasAnchoredPosition>(*o)) r->SetAnchoredPosition(startV3_.xy());
      break;
    case TweenAnimationType::CameraSize:
      if (auto* c = Find<Camera>(*o)) c->orthographicSize = startFloat_;
      break;
  }
}

TweenPtr TweenAnimation::Build() {
  SceneObject* o = Target();
  Transform& t = o->transform;
  switch (animationType) {
    case TweenAnimationType::Move: return Tweens::Move(t, endValueV3, duration);
    case TweenAnimationType::LocalMove: return Tweens::LocalMove(t, endValueV3, duration);
    case TweenAnimationType::Scale: return Tweens::Scale(t, endValueV3, duration);
    case TweenAnimationType::Rotate: return Tweens::Rotate(t, endValueFloat, duration);
    case TweenAnimationType::LocalRotate: return Tweens::LocalRotate(t, endValueFloat, duration);
    case TweenAnimationType::Fade: return Tweens::Fade(*o, endValueFloat, duration);
    case TweenAnimationType::Fill:
      if (auto* f = Find<HasFillAmount>(*o)) return Tweens::FillAmount(*f, endValueFloat, duration);
      break;
    case TweenAnimationType::AnchorPos:
      if (auto* r = Find<HasAnchoredPosition>(*o)) return Tweens::AnchorPos(*r, endValueV3.xy(), duration);
      break;
    case TweenAnimationType::AnchorPosX:
      if (auto* r = Find<HasAnchoredPosition>(*o)) return Tweens::AnchorPosX(*r, endValueFloat, duration);
      break;
    case TweenAnimationType::CameraSize:
      if (auto* c = Find<Camera>(*o)) return Tweens::OrthoSize(*c, endValueFloat, duration);
      break;
  }
  // Reached when the target lacks the component that the type needs; Restart then stops with no
  // tween.
  Log::Warn("TweenAnimation '" + id + "' on '" + gameObject().Path() + "': the target has nothing to animate");
  return nullptr;
}

void TweenAnimation::Restart() {
  if (!captured_) CaptureStart();
  // The old tween has to go before the start value is written, or two tweens could drive the same
  // property.
  if (tween) tween->Kill();
  tween.reset();
  // Set before Build, so even a run that found nothing to animate counts as played.
  playedOnce_ = true;
  ApplyStart();
  TweenPtr t = Build();
  if (!t) return;
  t->SetDelay(delay)->SetEase(easeType)->SetLoops(loops, loopType)->SetUpdate(ignoreTimeScale)->SetId(id);
  if (isRelative) t->SetRelative();
  if (isFrom) t->From();
  // The callback can outlive this component, so it holds a Ref and checks it instead of capturing
  // this.
  Ref<TweenAnimation> self(this);
  t->OnComplete([self] {
    TweenAnimation* me = self.Get();
    if (!me) return;
    // Emptied before the listeners run: one that calls Restart stores a new tween here, which a
    // later reset would drop.
    me->tween.reset();
    me->onComplete.Invoke();
    if (me->id == "Close") {
      SceneObject* d = me->dialog.Get();
      (d ? d : &me->gameObject())->SetActive(false);
    }
  });
  tween = t;
}

void TweenAnimation::Play() {
  // A paused tween goes on from where it stopped; after a kill or a completion there is no tween
  // left, so the run begins again.
  if (tween && tween->IsActive())
    tween->Play();
  else
    Restart();
}

void TweenAnimation::Pause() {
  if (tween) tween->Pause();
}

void TweenAnimation::Complete() {
  if (tween) tween->Complete();
}

void TweenAnimation::Kill() {
  if (tween) tween->Kill();
  tween.reset();
}

// Counts matching ids, including components whose Restart found nothing to animate.
int TweenAnimation::RestartById(SceneObject& root, const std::string& id) {
  int n = 0;
  for (TweenAnimation* a : root.GetComponentsInChildren<TweenAnimation>(true))
    if (a->id == id) {
      a->Restart();
      ++n;
    }
  return n;
}

int TweenAnimation::RestartAllById(const std::string& id) {
  Runtime* rt = Runtime::Current();
  if (!rt) return 0;
  int n = 0;
  for (TweenAnimation* a : rt->FindObjectsOfType<TweenAnimation>(true))
    if (a->id == id) {
      a->Restart();
      ++n;
    }
  return n;
}

}  // namespace engine
