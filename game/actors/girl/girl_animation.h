#pragma once
// The girl's skeletal animation: one named animation per mood, walk and
// death, and two skins (with and without the face mask). Every name is scene
// data of the girl template; an empty name makes its operation do nothing.
#include <string>

#include "engine/scene/fields.h"
#include "game/foundation/setup_animation.h"

namespace game {

class GirlAnimation : public SetupAnimation {
  PINFOLD_TYPE(GirlAnimation)
 public:
  // Fixed names every girl skeleton carries.
  static constexpr const char* kRunFear = "chay2";
  static constexpr const char* kHungry = "idle_bi_doi";
  static constexpr const char* kEatApple = "an_tao";

  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    SetupAnimation::Describe(f);
    f.Field("strHappy", &GirlAnimation::strHappy);
    f.Field("strRideAHorse", &GirlAnimation::strRideAHorse);
    f.Field("strIdle", &GirlAnimation::strIdle);
    f.Field("strRun", &GirlAnimation::strRun);
    f.Field("strWin", &GirlAnimation::strWin);
    f.Field("strFear", &GirlAnimation::strFear);
    f.Field("strDeadNormal", &GirlAnimation::strDeadNormal);
    f.Field("strDeadFire", &GirlAnimation::strDeadFire);
    f.Field("strDeadToxic", &GirlAnimation::strDeadToxic);
    f.Field("strDeadShockWave", &GirlAnimation::strDeadShockWave);
    f.Field("strStoryLevel13", &GirlAnimation::strStoryLevel13);
    f.Field("strFalling", &GirlAnimation::strFalling);
    f.Field("strIdleFear", &GirlAnimation::strIdleFear);
    f.Field("strNormalSkin", &GirlAnimation::strNormalSkin);
    f.Field("strFaceMaskNormalSkin", &GirlAnimation::strFaceMaskNormalSkin);
    f.Method("PlayHappy", &GirlAnimation::PlayHappy);
    f.Method("PlayRideAHorse", &GirlAnimation::PlayRideAHorse);
    f.Method("PlayIdle", &GirlAnimation::PlayIdle);
    f.Method("PlayIdleFear", &GirlAnimation::PlayIdleFear);
    f.Method("PlayRun", &GirlAnimation::PlayRun);
    f.Method("PlayRunFear", &GirlAnimation::PlayRunFear);
    f.Method("PlayWin", &GirlAnimation::PlayWin);
    f.Method("PlayFear", &GirlAnimation::PlayFear);
    f.Method("PlayFalling", &GirlAnimation::PlayFalling);
    f.Method("PlayHungry", &GirlAnimation::PlayHungry);
    f.Method("PlayStoryLevel13", &GirlAnimation::PlayStoryLevel13);
    f.Method("PlayEatApple", &GirlAnimation::PlayEatApple);
  }

  // --- scene data: animation and skin names
  std::string strHappy, strRideAHorse, strIdle, strRun, strWin, strFear;
  std::string strDeadNormal, strDeadFire, strDeadToxic, strDeadShockWave;
  std::string strStoryLevel13, strFalling, strIdleFear;
  std::string strNormalSkin, strFaceMaskNormalSkin;

  // --- operations
  virtual void PlayHappy();
  virtual void PlayRideAHorse();
  virtual void PlayIdle();
  virtual void PlayIdleFear();
  virtual void PlayRun();
  virtual void PlayRunFear();
  virtual void PlayWin();
  virtual void PlayFear();
  virtual void PlayFalling();
  virtual void PlayDeadNormal();
  virtual void PlayDeadFire();
  virtual void PlayDeadShockWave();
  virtual void PlayDeadToxic();
  virtual void PlayHungry();
  virtual void PlayStoryLevel13();
  // Needs both skin names; with one of them missing the skin stays as it is.
  virtual void SetNormalSkin(bool isFaceMask);
  void PlayEatApple();
};

}  // namespace game
