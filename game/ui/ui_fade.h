#pragma once
// The full-screen fade: an image whose alpha is tweened to opaque (FadeOn)
// or to clear (FadeOff, which then switches the fade off).
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/handle.h"
#include "engine/scene/hook.h"
#include "engine/ui/image.h"

namespace game {

class UIFade : public engine::Component {
  PINFOLD_TYPE(UIFade)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Method("Close", &UIFade::Close);
  }

  // Raised when a FadeOn reaches opaque.
  static inline engine::Hook<> FadeDone{"FadeDone"};

  // run-time state
  engine::Ref<engine::ui::Image> myImage;
  bool isFading = false;
  float fadeOffTime = -1;  // the last FadeOff duration asked for

  void Awake() override;
  void FadeOn(float duration);
  void FadeOff(float duration);
  void Close();
};

}  // namespace game
