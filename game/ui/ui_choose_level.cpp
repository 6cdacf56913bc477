/*
 * Builds the level list and starts what the player picks from it. UIChooseLevel::Init turns the
 * current level into a chapter, sets up the headers and shows one page, whose Init then sets up
 * its cells. Taps on headers go back up to the list through myParent, while cells write
 * GameManagers::LevelCurrent and ask HomeManagers to load. Level and chapter indices are
 * zero-based and gain 1 when shown; ChapterOfLevel is the exception, counting chapters from 1.
 */
#include "game/ui/ui_choose_level.h"

#include <algorithm>

#include "engine/scene/registry.h"
#include "engine/scene/scene_object.h"
#include "game/progress/game_managers.h"
#include "game/progress/variable_system.h"
#include "game/ui/home_managers.h"
#include "game/ui/localization_manager.h"
#include "game/ui/ui_dialogs.h"

namespace game {

int ChapterOfLevel(int level) {
  if (level < 0) return 0;
  // the last level index of chapters 1 to 16; chapter 17 holds the rest
  static constexpr int lastOf[] = {7, 16, 25, 33, 42, 52, 64, 74, 89, 99, 114, 134, 152, 168, 184, 199};
  // The first bound not below the level decides: 16 gives chapter 2, 17 gives chapter 3, and 200
  // passes every bound and gives 17.
  for (int c = 0; c < static_cast<int>(std::size(lastOf)); ++c)
    if (level <= lastOf[c]) return c + 1;
  return 17;
}

// ---------------------------------------------------------------- chapter header

void ChapterBase::Init(float timeDelay) {
  // A pop-in still running from an earlier Init is stopped first, so that two tweens never drive
  // the same scale.
  if (pop_) pop_->Kill();
  // The header starts at zero width and height, so it stays unseen until its delay has passed.
  transform().localScale = {0, 0, 1};
  pop_ = engine::Tweens::Scale(transform(), engine::Vec3{1, 1, 1}, 0.5f);
  pop_->SetDelay(timeDelay)->SetEase(engine::Ease::OutBack);
  WriteName();
  if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->AddObserver(this, "ChangeLanguage");
  SetShown(objLock, VariableSystem::LevelMax() < levelUnlock);
}

void ChapterBase::WriteName() {
  engine::ui::Label* name = txtName.Get();
  LocalizationManager* lm = LocalizationManager::instance;
  if (!name || !lm) return;
  // Index 2 is written as 3, after the word in capitals.
  name->SetText(lm->GetLocalizedUpper(Key::Chapter) + " " + std::to_string(Index + 1));
}

void ChapterBase::ChangeLanguage(Notification) { WriteName(); }

void ChapterBase::OnDestroy() {
  if (NotificationCenter* center = NotificationCenter::Existing()) center->RemoveObserver(this, "ChangeLanguage");
}

void ChapterBase::Selected() { SetShown(objChoosed, true); }

void ChapterBase::Unselected() { SetShown(objChoosed, false); }

void ChapterBase::_ChapterClick() {
  PlaySoundClick();
  if (UIChooseLevel* list = myParent.Get()) list->ChooseChapter(Index);
}

void ChapterBase::_LockClick() {
  PlaySoundClick();
  if (UIChooseLevel* list = myParent.Get()) list->LockClick(levelUnlock);
}

// ---------------------------------------------------------------- level cell

void LevelChooseBase::Init() {
  levelCurrent = GameManagers::LevelCurrent;
  levelMax = VariableSystem::LevelMax();
  // a level not built yet is shown locked and never loads an empty scene
  if (levelMax < level || !HomeManagers::SceneExists(HomeManagers::LevelSceneName(level))) isLock = true;
  // The lock is settled above, before the cover, the number and the mark are set from it, so a
  // locked cell shows neither number nor mark, even on the current level.
  SetShown(objLock, isLock);
  if (engine::ui::Label* t = txtLevel.Get()) {
    t->gameObject().SetActive(!isLock);
    t->SetText(std::to_string(level + 1));
  }
  SetShown(objSelected, !isLock && level == levelCurrent);
}

void LevelChooseBase::_Click() {
  // A locked cell returns before the click sound, so tapping it does nothing at all.
  if (isLock) return;
  PlaySoundClick();
  GameManagers::LevelCurrent = level;
  if (HomeManagers* hm = HomeManagers::Instance()) hm->LoadLevel(level);
}

// ---------------------------------------------------------------- story cell

void StoryChooseBase::Init() {
  // A hidden cell leaves here before its lock is worked out; _Click then refuses it because it is
  // inactive.
  if (!HomeManagers::SceneExists(engine::EnumName(storyId))) {
    gameObject().SetActive(false);
    return;
  }
  levelMax = VariableSystem::LevelMax();
  // The lock is tested only when both pictures are set; otherwise isLock keeps the value it had.
  if (objLock.Get() && objUnlock.Get()) {
    if (levelMax < levelUnlock) isLock = true;
    SetShown(objLock, isLock);
    SetShown(objUnlock, !isLock);
  }
}

void StoryChooseBase::_Click() {
  if (isLock || !gameObject().ActiveInHierarchy()) return;
  PlaySoundClick();
  // the level after the story is the one played next; a replayed story never moves the frontier
  GameManagers::LevelCurrent = levelUnlock;
  if (HomeManagers* hm = HomeManagers::Instance()) hm->LoadStory(storyId);
}

// ---------------------------------------------------------------- chapter page

void LevelChapterBase::Awake() {
  // The lists are rebuilt from the objects below the page, so cells need no wiring in the scene
  // data.
  lstLevel.clear();
  lstStory.clear();
  for (LevelChooseBase* c : gameObject().GetComponentsInChildren<LevelChooseBase>(true)) lstLevel.emplace_back(c);
  for (StoryChooseBase* c : gameObject().GetComponentsInChildren<StoryChooseBase>(true)) lstStory.emplace_back(c);
}

void LevelChapterBase::Init() {
  Open();
  for (auto& c : lstLevel)
    if (LevelChooseBase* cell = c.Get()) cell->Init();
  for (auto& c : lstStory)
    if (StoryChooseBase* cell = c.Get()) cell->Init();
}

// ---------------------------------------------------------------- the list

void UIChooseLevel::Init() {
  levelCurrent = GameManagers::LevelCurrent;
  Open();
  // The gold bar is hidden while the list is open; _BackClick brings it back.
  if (HomeManagers* hm = HomeManagers::Instance())
    if (UIBarGold* gold = hm->uiBarGold.Get()) gold->Close();
  SetShown(objLockNotification, false);
  if (lstChapter.empty()) return;
  int c = ChapterOfLevel(levelCurrent);
  // Scrolls the column to the current chapter: level 20 is in chapter 3, so with a spacing of 84
  // the offset is 168. Chapter 1 stays at 0.
  if (engine::ui::RectTransform* content = rectContent.Get())
    content->anchoredPosition.y = c >= 2 ? chapterSpace * static_cast<float>(c - 1) : 0;
  for (size_t i = 0; i < lstChapter.size(); ++i)
    if (ChapterBase* header = lstChapter[i].Get()) {
      // Headers pop in one after another, with delays of 0.1, 0.2, 0.3 and so on down the list.
      header->Init(0.1f * static_cast<float>(i + 1));
      if (static_cast<int>(i) == c - 1)
        header->Selected();
      else
        header->Unselected();
    }
  // Pages count from 0. A negative current level gives chapter 0, so no header is selected and
  // ShowPage(-1) leaves every page closed.
  ShowPage(c - 1);
}

void UIChooseLevel::ChooseChapter(int index) {
  for (size_t i = 0; i < lstChapter.size(); ++i)
    if (ChapterBase* header = lstChapter[i].Get()) {
      // The tapped header's Index is compared with positions in lstChapter, so each Index must
      // equal the header's place in that list, and lstLevel must hold the pages in the same order.
      if (static_cast<int>(i) == index) {
        header->Selected();
        ShowPage(index);
      } else {
        header->Unselected();
      }
    }
}

void UIChooseLevel::ShowPage(int page) {
  // All pages are closed first, so at most one is open afterwards. An index out of range or an
  // unset page leaves shownPage_ at -1.
  for (auto& p : lstLevel)
    if (LevelChapterBase* pg = p.Get()) pg->Close();
  shownPage_ = -1;
  if (page < 0 || page >= static_cast<int>(lstLevel.size())) return;
  if (LevelChapterBase* pg = lstLevel[static_cast<size_t>(page)].Get()) {
    pg->Init();
    shownPage_ = page;
  }
}

void UIChooseLevel::LockClick(int levelUnlock) {
  engine::SceneObject* notice = objLockNotification.Get();
  if (!notice) return;
  if (engine::ui::Label* t = txtLockNotification.Get())
    if (LocalizationManager* lm = LocalizationManager::instance)
      t->SetText(lm->GetLocalizedUpper(Key::Level) + " " + std::to_string(levelUnlock + 1));
  // The text is written before the notice is switched on, and the tween restarts last, so that a
  // repeated tap plays the opening again.
  notice->SetActive(true);
  RestartTweens(*notice, "Open");
}

void UIChooseLevel::_BackClick() {
  PlaySoundClick();
  // Escape comes here too, through Back, so both ways out restore the gold bar.
  if (HomeManagers* hm = HomeManagers::Instance())
    if (UIBarGold* gold = hm->uiBarGold.Get()) gold->Open();
  Close();
}

PINFOLD_COMPONENT(ChapterBase);
PINFOLD_COMPONENT(LevelChooseBase);
PINFOLD_COMPONENT(StoryChooseBase);
PINFOLD_COMPONENT(LevelChapterBase);
PINFOLD_COMPONENT(UIChooseLevel);

}  // namespace game
