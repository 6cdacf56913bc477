#pragma once
// The level list of the home screen: a column of seventeen chapter headers
// and the chosen chapter's page of level and story cells, from which unlocked
// levels and stories are replayed. It opens on the chapter of the current
// level. Each header's Index and levelUnlock, each cell's level, storyId and
// levelUnlock, and the layout are scene data.
#include <string>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/tween/tween.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/foundation/notification_center.h"
#include "game/story/story.h"
#include "game/ui/ui_base.h"

namespace game {

class UIChooseLevel;

// The chapter (1 to 17) of a zero-based level index; 0 for a negative index.
int ChapterOfLevel(int level);

// One chapter header: "CHAPTER 3", a highlight while chosen, a lock cover until reached.
class ChapterBase : public UIBase {
  PINFOLD_TYPE(ChapterBase)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    UIBase::Describe(f);
    f.Field("Index", &ChapterBase::Index);
    f.Field("myParent", &ChapterBase::myParent);
    f.Field("objChoosed", &ChapterBase::objChoosed);
    f.Field("txtName", &ChapterBase::txtName);
    f.Field("levelUnlock", &ChapterBase::levelUnlock);
    f.Field("objLock", &ChapterBase::objLock);
    f.Method("_ChapterClick", &ChapterBase::_ChapterClick);
    f.Method("_LockClick", &ChapterBase::_LockClick);
    f.Method("ChangeLanguage", &ChapterBase::ChangeLanguage);
  }

  // scene data
  int Index = 0;
  engine::Ref<UIChooseLevel> myParent;
  engine::ObjRef objChoosed;
  engine::Ref<engine::ui::Label> txtName;
  int levelUnlock = 0;  // the saved maximum level that opens the chapter
  engine::ObjRef objLock;

  void Init(float timeDelay);
  void Selected();
  void Unselected();
  void _ChapterClick();
  void _LockClick();
  // The name follows the language.
  void ChangeLanguage(Notification notification);
  void OnDestroy() override;

 private:
  void WriteName();
  engine::TweenPtr pop_;
};

// One level cell: its number, a lock beyond the saved maximum (or while the
// level's scene does not exist yet), a mark on the current level.
class LevelChooseBase : public UIBase {
  PINFOLD_TYPE(LevelChooseBase)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    UIBase::Describe(f);
    f.Field("level", &LevelChooseBase::level);
    f.Field("objLock", &LevelChooseBase::objLock);
    f.Field("txtLevel", &LevelChooseBase::txtLevel);
    f.Field("objSelected", &LevelChooseBase::objSelected);
    f.Method("_Click", &LevelChooseBase::_Click);
  }

  // scene data
  int level = 0;  // zero-based
  engine::ObjRef objLock;
  engine::Ref<engine::ui::Label> txtLevel;
  engine::ObjRef objSelected;

  // run-time state
  int levelCurrent = 0;
  int levelMax = 0;
  bool isLock = false;  // once locked, locked for the life of the scene

  void Init();
  void _Click();
};

// One story cell: replays its story once the level after it is reached. A
// story whose scene does not exist yet shows no cell.
class StoryChooseBase : public UIBase {
  PINFOLD_TYPE(StoryChooseBase)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    UIBase::Describe(f);
    f.Field("storyId", &StoryChooseBase::storyId);
    f.Field("levelUnlock", &StoryChooseBase::levelUnlock);
    f.Field("objUnlock", &StoryChooseBase::objUnlock);
    f.Field("objLock", &StoryChooseBase::objLock);
    f.Method("_Click", &StoryChooseBase::_Click);
  }

  // scene data
  Story storyId = Story::Story00;
  int levelUnlock = 0;  // the level the story leads to
  engine::ObjRef objUnlock;
  engine::ObjRef objLock;

  // run-time state
  int levelMax = 0;
  bool isLock = false;

  void Init();
  void _Click();
};

// One chapter's page; its cells are the level and story cells below it, in order.
class LevelChapterBase : public UIBase {
  PINFOLD_TYPE(LevelChapterBase)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    UIBase::Describe(f);
  }

  // run-time state: the cells below, gathered when created
  std::vector<engine::Ref<LevelChooseBase>> lstLevel;
  std::vector<engine::Ref<StoryChooseBase>> lstStory;

  void Awake() override;
  void Init();
};

class UIChooseLevel : public UIBase {
  PINFOLD_TYPE(UIChooseLevel)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    UIBase::Describe(f);
    f.Field("rectContent", &UIChooseLevel::rectContent);
    f.Field("chapterSpace", &UIChooseLevel::chapterSpace);
    f.Field("lstChapter", &UIChooseLevel::lstChapter);
    f.Field("lstLevel", &UIChooseLevel::lstLevel);
    f.Field("objLockNotification", &UIChooseLevel::objLockNotification);
    f.Field("txtLockNotification", &UIChooseLevel::txtLockNotification);
    f.Method("Init", &UIChooseLevel::Init);
    f.Method("_BackClick", &UIChooseLevel::_BackClick);
  }

  // scene data
  engine::Ref<engine::ui::RectTransform> rectContent;  // the scrolled column of headers
  float chapterSpace = 84;                             // its offset per chapter
  std::vector<engine::Ref<ChapterBase>> lstChapter;
  std::vector<engine::Ref<LevelChapterBase>> lstLevel;
  engine::ObjRef objLockNotification;
  engine::Ref<engine::ui::Label> txtLockNotification;  // names the level that opens the chapter

  // run-time state
  int levelCurrent = 0;

  void Init();
  void ChooseChapter(int index);
  // A locked chapter was tapped: the notice tells which level opens it.
  void LockClick(int levelUnlock);
  void _BackClick();
  bool ClosesOnBack() const override { return true; }
  void Back() override { _BackClick(); }
  // The page shown, -1 when none.
  int ShownPage() const { return shownPage_; }

 private:
  void ShowPage(int page);
  int shownPage_ = -1;
};

}  // namespace game
