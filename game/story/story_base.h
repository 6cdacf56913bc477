#pragma once
// The base of every story script but the first: it takes over the
// controller's win and completion hooks, puts the camera, the music and the
// hero in place, runs the script's timeline, and at the end marks the story
// as shown, offers the rating prompt when due and loads what comes next
// (a level, another story, or nothing).
//
// A script overrides IEStartGame (its timeline) and now and then StartGame,
// SetWin or the start-up handler:
//   engine::Routine IEStartGame() override {
//     HeroWalk(1, DIRECTION::Right);
//     co_await engine::WaitForSeconds{1};
//     HeroRun(4, DIRECTION::Right);  // into the scene's LevelCompleted zone
//   }
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/fields.h"
#include "engine/scene/handle.h"
#include "engine/tween/tween_animation.h"
#include "game/actors/directions.h"
#include "game/foundation/singleton.h"
#include "game/story/story.h"

namespace game {

class GameCamera;
class Player;
class PlayerAnimation;

class StoryBase : public Singleton<StoryBase> {
  PINFOLD_TYPE(StoryBase)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    Singleton<StoryBase>::Describe(f);
    f.Field("storyId", &StoryBase::storyId);
    f.Field("playerStartPosition", &StoryBase::playerStartPosition);
    f.Field("isLoadLevel", &StoryBase::isLoadLevel);
    f.Field("level", &StoryBase::level);
    f.Field("isLoadStory", &StoryBase::isLoadStory);
    f.Field("storyLoad", &StoryBase::storyLoad);
    f.Field("isShowRate", &StoryBase::isShowRate);
    f.Field("cameraZoomIn", &StoryBase::cameraZoomIn);
    f.Field("cameraZoomOut", &StoryBase::cameraZoomOut);
    f.Field("cameraTimeZoomOut", &StoryBase::cameraTimeZoomOut);
    f.Field("cameraDelayZoomOut", &StoryBase::cameraDelayZoomOut);
    f.Field("cameraSpeedMoveTarget", &StoryBase::cameraSpeedMoveTarget);
    f.Field("cameraTransformOrigin", &StoryBase::cameraTransformOrigin);
    f.Field("cameraTransformTarget", &StoryBase::cameraTransformTarget);
    f.Method("LevelCompleted", &StoryBase::LevelCompleted);
    f.Method("StopSoundLoop", &StoryBase::StopSoundLoop);
  }

  // --- scene data
  Story storyId = Story::Story00;
  engine::ObjRef playerStartPosition;  // no hero when unset
  bool isLoadLevel = true;
  int level = 0;  // zero-based: the level played after the story
  bool isLoadStory = false;
  Story storyLoad = Story::Story00;
  bool isShowRate = false;
  float cameraZoomIn = 4;
  float cameraZoomOut = 5.5f;
  float cameraTimeZoomOut = 2;
  float cameraDelayZoomOut = 0;
  float cameraSpeedMoveTarget = 4;
  engine::ObjRef cameraTransformOrigin;
  engine::ObjRef cameraTransformTarget;

  // --- run-time state
  engine::Ref<Player> player;
  int levelCurrent = 0;
  int levelMax = 0;
  bool isEnded = false;  // the end has run: a second completion loads nothing twice

  // --- lifecycle: the start-up handler
  void Start() override;

  // --- overridable operations, in the order they run
  virtual void StartGame();
  virtual engine::Routine IEStartGame();
  virtual void SetWin();
  virtual bool CheckShowRate();
  virtual void RateAfter();
  virtual void SetHeroSkins();
  virtual void LevelCompleted();
  virtual void PlaySound(const engine::AudioClip& clip, float volume);
  virtual void PlaySoundCheckLoop(const engine::AudioClip& clip, float volume, bool isLoop);
  virtual void StopSoundLoop();
  // On a source of the story's own, replacing what it played before.
  void PlaySoundTest(const engine::AudioClip& clip, bool isLoop);

  // --- timeline helpers for every story scene; each does nothing when what it needs is absent
  static GameCamera* Camera();
  // A story has no level number, no replay and no hint: the gameplay scene's HUD goes.
  static void HideLevelHud();
  // The full-screen fade of the gameplay scene.
  static void FadeOn(float duration);
  static void FadeOff(float duration);
  static void SetMusicVolume(float volume);  // at once
  static void Show(const engine::ObjRef& object, bool active);
  // Shows the tween's object and plays it, and its children's tweens of the same id, from the start.
  static void Play(const engine::Ref<engine::TweenAnimation>& tween);
  // Shows the object and sends it to the marker in a straight line.
  static void FlyTo(const engine::ObjRef& object, const engine::ObjRef& marker, float duration);

 protected:
  // The first steps of the start: the in-game music, the camera at its origin
  // and zoomed in, the hero spawned at its marker (none without one).
  void PlaceCameraAndHero();
  // The last: the play state Play and the timeline.
  void StartPlay();
  // The step shared by the end and the closing of the rating prompt: the
  // next level (home past the last one), the next story, or nothing.
  void LoadNext();
  // Opens the rating prompt over the story's last picture: a fade the story
  // ended on runs to black and is then lifted, as the prompt would sit under it.
  engine::Routine IEShowRate();

  // --- the hero's moves, skipped without a hero
  PlayerAnimation* HeroAnimation() const;
  void HeroWalk(float speed, DIRECTION direction);  // moves without changing the animation
  void HeroRun(float speed, DIRECTION direction);   // with the run animation
  void HeroStop();

 private:
  engine::Ref<engine::AudioSource> soundTest_;
};

}  // namespace game
