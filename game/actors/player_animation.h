#pragma once
// The hero's animation component: named animations on the hero skeleton and
// its skins. The operations the level lifecycle uses are declared here.
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace game {

class PlayerAnimation : public engine::Component {
  PINFOLD_TYPE(PlayerAnimation)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {}

  virtual void PlayIdle() { current = "idle"; }
  virtual void PlayWin() { current = "win"; }
  virtual void PlayRun() { current = "run"; }
  virtual void PlayFrighten() { current = "frightened"; }
  virtual void SetNormalSKin() {}
  // The saved selected skin, by its number.
  void SetSkinPlayer();

  // Name of the animation last asked for.
  std::string current;
};

}  // namespace game
