#pragma once
// The hero's steps in the intro and the first story, called by animation
// events of the hero skeleton and by the intro and story scripts.
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/handle.h"

namespace game {

class Player;

class PlayerLevel : public engine::Component {
  PINFOLD_TYPE(PlayerLevel)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Method("PlayIntroPart01", &PlayerLevel::PlayIntroPart01);
    f.Method("IntroPart01Stun", &PlayerLevel::IntroPart01Stun);
    f.Method("IntroPart01End", &PlayerLevel::IntroPart01End);
    f.Method("PlayIntroPart02", &PlayerLevel::PlayIntroPart02);
    f.Method("PlayStory01Part01", &PlayerLevel::PlayStory01Part01);
    f.Method("Story01Part01End", &PlayerLevel::Story01Part01End);
    f.Method("Story01Part02End", &PlayerLevel::Story01Part02End);
  }

  // --- run-time state
  engine::Ref<Player> player;

  void Awake() override;

  virtual void PlayIntroPart01();
  virtual void IntroPart01Stun();
  // Opens the intro panel of the intro controller ("UIIntroPart01", its "Init").
  virtual void IntroPart01End();
  virtual void PlayIntroPart02();
  virtual void PlayStory01Part01();
  virtual void Story01Part01End();
  virtual void Story01Part02End();

 private:
  engine::Routine IEIntroPart02Run();
};

}  // namespace game
