/*
 * Runs a story scene from its first picture to the loading of the next scene. Start binds the
 * controller's two hooks and calls StartGame, which sets up camera and hero and hands over to the
 * IEStartGame routine. The end comes through LevelCompleted or straight through SetWin, called by
 * the timeline or by the hooks; isEnded lets only the first pass go on to LoadNext, directly or
 * after the rating prompt. Controller, camera and audio are looked up at each use and skipped when
 * absent.
 */
#include "game/story/story_base.h"

#include "engine/base/log.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "game/actors/player.h"
#include "game/actors/player_animation.h"
#include "game/core/game_camera.h"
#include "game/core/game_controller.h"
#include "game/core/level_base.h"
#include "game/foundation/audio_manager.h"
#include "game/progress/game_managers.h"
#include "game/progress/variable_system.h"
#include "game/services/remote_config.h"
#include "game/ui/ui_dialogs.h"
#include "game/ui/ui_fade.h"

namespace game {

namespace Log = engine::Log;

namespace {
// An unset or vanished marker gives null. The camera calls pass that null on, while the hero's
// spawn tests for it.
engine::Transform* MarkerOf(const engine::ObjRef& r) {
  engine::SceneObject* o = r.Get();
  return o ? &o->transform : nullptr;
}
}  // namespace

// --- start -------------------------------------------------------------------

void StoryBase::Start() {
  levelCurrent = GameManagers::LevelCurrent;
  levelMax = VariableSystem::LevelMax();
  // Plain assignment: the story replaces whatever was bound, and its bindings die with it.
  GameController::SetWin.Set(this, [this] { SetWin(); });
  GameController::LevelCompleted.Set(this, [this] { LevelCompleted(); });
  Log::Info("===============> Story: {}", engine::EnumName(storyId));
  HideLevelHud();
  StartGame();
}

// The order matters: the first step sets the close zoom at once, and the second zoom starts from
// there. With the defaults the view goes from 4 to 5.5 in 2 seconds without delay.
void StoryBase::StartGame() {
  PlaceCameraAndHero();
  SetHeroSkins();
  if (GameCamera* camera = Camera()) {
    camera->SetMoveTarget(MarkerOf(cameraTransformTarget), cameraSpeedMoveTarget, true);
    camera->Zoom(cameraZoomOut, cameraTimeZoomOut, cameraDelayZoomOut);
  }
  StartPlay();
}

void StoryBase::PlaceCameraAndHero() {
  if (GameManagers* gm = GameManagers::Instance()) gm->PlayInGameMusic();
  if (GameCamera* camera = Camera()) {
    camera->SetPosition(MarkerOf(cameraTransformOrigin));
    camera->Zoom(cameraZoomIn, 0, 0);
  }
  GameController* gc = GameController::Instance();
  if (engine::Transform* start = MarkerOf(playerStartPosition); start && gc) {
    engine::Vec3 p = start->Position();
    gc->PlayerSpawn(engine::Vec2{p.x, p.y});
    // The controller owns the spawning, so the hero is read back from it afterwards. Without a
    // start marker or controller player stays unset, and the hero helpers below do nothing.
    player = gc->player;
    if (Player* hero = player.Get()) hero->SetCheckOnGround(false);
  }
}

void StoryBase::StartPlay() {
  if (GameController* gc = GameController::Instance()) gc->SetGameState(GameState::Play);
  StartRoutine(IEStartGame());
}

// The default timeline only waits once and ends nothing. A script that keeps it relies on the
// scene or the hooks for its completion.
engine::Routine StoryBase::IEStartGame() { co_await engine::WaitForSeconds{0}; }

void StoryBase::SetHeroSkins() {
  if (PlayerAnimation* anim = HeroAnimation()) anim->SetSkinPlayer();
}

// --- end -----------------------------------------------------------------------

void StoryBase::LevelCompleted() {
  Log::Info("===============> Story completed: {}", engine::EnumName(storyId));
  if (Player* hero = player.Get()) hero->StopMove();
  SetWin();
  StopSoundLoop();
  GameController::LevelCompleted.RemoveOwner(this);
}

// Both ways to the end meet here. The story is marked as shown before the prompt or the next load,
// so it counts even if the player quits at the prompt.
void StoryBase::SetWin() {
  GameController::SetWin.RemoveOwner(this);
  if (isEnded) return;
  isEnded = true;
  VariableSystem::SetShowStory(storyId, true);
  if (CheckShowRate()) {
    GameController* gc = GameController::Instance();
    // Without a prompt object the rating is passed over and loading goes on, as otherwise no
    // closing would ever call RateAfter.
    if (gc && gc->uiRate.Get()) {
      // Bound before the prompt opens, so that its closing finds the handler.
      UIRate::RateAfter.Set(this, [this] { RateAfter(); });
      StartRoutine(IEShowRate());
      return;
    }
  }
  LoadNext();
}

engine::Routine StoryBase::IEShowRate() {
  GameController* gc = GameController::Instance();
  engine::Ref<UIFade> fade = gc ? gc->uiFade : engine::Ref<UIFade>{};
  // Tells whether the fade covers the picture: still running, or finished with some alpha left. It
  // captures the handle, not a pointer, because it is asked again after a wait.
  auto dark = [fade] {
    UIFade* f = fade.Get();
    engine::ui::Image* image = f ? f->myImage.Get() : nullptr;
    return f && image && f->gameObject().ActiveInHierarchy() && (f->isFading || image->color.a > 0);
  };
  if (dark()) {
    // A script that calls FadeOn(1) just before completing is waited for until the fade has ended;
    // then the black lifts in 0.3 seconds while the prompt opens.
    co_await engine::WaitUntil{[fade] { return !fade.Get() || !fade.Get()->isFading; }};
    if (UIFade* f = fade.Get(); f && dark()) f->FadeOff(0.3f);
  }
  gc = GameController::Instance();
  if (UIRate* rate = gc ? gc->uiRate.Get() : nullptr) rate->Init(false);
}

bool StoryBase::CheckShowRate() {
  // All three must hold: not rated yet, the remote ShowRateLevel flag off, and isShowRate set in
  // the scene, which is off by default.
  return !VariableSystem::IsShowRated() && !RemoteConfigManager::Config().data.ShowRateLevel && isShowRate;
}

void StoryBase::RateAfter() {
  // The hook belongs to UIRate, not to this story, so it is released before the next scene loads.
  UIRate::RateAfter.RemoveOwner(this);
  LoadNext();
}

void StoryBase::LoadNext() {
  // isLoadLevel wins over isLoadStory and is on by default, so a scene leading to another story
  // must clear it.
  if (isLoadLevel) {
    if (level < VariableSystem::LevelLimited - 1) {
      // The level after the story is the one being played: from the story list
      // the current level still names the frontier, and a win there would raise it.
      GameManagers::LevelCurrent = level;
      GameController::LoadGamePlayWith(LevelBase::LevelSceneName(level));
    } else if (GameController* gc = GameController::Instance()) {
      gc->HomeLoadAsyncScene();
    }
  } else if (isLoadStory) {
    // The enumerator's name is used as the scene name, so the two have to match.
    GameController::LoadGamePlayWith(engine::EnumName(storyLoad));
  }
}

// --- sounds --------------------------------------------------------------------------

void StoryBase::PlaySound(const engine::AudioClip& clip, float volume) {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(clip, volume);
}

void StoryBase::PlaySoundCheckLoop(const engine::AudioClip& clip, float volume, bool isLoop) {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundCheckLoop(clip, volume, isLoop);
}

// Reaches only the audio service; a clip started by PlaySoundTest has its own source and plays on.
void StoryBase::StopSoundLoop() {
  if (AudioManager* audio = AudioManager::Instance()) audio->StopSoundSingle();
}

void StoryBase::PlaySoundTest(const engine::AudioClip& clip, bool isLoop) {
  // the player's sound switch holds here too, though this source is not the audio service's
  if (!AudioManager::IsSoundOn()) return;
  engine::AudioSource* source = soundTest_.Get();
  // The source is added on first use and kept for later calls.
  if (!source) soundTest_ = source = gameObject().AddComponent<engine::AudioSource>();
  source->Stop();
  source->SetClip(clip);
  source->SetLoop(isLoop);
  source->SetVolume(1);
  source->Play();
}

// --- timeline helpers -----------------------------------------------------------------

GameCamera* StoryBase::Camera() { return GameCamera::Instance(); }

void StoryBase::HideLevelHud() {
  GameController* gc = GameController::Instance();
  if (!gc) return;
  gc->SetLevelCurrentText(false);
  gc->SetButtonHintActive(false);
  gc->SetButtonReplayActive(false);
}

void StoryBase::FadeOn(float duration) {
  GameController* gc = GameController::Instance();
  if (UIFade* fade = gc ? gc->uiFade.Get() : nullptr) fade->FadeOn(duration);
}

void StoryBase::FadeOff(float duration) {
  GameController* gc = GameController::Instance();
  if (UIFade* fade = gc ? gc->uiFade.Get() : nullptr) fade->FadeOff(duration);
}

void StoryBase::SetMusicVolume(float volume) {
  if (AudioManager* audio = AudioManager::Instance()) audio->SetVolume(volume, false, 0);
}

void StoryBase::Show(const engine::ObjRef& object, bool active) {
  if (engine::SceneObject* o = object.Get()) o->SetActive(active);
}

void StoryBase::Play(const engine::Ref<engine::TweenAnimation>& tween) {
  if (engine::TweenAnimation* t = tween.Get()) {
    t->gameObject().SetActive(true);
    engine::TweenAnimation::RestartById(t->gameObject(), t->id);
  }
}

void StoryBase::FlyTo(const engine::ObjRef& object, const engine::ObjRef& marker, float duration) {
  engine::SceneObject* o = object.Get();
  engine::SceneObject* m = marker.Get();
  if (!o || !m) return;
  o->SetActive(true);
  engine::Vec3 to = m->transform.Position();
  // The object keeps its own depth: from z 2 to a marker at (5, 3, 9) it ends at (5, 3, 2).
  engine::Tweens::Move(o->transform, engine::Vec3{to.x, to.y, o->transform.Position().z}, duration)
      ->SetEase(engine::Ease::Linear);
}

PlayerAnimation* StoryBase::HeroAnimation() const {
  Player* hero = player.Get();
  return hero ? hero->playerAnimation.Get() : nullptr;
}

void StoryBase::HeroWalk(float speed, DIRECTION direction) {
  if (Player* hero = player.Get()) hero->StartMove(speed, direction);
}

void StoryBase::HeroRun(float speed, DIRECTION direction) {
  if (PlayerAnimation* anim = HeroAnimation()) anim->PlayRun();
  HeroWalk(speed, direction);
}

void StoryBase::HeroStop() {
  if (Player* hero = player.Get()) hero->StopMove();
}

PINFOLD_COMPONENT(StoryBase);

}  // namespace game
