#include "game/ui/ui_win_level.h"

#include "engine/scene/registry.h"

namespace game {

void UIWinLevel::Init(int _gold, int _claim, int _progressSkin) {
  gold = _gold;
  claim = _claim;
  progressSkin = _progressSkin;
  ++initCount;
  Open();
}

PINFOLD_COMPONENT(UIWinLevel);

}  // namespace game
