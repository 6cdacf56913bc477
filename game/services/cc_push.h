#pragma once
// The cross-promotion service: the promoted game and whether the player
// already followed its link.
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace game {

class CC_Push : public engine::Component {
  PINFOLD_TYPE(CC_Push)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {}

  static inline CC_Push* current = nullptr;
  bool isGameDownloaded = false;

  bool IsGameDownloaded() const { return isGameDownloaded; }
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
