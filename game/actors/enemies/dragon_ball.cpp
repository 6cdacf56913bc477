/*
 * Runs the dragon ball scene as one timed routine. StartDragon reports a short list but starts the
 * routine anyway. The routine shows the balls, opens them in list order, then swaps the background
 * for the effect and switches its own object off.
 */
#include "game/actors/enemies/dragon_ball.h"

#include "engine/base/log.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene_object.h"
#include "game/foundation/audio_manager.h"

namespace game {

namespace {
void Play(const engine::AudioClip& clip) {
  if (!clip) return;
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(clip, 1);
}
}  // namespace

void DragonBall::StartDragon() {
  if (lstBall.size() < 4)
    engine::Log::Error(engine::Component::Describe() + ": field lstBall holds " + std::to_string(lstBall.size()) +
                       " balls, at least 4 are needed; the missing ones are skipped");
  StartRoutine(IEStartDragon());
}

// A missing entry (short list, or a ball destroyed) is skipped.
void DragonBall::ShowBall(size_t index) {
  if (index >= lstBall.size()) return;
  if (engine::TweenAnimation* ball = lstBall[index].Get()) ball->gameObject().SetActive(true);
}

engine::Routine DragonBall::IEStartDragon() {
  // the second ball (index 1) is already in view
  for (size_t index : {size_t{0}, size_t{2}, size_t{3}}) {
    ShowBall(index);
    // A missing ball still takes its second, so this phase lasts 3 x 1 = 3 seconds.
    co_await engine::WaitForSeconds{1};
  }
  // Covers the whole list, including the ball already in view. Four balls take 4 x 0.5 = 2
  // seconds, so with the pause after the loop the effect comes at about 3 + 2 + 0.5 = 5.5 seconds.
  for (size_t i = 0; i < lstBall.size(); ++i) {
    if (engine::TweenAnimation* ball = lstBall[i].Get()) engine::TweenAnimation::RestartById(ball->gameObject(), "Open");
    Play(ballMoveClip);
    co_await engine::WaitForSeconds{0.5};
  }
  co_await engine::WaitForSeconds{0.5};
  if (engine::SceneObject* bg = objBackground.Get()) bg->SetActive(false);
  if (engine::SceneObject* fx = objEffect.Get()) fx->SetActive(true);
  Play(effectClip);
  // Kept last, because this is the object that runs the routine.
  gameObject().SetActive(false);
}

PINFOLD_COMPONENT(DragonBall);

}  // namespace game
