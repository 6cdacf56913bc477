/*
 * Runs the opening of an intro treasure panel. Init shows the panel, a click on its button opens
 * the box, and a coroutine then reports to IntroController and plays the closing tween. The flag
 * isUnlocked is cleared on each showing and set by the first click, so the sequence runs once per
 * showing.
 */
#include "game/story/ui_intro_part01.h"

#include "engine/scene/registry.h"
#include "engine/scene/scene_object.h"
#include "game/foundation/audio_manager.h"
#include "game/story/story_base.h"
#include "game/story/intro_controller.h"

namespace game {


// --- UIIntroPart01 ---------------------------------------------------------------

void UIIntroPart01::ShowPanel() {
  isUnlocked = false;
  Open();
  engine::TweenAnimation::RestartById(gameObject(), "Open");
  if (GoldBoxAnimation* box = goldBox.Get()) box->PlayIdleAnimation();
  StoryBase::Show(objMuiTen, true);
  StoryBase::Show(objPopupShow, true);
  StoryBase::Show(objButtonUnlock, true);
}

void UIIntroPart01::OpenBox() {
  StoryBase::Show(objMuiTen, false);
  StoryBase::Show(objPopupShow, false);
  if (GoldBoxAnimation* box = goldBox.Get()) box->PlayOpenAnimation();
}

void UIIntroPart01::Init() {
  if (AudioManager* audio = AudioManager::Instance()) audio->SetVolume(0.3f, false, 0);
  ShowPanel();
}

void UIIntroPart01::_UnlockClick() {
  // A second click during the waits would start another coroutine and report to the intro twice.
  if (isUnlocked) return;
  isUnlocked = true;
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundDelay(openBoxClip, 1, 0.5f);
  OpenBox();
  StartRoutine(IEUnlock());
}

engine::Routine UIIntroPart01::IEUnlock() {
  co_await engine::WaitForSeconds{0.5};
  IntroController* intro = IntroController::Instance();
  if (intro) intro->PlayMusicPart2();
  co_await engine::WaitForSeconds{1.5};
  // The controller is looked up again, as it may have gone during the wait. The report comes 2
  // seconds after the click (0.5 + 1.5), as in UIShowMap.
  if ((intro = IntroController::Instance())) intro->DoneUIShowMap();
  engine::TweenAnimation::RestartById(gameObject(), "Close");
}

// --- UIShowMap ---------------------------------------------------------------------

void UIShowMap::Init() { ShowPanel(); }

void UIShowMap::_UnlockClick() {
  if (isUnlocked) return;
  isUnlocked = true;
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(openBoxClip, 1);
  OpenBox();
  StartRoutine(IEUnlock());
}

// Hides the base's private routine instead of overriding it, so UIShowMap needs its own
// _UnlockClick to start this one.
engine::Routine UIShowMap::IEUnlock() {
  co_await engine::WaitForSeconds{2};
  if (IntroController* intro = IntroController::Instance()) intro->DoneUIShowMap();
  engine::TweenAnimation::RestartById(gameObject(), "Close");
}

PINFOLD_COMPONENT(UIIntroPart01);
PINFOLD_COMPONENT(UIShowMap);

}  // namespace game
