/*
 * Walks a hero that is its own animation component, using the same story_walk functions as the
 * other heroes. Update handles the directed walk with its footsteps first, then the walk to the
 * marker.
 */
#include "game/story/player_story08.h"

#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "game/story/story_walk.h"

namespace game {

void PlayerStory08::Update() {
  float dt = static_cast<float>(engine::Runtime::Current()->clock.deltaTime);
  if (isMove) {
    story_walk::Footsteps(*this, dt);
    story_walk::Step(*this, dt);
  }
  story_walk::MoveTarget(*this, dt);
}

void PlayerStory08::PlayStory08() {
  if (!strStory08.empty()) SetAnimation(strStory08, false);
}

void PlayerStory08::PlaySwimming() {
  if (!strSwimming.empty()) SetAnimation(strSwimming, true);
}

void PlayerStory08::StartMove(DIRECTION dir, float _speed) {
  if (_speed != 0) speed = _speed;
  direction = dir;
  isMove = true;
}

void PlayerStory08::StopMove() { isMove = false; }

void PlayerStory08::SetMoveTarget(float _speed) {
  if (_speed != 0) speed = _speed;
  // Drops the directed walk so that Update does not apply both; the marker itself stays the one in
  // target.
  isMove = false;
  isMoveTarget = true;
}

PINFOLD_COMPONENT(PlayerStory08);

}  // namespace game
