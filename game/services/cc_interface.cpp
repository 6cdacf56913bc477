#include "game/services/cc_interface.h"

#include "engine/base/log.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"

namespace game {

void CC_Interface::Awake() {
  if (current && current != this) {
    engine::Runtime::Current()->Destroy(&gameObject());
    return;
  }
  current = this;
}

void CC_Interface::OnDestroy() {
  if (current == this) current = nullptr;
}

void CC_Interface::ShowInterAds(const std::string& where, int level) {
  engine::Log::Info("===========> Show inter ads!");
}

void CC_Interface::ShowRewardAds(std::function<void()> callback, const std::string& where, int level,
                                 std::function<void()> failCallBack) {
  engine::Log::Info("===========> Show reward video!");
}

PINFOLD_COMPONENT(CC_Interface);

}  // namespace game
