/*
 * Tweens the alpha of an image found on this object or below it, with one fade at a time: isFading
 * is set at the start and cleared on completion, and a request in between starts no second tween.
 * FadeOn ends by firing FadeDone, FadeOff by switching the object off. Without an image both go
 * straight to that end, so a waiting caller isn't stuck.
 */
#include "game/ui/ui_fade.h"

#include "engine/scene/registry.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"

namespace game {

void UIFade::Awake() {
  myImage = GetComponent<engine::ui::Image>();
  if (!myImage) myImage = gameObject().GetComponentInChildren<engine::ui::Image>(true);
}

void UIFade::FadeOn(float duration) {
  gameObject().SetActive(true);
  if (isFading) return;
  isFading = true;
  engine::ui::Image* image = myImage.Get();
  if (!image) {
    isFading = false;
    FadeDone.Fire();
    return;
  }
  image->color.a = 0;
  engine::Tweens::Fade(*image, 1, duration)->SetEase(engine::Ease::Linear)->OnComplete([self = engine::Ref<UIFade>(this)] {
    if (UIFade* f = self.Get()) f->isFading = false;
    FadeDone.Fire();
  });
}

void UIFade::FadeOff(float duration) {
  // Recorded before the isFading check, so even a request that starts no tween is remembered.
  fadeOffTime = duration;
  gameObject().SetActive(true);
  if (isFading) return;
  isFading = true;
  engine::ui::Image* image = myImage.Get();
  if (!image) {
    isFading = false;
    Close();
    return;
  }
  image->color.a = 1;
  engine::Tweens::Fade(*image, 0, duration)->SetEase(engine::Ease::Linear)->OnComplete([self = engine::Ref<UIFade>(this)] {
    if (UIFade* f = self.Get()) {
      f->isFading = false;
      f->Close();
    }
  });
}

void UIFade::Close() { gameObject().SetActive(false); }

PINFOLD_COMPONENT(UIFade);

}  // namespace game
