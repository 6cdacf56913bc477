#include "game/ui/ui_fade.h"

#include "engine/scene/registry.h"

namespace game {

void UIFade::FadeOff(float _time) { fadeOffTime = _time; }

PINFOLD_COMPONENT(UIFade);

}  // namespace game
