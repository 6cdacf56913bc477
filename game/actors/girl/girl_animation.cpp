/*
 * Turns each request for the girl's look into a name passed to the inherited SetAnimation or
 * SetSkin. The flag beside the name is true for lasting states such as idling or running and false
 * for the deaths. The play methods do no checks of their own; only the skin change tests its names
 * first.
 */
#include "game/actors/girl/girl_animation.h"

#include "engine/scene/registry.h"

namespace game {

PINFOLD_COMPONENT(GirlAnimation);

void GirlAnimation::PlayHappy() { SetAnimation(strHappy, false); }
void GirlAnimation::PlayRideAHorse() { SetAnimation(strRideAHorse, true); }
void GirlAnimation::PlayIdle() { SetAnimation(strIdle, true); }
void GirlAnimation::PlayIdleFear() { SetAnimation(strIdleFear, true); }
void GirlAnimation::PlayRun() { SetAnimation(strRun, true); }
void GirlAnimation::PlayRunFear() { SetAnimation(kRunFear, true); }
void GirlAnimation::PlayWin() { SetAnimation(strWin, true); }
void GirlAnimation::PlayFear() { SetAnimation(strFear, true); }
void GirlAnimation::PlayFalling() { SetAnimation(strFalling, true); }
void GirlAnimation::PlayDeadNormal() { SetAnimation(strDeadNormal, false); }
void GirlAnimation::PlayDeadFire() { SetAnimation(strDeadFire, false); }
void GirlAnimation::PlayDeadShockWave() { SetAnimation(strDeadShockWave, false); }
void GirlAnimation::PlayDeadToxic() { SetAnimation(strDeadToxic, false); }
void GirlAnimation::PlayHungry() { SetAnimation(kHungry, false); }
void GirlAnimation::PlayStoryLevel13() { SetAnimation(strStoryLevel13, false); }
void GirlAnimation::PlayEatApple() { SetAnimation(kEatApple, true); }

void GirlAnimation::SetNormalSkin(bool isFaceMask) {
  // Both names are tested though one is used, so the skin can't change one way and then fail to
  // change back.
  if (strNormalSkin.empty() || strFaceMaskNormalSkin.empty()) return;
  SetSkin(isFaceMask ? strFaceMaskNormalSkin : strNormalSkin);
}

}  // namespace game
