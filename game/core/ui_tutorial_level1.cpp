/*
 * Shows the hand and the click target on opening, then passes a click on to the current level
 * before hiding both and closing. Without a level instance the overlay stays open.
 */
#include "game/core/ui_tutorial_level1.h"

#include "engine/scene/registry.h"
#include "engine/scene/scene_object.h"
#include "game/core/level_base.h"

namespace game {

void UITutorialLevel1::Init() {
  Open();
  if (auto* o = objHand.Get()) o->SetActive(true);
  if (auto* o = objButtonClick.Get()) o->SetActive(true);
}

void UITutorialLevel1::_Click() {
  LevelBase* level = LevelBase::Instance();
  if (!level) return;
  level->TutorialClick();
  if (auto* o = objHand.Get()) o->SetActive(false);
  if (auto* o = objButtonClick.Get()) o->SetActive(false);
  Close();
}

PINFOLD_COMPONENT(UITutorialLevel1);

}  // namespace game
