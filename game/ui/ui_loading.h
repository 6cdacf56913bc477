#pragma once
// The loading panel that follows a list of scene loads.
#include <memory>
#include <vector>

#include "engine/scene/runtime.h"
#include "game/ui/ui_base.h"

namespace game {

class UILoading : public UIBase {
  PINFOLD_TYPE(UILoading)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    UIBase::Describe(f);
  }

  // run-time state
  float progress = 0;
  std::vector<std::shared_ptr<engine::AsyncOperation>> scenesToLoad;

  void Init(std::vector<std::shared_ptr<engine::AsyncOperation>> _scenes);
  void Update() override;
};

// The timed loading panel: a bar that fills over a fixed time.
class UILoadingFake : public UIBase {
  PINFOLD_TYPE(UILoadingFake)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    UIBase::Describe(f);
  }

  float progress = 0;  // percent
  float speed = 0;     // 1 / duration

  void Init(float _duration);
  void Update() override;
};

}  // namespace game
