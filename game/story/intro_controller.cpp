/*
 * Runs the intro as a chain of steps. Start sets up the sound and calls StartLevel, which spawns
 * the hero, hands him to the camera and starts the timed sounds. The later steps are separate
 * calls that find the hero again through the player handle and skip him when it is empty. The
 * camera moves on its own in LateUpdate, switched by isMovePlayer.
 */
#include "game/story/intro_controller.h"

#include "engine/base/log.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "game/actors/player.h"
#include "game/actors/player_level.h"
#include "game/foundation/audio_manager.h"
#include "game/progress/variable_system.h"
#include "game/story/ui_intro_part01.h"
#include "game/ui/ui_loading.h"

namespace game {

namespace Log = engine::Log;

// --- IntroCamera -------------------------------------------------------------------

void IntroCamera::LateUpdate() {
  if (!isMovePlayer) return;
  engine::SceneObject* hero = playerTransform.Get();
  if (!hero) {
    IntroController* intro = IntroController::Instance();
    // Fetches the hero from the controller when the handle is empty; following then starts on a
    // later frame.
    if (Player* p = intro ? intro->player.Get() : nullptr) playerTransform = &p->gameObject();
    return;
  }
  engine::Vec3 at = transform().Position();
  // Only x comes from the hero. The camera keeps its own y, so his jumps do not move it, and its z
  // goal is fixed at -10.
  engine::Vec3 aim{hero->transform.Position().x, at.y, -10};
  // Compares x and y only, so a difference in z alone starts no move.
  if (engine::Vec2::Distance(at.xy(), aim.xy()) <= 0.001f) return;
  float dt = static_cast<float>(engine::Runtime::Current()->clock.deltaTime);
  // Limits the step by time: at speed 5 and a frame of 0.02 s the camera moves at most 0.1 units,
  // so it can trail a faster hero.
  transform().SetPosition(engine::MoveTowards(at, aim, speedMovePlayer * dt));
}

// --- IntroController ------------------------------------------------------------------

void IntroController::Start() {
  if (AudioManager* audio = AudioManager::Instance()) {
    audio->SetVolume(0.5f, false, 0);
    audio->PlayMusic(musicPart1, true);
    audio->PlaySoundDelay(huytSaoClip, 1, 0.5f);
  }
  StartLevel();
}

void IntroController::StartLevel() {
  engine::SceneObject* spawn = playerSpawnPosition.Get();
  if (heroTemplate.empty()) {
    Log::Warn(Component::Describe() + ": no hero template, the intro has no hero");
    return;
  }
  engine::Vec3 at = spawn ? spawn->transform.Position() : engine::Vec3{};
  engine::SceneObject* hero = engine::Runtime::Current()->Instantiate(heroTemplate, at, 0);
  player = hero ? hero->GetComponent<Player>() : nullptr;
  Player* p = player.Get();
  // Without a Player the level stops here: the camera is not set to follow and the timed sounds do
  // not start, though the music from Start goes on.
  if (!p) return;
  if (IntroCamera* camera = cameraMain.Get()) {
    camera->playerTransform = hero;
    camera->isMovePlayer = true;
  }
  if (PlayerLevel* level = p->playerLevel.Get()) level->PlayIntroPart01();
  StartRoutine(IEStartTimeline());
}

engine::Routine IntroController::IEStartTimeline() {
  // The sounds come 3 s and 3 + 1.5 = 4.5 s after StartLevel. The audio manager is looked up again
  // after each wait rather than held across it.
  co_await engine::WaitForSeconds{3};
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(fallOnTheHeadClip, 1);
  co_await engine::WaitForSeconds{1.5};
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(surpriseClip, 1);
}

void IntroController::PlayMusicPart2() {
  if (AudioManager* audio = AudioManager::Instance()) {
    // Start set the volume to 0.5; the second track plays at 1.
    audio->SetVolume(1, false, 0);
    audio->PlayMusic(musicPart2, true);
  }
}

void IntroController::DoneUIShowMap() {
  Player* p = player.Get();
  if (PlayerLevel* level = p ? p->playerLevel.Get() : nullptr) level->PlayIntroPart02();
}

void IntroController::_DoneTarget1() {
  if (IntroCamera* camera = cameraMain.Get()) camera->isMovePlayer = false;
}

void IntroController::_DoneLevel() {
  // A second call would request both scenes again.
  if (isDone) return;
  isDone = true;
  Log::Info("===============> Intro done");
  VariableSystem::SetGameIntro(true);
  if (Player* p = player.Get()) p->StopMove();
  engine::Runtime* rt = engine::Runtime::Current();
  auto gameplay = rt->LoadSceneAsync("GamePlay", engine::LoadSceneMode::Single);
  // Requested after GamePlay, whose Single mode replaces the current scenes; Additive lets the
  // story join it. The loading panel gets both operations.
  auto story = rt->LoadSceneAsync("Story00", engine::LoadSceneMode::Additive);
  if (UILoading* loading = uiLoading.Get()) loading->Init({gameplay, story});
}

PINFOLD_COMPONENT(IntroCamera);
PINFOLD_COMPONENT(IntroController);

}  // namespace game
