#include "game/ui/ui_base.h"

#include "engine/scene/scene_object.h"

namespace game {

void UIBase::Open() {
  isOpened = true;
  gameObject().SetActive(true);
}

void UIBase::Close() {
  isOpened = false;
  gameObject().SetActive(false);
}

}  // namespace game
