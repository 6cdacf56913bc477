#include "game/ui/ui_dialogs.h"

#include "engine/scene/registry.h"

namespace game {

void UIPush::Init(bool _isWin) {
  isWin = _isWin;
  ++initCount;
  Open();
}

PINFOLD_COMPONENT(UIPush);
PINFOLD_COMPONENT(UIInternetDisconnect);
PINFOLD_COMPONENT(UIRate);
PINFOLD_COMPONENT(UIGiftNewSkin);

}  // namespace game
