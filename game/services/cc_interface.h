#pragma once
// The services facade: every advertisement request of screens and levels
// goes through the one live instance, which callers test for null. It
// forwards to the ad adapter and reports each request to the logger.
#include <functional>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace game {

class CC_Interface : public engine::Component {
  PINFOLD_TYPE(CC_Interface)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("linkPush", &CC_Interface::linkPush);
    f.Method("LoadBanner", &CC_Interface::LoadBanner);
    f.Method("DestroyBanner", &CC_Interface::DestroyBanner);
  }

  static inline CC_Interface* current = nullptr;

  // scene data
  std::string linkPush;

  void Awake() override;
  void OnDestroy() override;

  // `level` is zero-based; the logger gets it one-based.
  virtual void ShowInterAds(const std::string& where, int level);
  virtual void ShowRewardAds(std::function<void()> callback, const std::string& where, int level,
                             std::function<void()> failCallBack);
  virtual void LoadBanner();
  virtual void ShowBanner(const std::string& where, int level);
  virtual void DestroyBanner();
};

}  // namespace game
