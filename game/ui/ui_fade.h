#pragma once
// The full-screen fade of the gameplay scene.
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace game {

class UIFade : public engine::Component {
  PINFOLD_TYPE(UIFade)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {}

  bool isFading = false;
  float fadeOffTime = -1;  // the last FadeOff duration asked for

  void FadeOff(float _time);
};

}  // namespace game
