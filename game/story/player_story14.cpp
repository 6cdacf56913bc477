/*
 * Plays a scene as two routines in sequence, the first starting the second as its last act. They
 * set animations, sounds and chat objects and wait between them, while the inherited Update does
 * the actual walking. Directed walks are ended by time, and walks to a marker by the isMoveTarget
 * flag.
 */
#include "game/story/player_story14.h"

#include "engine/scene/registry.h"
#include "engine/scene/scene_object.h"
#include "game/story/story_base.h"

namespace game {


void PlayerStory14::PlayPart1() { StartRoutine(IEPart1()); }
void PlayerStory14::PlayPart2() { StartRoutine(IEPart2()); }

void PlayerStory14::FaceLeft() {
  if (PlayerStoryAnimation* a = Anim()) a->SetFlipX(true);
}

void PlayerStory14::Animate(const std::string& name, bool loop) {
  if (PlayerStoryAnimation* a = Anim()) a->SetAnimationPlay(name, loop);
}

engine::Routine PlayerStory14::WalkTo(const engine::ObjRef& marker, float walkSpeed) {
  engine::SceneObject* m = marker.Get();
  // A missing marker ends the walk at once, so the scene goes on instead of waiting.
  if (!m) co_return;
  Animate(strWalk, true);
  StartMoveTarget(&m->transform, walkSpeed, nullptr);
  // StartMoveTarget has just set the flag, so this waits until the walk is over or StopMoveTarget
  // is called.
  co_await engine::WaitUntil{[this] { return !isMoveTarget; }};
}

engine::Routine PlayerStory14::IEPart1() {
  if (PlayerStoryAnimation* a = Anim()) a->Play14part1();
  co_await engine::WaitForSeconds{0.8};
  co_await WalkTo(target1, 3);
  Animate(strIdle, true);
  for (size_t i = 0; i < lstItem.size(); ++i) {
    if (engine::TweenAnimation* item = lstItem[i].Get()) {
      item->gameObject().SetActive(true);
      item->Restart();
    }
    // The clip list may be shorter than the item list: with three items and two clips the third
    // appears without a sound.
    if (i < lstItemClip.size()) PlaySound(lstItemClip[i]);
    co_await engine::WaitForSeconds{1};
  }
  if (engine::TweenAnimation* g = gate.Get()) g->Restart();
  PlaySound(happyClip);
  co_await engine::WaitForSeconds{1};
  // Started before the walk so that the screen darkens while the hero is moving.
  StoryBase::FadeOn(1);
  co_await WalkTo(target2, 3);
  // the fade must be dark before the place changes
  co_await engine::WaitForSeconds{0.7};
  PlayPart2();
}

engine::Routine PlayerStory14::IEPart2() {
  StoryBase::Show(objStep2, true);
  StoryBase::Show(objGate, false);
  if (engine::SceneObject* start = startPosPart2.Get()) SetPosition(&start->transform);
  if (PlayerStoryAnimation* a = Anim()) a->Play14part2();
  // The objects and the hero's position are changed before the fade lifts, so the jump is not
  // seen.
  StoryBase::FadeOff(1);
  Animate(strWalk, true);
  // Covers about 1.5 units per second x 1.5 s = 2.25 units before StopMove.
  StartMove(DIRECTION::Right, 1.5f);
  co_await engine::WaitForSeconds{1.5};
  StopMove();
  Animate(strTalk, true);
  StoryBase::Show(objChat1, true);
  co_await engine::WaitForSeconds{1.5};
  StoryBase::Show(objChat1, false);
  Animate(strIdle, true);
  StoryBase::Show(objChat2, true);
  co_await engine::WaitForSeconds{3.5};
  StoryBase::Show(objChat2, false);
  Animate(strSurprise, false);
  PlaySound(surpriseClip);
  co_await engine::WaitForSeconds{0.8};
  FaceLeft();
  Animate(strWalk, true);
  // Walks back about 2 x 2 = 4 units; without the StopMove below he would keep going.
  StartMove(DIRECTION::Left, 2);
  co_await engine::WaitForSeconds{2};
  StopMove();
}

PINFOLD_COMPONENT(PlayerStory14);

}  // namespace game
