#include "game/ui/ui_loading.h"

#include "engine/scene/registry.h"

namespace game {

void UILoading::Init(std::vector<std::shared_ptr<engine::AsyncOperation>> _scenes) {
  scenesToLoad = std::move(_scenes);
  progress = 0;
  Open();
}

void UILoading::Update() {
  if (scenesToLoad.empty()) return;
  float sum = 0;
  for (auto& op : scenesToLoad) sum += op ? op->progress : 1.0f;
  progress = sum / static_cast<float>(scenesToLoad.size());
}

void UILoadingFake::Init(float _duration) {
  progress = 0;
  speed = _duration > 0 ? 1 / _duration : 0;
  Open();
}

void UILoadingFake::Update() {
  if (!isOpened || speed <= 0) return;
  progress += speed * 100 * static_cast<float>(engine::Runtime::Current()->clock.deltaTime);
  if (progress >= 100) {
    progress = 100;
    Close();
  }
}

PINFOLD_COMPONENT(UILoading);
PINFOLD_COMPONENT(UILoadingFake);

}  // namespace game
