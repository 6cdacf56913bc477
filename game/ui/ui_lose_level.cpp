#include "game/ui/ui_lose_level.h"

#include "engine/scene/registry.h"

namespace game {

void UILoseLevel::Init() {
  ++initCount;
  Open();
}

PINFOLD_COMPONENT(UILoseLevel);

}  // namespace game
