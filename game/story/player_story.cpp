/*
 * Moves the story hero by two flags: isMove for a walk in a direction, isMoveTarget for a walk to
 * a marker. The start and stop calls only store values and set flags; the movement happens in
 * Update, through the story_walk functions, which are given the hero itself and the frame time.
 */
#include "game/story/player_story.h"

#include <string>

#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "game/foundation/audio_manager.h"
#include "game/progress/variable_system.h"
#include "game/story/story_walk.h"

namespace game {

namespace {
float FrameTime() { return static_cast<float>(engine::Runtime::Current()->clock.deltaTime); }
}  // namespace

// --- PlayerStoryAnimation ---------------------------------------------------------

void PlayerStoryAnimation::Event(engine::TrackEntry& entry, const engine::AnimationEvent& e) {
  // An empty key disables the hook, even for an event with an empty name. The hook is static, so
  // its listeners hear every hero that uses this component, not one instance.
  if (!eventUsingKey.empty() && e.name == eventUsingKey && !OnUsingItem.Empty()) OnUsingItem.Fire();
}

// --- PlayerStory ------------------------------------------------------------------------

void PlayerStory::Start() {
  // Skins are named by their number as text, so selection 3 asks for skin "3".
  if (PlayerStoryAnimation* anim = myAnim.Get()) anim->SetSkin(std::to_string(VariableSystem::SkinSelected()));
}

void PlayerStory::Update() {
  Move();
  MoveTarget();
}

void PlayerStory::Move() {
  if (!isMove) return;
  PlaySoundRun();
  story_walk::Step(*this, FrameTime());
}

void PlayerStory::SetPosition(engine::Transform* marker) {
  if (marker) transform().SetPosition(marker->Position());
}

void PlayerStory::StartMove(DIRECTION dir, float _speed) {
  if (_speed != 0) speed = _speed;
  direction = dir;
  isMove = true;
}

void PlayerStory::StopMove() { isMove = false; }

void PlayerStory::StartMoveTarget(engine::Transform* _target, float _speed, std::function<void()> callback) {
  if (_speed != 0) speed = _speed;
  if (_target) target = &_target->Owner();
  if (callback) MoveTargetCallback = std::move(callback);
  // Ends a directed walk; otherwise Update would run both kinds of movement in the same frame.
  isMove = false;
  isMoveTarget = true;
}

void PlayerStory::StopMoveTarget() { isMoveTarget = false; }

void PlayerStory::MoveTarget() { story_walk::MoveTarget(*this, FrameTime()); }

void PlayerStory::PlaySoundRun() { story_walk::Footsteps(*this, FrameTime()); }

void PlayerStory::PlaySound(const engine::AudioClip& clip) {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(clip, 1);
}

PINFOLD_COMPONENT(PlayerStoryAnimation);
PINFOLD_COMPONENT(PlayerStory);

}  // namespace game
