#pragma once
// The two loading panels: UILoading follows a list of scene loads, UILoadingFake
// runs a bar for a fixed time and raises LoadDone at the end.
#include <memory>
#include <vector>

#include "engine/routine/routine.h"
#include "engine/scene/handle.h"
#include "engine/scene/hook.h"
#include "engine/scene/runtime.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/ui_base.h"

namespace game {

class UILoading : public UIBase {
  PINFOLD_TYPE(UILoading)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    UIBase::Describe(f);
    f.Field("imgBarLoad", &UILoading::imgBarLoad);
    f.Field("txtProgress", &UILoading::txtProgress);
    f.Field("rectIcon", &UILoading::rectIcon);
  }

  // scene data
  engine::Ref<engine::ui::Image> imgBarLoad;
  engine::Ref<engine::ui::Label> txtProgress;
  engine::Ref<engine::ui::RectTransform> rectIcon;

  // run-time state
  float progress = 0;  // 0 .. 1 over the whole list
  float distance = 0;
  float step = 0;
  float anchoredPositionXOld = 0;
  std::vector<std::shared_ptr<engine::AsyncOperation>> scenesToLoad;

  void Awake() override;
  void Init(std::vector<std::shared_ptr<engine::AsyncOperation>> _scenes);
  // The fraction of the list loaded: finished operations count whole, the current one by its progress.
  static float Fraction(const std::vector<std::shared_ptr<engine::AsyncOperation>>& ops);

 private:
  engine::Routine IELoading();
  void Show();
  engine::TweenPtr iconTween_;
};

class UILoadingFake : public UIBase {
  PINFOLD_TYPE(UILoadingFake)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    UIBase::Describe(f);
    f.Field("barLoad", &UILoadingFake::barLoad);
    f.Field("txtProgress", &UILoadingFake::txtProgress);
    f.Field("rectIcon", &UILoadingFake::rectIcon);
  }

  // Raised when a timed run completes.
  static inline engine::Hook<> LoadDone{"LoadDone"};

  // scene data
  engine::Ref<engine::ui::Image> barLoad;
  engine::Ref<engine::ui::Label> txtProgress;
  engine::Ref<engine::ui::RectTransform> rectIcon;

  // run-time state
  float progress = 0;  // percent
  float speed = 0;     // 1 / duration
  float distance = 0;
  float anchoredPositionXOld = 0;
  int runs = 0;  // timed runs started

  void Awake() override;
  void StartLoad(float timeLoad);
  void LoadComplete();

 private:
  engine::Routine IEText();
  engine::RoutineId textRoutine_{};
  engine::TweenPtr barTween_, iconTween_;
};

}  // namespace game
