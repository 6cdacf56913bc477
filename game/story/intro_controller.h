#pragma once
// The intro of the very first start: its manager spawns the hero, lets the
// camera follow him, plays the walk-in with its sounds, hands over to the
// treasure panel, and when the running hero reaches the end zone marks the
// intro as seen and loads the first story.
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/handle.h"
#include "game/foundation/singleton.h"

namespace game {

class Player;
class UIIntroPart01;
class UILoading;

// Follows the hero horizontally while isMovePlayer.
class IntroCamera : public engine::Component {
  PINFOLD_TYPE(IntroCamera)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    f.Field("isMovePlayer", &IntroCamera::isMovePlayer);
    f.Field("speedMovePlayer", &IntroCamera::speedMovePlayer);
  }

  // --- scene data
  bool isMovePlayer = false;
  float speedMovePlayer = 5;

  // --- run-time state
  engine::ObjRef playerTransform;  // fetched from the intro's manager when unknown

  void LateUpdate() override;
};

class IntroController : public Singleton<IntroController> {
  PINFOLD_TYPE(IntroController)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    Singleton<IntroController>::Describe(f);
    f.Field("cameraMain", &IntroController::cameraMain);
    f.Field("playerSpawnPosition", &IntroController::playerSpawnPosition);
    f.Field("heroTemplate", &IntroController::heroTemplate);
    f.Field("fallOnTheHeadClip", &IntroController::fallOnTheHeadClip);
    f.Field("surpriseClip", &IntroController::surpriseClip);
    f.Field("musicPart1", &IntroController::musicPart1);
    f.Field("musicPart2", &IntroController::musicPart2);
    f.Field("huytSaoClip", &IntroController::huytSaoClip);
    f.Field("uiIntroPart01", &IntroController::uiIntroPart01);
    f.Field("uiLoading", &IntroController::uiLoading);
    f.Method("StartLevel", &IntroController::StartLevel);
    f.Method("PlayMusicPart2", &IntroController::PlayMusicPart2);
    f.Method("DoneUIShowMap", &IntroController::DoneUIShowMap);
    f.Method("_DoneTarget1", &IntroController::_DoneTarget1);
    f.Method("_DoneLevel", &IntroController::_DoneLevel);
  }

  // --- scene data
  engine::Ref<IntroCamera> cameraMain;
  engine::ObjRef playerSpawnPosition;
  std::string heroTemplate;
  engine::AudioClip fallOnTheHeadClip, surpriseClip, musicPart1, musicPart2, huytSaoClip;
  engine::Ref<UIIntroPart01> uiIntroPart01;
  engine::Ref<UILoading> uiLoading;

  // --- run-time state
  engine::Ref<Player> player;  // the spawned hero
  bool isDone = false;

  // --- lifecycle: the intro starts when the manager is first updated
  void Start() override;

  // --- operations, in the order they run
  void StartLevel();
  void PlayMusicPart2();
  // The treasure is open: the hero's second part, then his run to the end.
  void DoneUIShowMap();
  // Called by the scene's first zone: the camera stops following.
  void _DoneTarget1();
  // Called by the scene's end zone.
  void _DoneLevel();

 private:
  engine::Routine IEStartTimeline();
};

}  // namespace game
