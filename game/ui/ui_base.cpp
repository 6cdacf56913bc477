/*
 * Switches panels on and off, plays their click, picks the panel that Escape backs out of and
 * restarts tweens. isOpened records that Open ran, apart from whether the object is active, and
 * the Escape search needs both, so a panel shown by other means is passed over.
 */
#include "game/ui/ui_base.h"

#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/tween/tween_animation.h"
#include "game/foundation/audio_manager.h"

namespace game {

void UIBase::Open() {
  isOpened = true;
  gameObject().SetActive(true);
}

void UIBase::Close() {
  isOpened = false;
  gameObject().SetActive(false);
}

void UIBase::PlaySoundClick() {
  AudioManager* audio = AudioManager::Instance();
  if (!audio) return;
  if (clickClip)
    audio->PlaySoundClick(clickClip, clickVolume);
  else
    audio->PlaySoundClick(clickVolume);
}

bool BackOutOfTopmostPanel() {
  engine::Runtime* rt = engine::Runtime::Current();
  if (!rt) return false;
  UIBase* top = nullptr;
  int topOrder = 0;
  // objects come in creation order, which is the order a scene draws them in
  for (UIBase* panel : rt->FindObjectsOfType<UIBase>()) {
    if (!panel->isOpened || !panel->IsActiveAndEnabled() || !panel->ClosesOnBack()) continue;
    engine::ui::Canvas* canvas = panel->gameObject().GetComponentInParent<engine::ui::Canvas>();
    int order = canvas ? canvas->sortingOrder : 0;
    // The >= lets a later panel win a tie: with orders 0, 5 and 5 the third is taken. A panel
    // without a canvas counts as 0.
    if (!top || order >= topOrder) {
      top = panel;
      topOrder = order;
    }
  }
  if (!top) return false;
  top->Back();
  return true;
}

void SetShown(const engine::ObjRef& part, bool on) {
  if (engine::SceneObject* o = part.Get()) o->SetActive(on);
}

bool RestartTweens(engine::SceneObject& root, const std::string& id) {
  bool any = false;
  for (engine::TweenAnimation* a : root.GetComponentsInChildren<engine::TweenAnimation>(true))
    if (a->id == id) {
      // Each tween with the id is restarted, not just the first one found.
      a->Restart();
      any = true;
    }
  return any;
}

void ShowAndRestart(const engine::ObjRef& part) {
  engine::SceneObject* o = part.Get();
  if (!o) return;
  // The object is switched on before its tweens restart. Unlike RestartTweens, this leaves the
  // children's tweens alone.
  o->SetActive(true);
  // its "Close" tween would switch the dialog off again as it opens
  for (engine::TweenAnimation* a : o->GetComponents<engine::TweenAnimation>())
    if (a->id != "Close") a->Restart();
}

}  // namespace game
