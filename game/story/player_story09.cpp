/*
 * Plays two animation steps; the second also starts a routine that waits timeDelayWalk seconds,
 * then switches to the walk.
 */
#include "game/story/player_story09.h"

#include "engine/scene/registry.h"

namespace game {

void PlayerStory09::PlayStep1() {
  if (PlayerStoryAnimation* anim = Anim()) anim->Play9Part1();
}

void PlayerStory09::PlayStep2() {
  if (PlayerStoryAnimation* anim = Anim()) anim->Play9Part2();
  StartRoutine(IEWalkAfterStep2());
}

engine::Routine PlayerStory09::IEWalkAfterStep2() {
  co_await engine::WaitForSeconds{timeDelayWalk};
  if (PlayerStoryAnimation* anim = Anim()) anim->SetAnimationPlay(strWalk, true);
  // Nothing here ends this walk: isMove stays set until StopMove is called.
  StartMove(DIRECTION::Right, 3.5f);
}

PINFOLD_COMPONENT(PlayerStory09);

}  // namespace game
