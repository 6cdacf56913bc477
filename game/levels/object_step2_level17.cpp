/*
 * Moves the group while isMove is set and, once a hero is aboard, pins him to it on each Update.
 * StartMove and StopMove only set state and sound; the movement itself happens in Update. Falling
 * chains them: stop, wait a second in a routine, then start again downwards.
 */
#include "game/levels/object_step2_level17.h"

#include "engine/anim/skeleton_component.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "game/actors/companions/horse_animation.h"
#include "game/actors/girl/girl_animation.h"
#include "game/actors/player.h"
#include "game/actors/player_animation.h"
#include "game/core/game_controller.h"
#include "game/foundation/audio_manager.h"

namespace game {

void ObjectStep2Level17::Update() {
  if (isMove) {
    engine::Transform& t = transform();
    float dt = static_cast<float>(engine::Runtime::Current()->clock.deltaTime);
    // Scaling by frame time makes speed a per-second rate: speed 4 over a 0.02 s frame scales the
    // axis by 0.08.
    engine::Vec2 step = DirectionAxis(t, direction) * (speed * dt);
    t.SetPosition(t.Position() + engine::Vec3{step, 0});
  }
  // Runs after the move so the hero gets this frame's position, and also while the group stands
  // still.
  CarryHero();
}

void ObjectStep2Level17::StartMove(DIRECTION _dir) {
  direction = _dir;
  isMove = true;
  if (_dir == DIRECTION::Left || _dir == DIRECTION::Right)
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundLoop(horseRunClip, 1, 0);
}

void ObjectStep2Level17::StopMove() {
  if (AudioManager* audio = AudioManager::Instance()) audio->StopSoundLoop();
  isMove = false;
}

void ObjectStep2Level17::Falling() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(playerOhNoClip, 1);
  // Clears isMove, so the group holds its place during the routine's one-second wait.
  StopMove();
  StartRoutine(IEFalling());
}

engine::Routine ObjectStep2Level17::IEFalling() {
  if (HorseAnimation* horse = horseAnim.Get()) horse->PlayIdle();
  co_await engine::WaitForSeconds{1};
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(playerFallingClip, 1);
  StartMove(DIRECTION::Down);
  if (HorseAnimation* horse = horseAnim.Get()) horse->PlayFalling();
  if (PlayerAnimation* hero = playerAnim.Get()) hero->PlayFrighten();
  if (GirlAnimation* girl = girlAnim.Get()) girl->PlayFalling();
}

void ObjectStep2Level17::TakeHero() {
  if (carried_) return;
  GameController* gc = GameController::Instance();
  Player* hero = gc ? gc->player.Get() : nullptr;
  if (!hero || hero->IsDead()) return;
  hero->StopMove();
  hero->OffGravity();
  hero->LockPosition();
  // the rider figure stands in for him
  if (auto* figure = hero->GetComponent<engine::SkeletonAnimation>()) figure->SetEnabled(false);
  if (PlayerAnimation* rider = playerAnim.Get()) {
    rider->gameObject().SetActive(true);
    rider->SetSkinPlayer();
  }
  // Set last: it blocks a second boarding and switches CarryHero on. The early returns leave it
  // unset, so a later call can still succeed.
  carried_ = hero;
  CarryHero();
}

void ObjectStep2Level17::CarryHero() {
  Player* hero = carried_.Get();
  if (!hero) return;
  // the win run and the completion zone may start and stop him: he stays on
  hero->StopMove();
  engine::Vec3 at = transform().Position();
  engine::Transform& h = hero->transform();
  // Only x and y follow the group; he keeps his own z.
  h.SetPosition({at.x, at.y, h.Position().z});
}

PINFOLD_COMPONENT(ObjectStep2Level17);

}  // namespace game
