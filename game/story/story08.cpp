// Story08: the hero crosses a plank bridge; a rock falls on it and he drops
// into the sea. Cut: he swims for the far shore while the camera draws back
// over the open water, climbs out worn out and trudges up the beach.
#include "engine/audio/audio_clip.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_animation.h"
#include "game/actors/player.h"
#include "game/actors/player_animation.h"
#include "game/core/game_camera.h"
#include "game/progress/variable_system.h"
#include "game/story/player_story08.h"
#include "game/story/story_base.h"

namespace game {

// Two objects play the one hero: the base's player on the bridge and playerStory in the sea.
// IEStartGame switches from the first to the second behind a fade, together with objStep1 and
// objStep2.
class Story08 : public StoryBase {
  PINFOLD_TYPE(Story08)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    StoryBase::Describe(f);
    f.Field("playerStory", &Story08::playerStory);
    f.Field("rock", &Story08::rock);
    f.Field("objBridge", &Story08::objBridge);
    f.Field("objBridgeBroken", &Story08::objBridgeBroken);
    f.Field("objStep1", &Story08::objStep1);
    f.Field("objStep2", &Story08::objStep2);
    f.Field("cameraStep2", &Story08::cameraStep2);
    f.Field("rockClip", &Story08::rockClip);
    f.Field("ohNoClip", &Story08::ohNoClip);
    f.Field("splashClip", &Story08::splashClip);
  }

  engine::Ref<PlayerStory08> playerStory;  // the hero in the sea
  engine::Ref<engine::TweenAnimation> rock;
  engine::ObjRef objBridge, objBridgeBroken;
  engine::ObjRef objStep1, objStep2;  // the bridge, the sea
  engine::ObjRef cameraStep2;
  engine::AudioClip rockClip, ohNoClip, splashClip;

  void StartGame() override {
    SetMusicVolume(0.4f);
    StoryBase::StartGame();
  }

  void SetHeroSkins() override {
    StoryBase::SetHeroSkins();
    // The swimmer is an object of its own, so it gets the selected skin as well, with the number
    // as text: 2 becomes "2".
    if (PlayerStory08* swimmer = playerStory.Get()) swimmer->SetSkin(std::to_string(VariableSystem::SkinSelected()));
  }

  engine::Routine IEStartGame() override {
    if (PlayerAnimation* a = HeroAnimation()) a->PlayIdle();
    co_await engine::WaitForSeconds{1};
    Play(rock);
    // Nothing here listens for the end of the rock's tween; this wait alone times the break, so a
    // change to the tween's length needs a new number here.
    co_await engine::WaitForSeconds{0.95};
    PlaySound(rockClip, 1);
    PlaySound(ohNoClip, 1);
    Show(objBridge, false);
    Show(objBridgeBroken, true);
    if (PlayerAnimation* a = HeroAnimation()) a->PlayFrighten();
    co_await engine::WaitForSeconds{1};
    PlaySound(splashClip, 1);
    co_await engine::WaitForSeconds{0.4};
    FadeOn(1);
    co_await engine::WaitForSeconds{1.2};
    Show(objStep1, false);
    if (Player* hero = player.Get()) hero->gameObject().SetActive(false);
    Show(objStep2, true);
    if (GameCamera* camera = Camera()) {
      engine::SceneObject* at = cameraStep2.Get();
      camera->SetPosition(at ? &at->transform : nullptr);
      camera->SetMoveTarget(nullptr, 0, true);
      // The first zoom sets size 4 at once, the second widens it to 7 over 4 seconds, as long as
      // the swim below lasts. Swapped, the draw back would be lost.
      camera->Zoom(4, 0, 0);
      camera->Zoom(7, 4, 0);
    }
    PlayerStory08* swimmer = playerStory.Get();
    if (swimmer) {
      swimmer->PlaySwimming();
      swimmer->StartMove(DIRECTION::Right, 1);
    }
    FadeOff(1);
    co_await engine::WaitForSeconds{4};
    // The reference is read again because the swimmer may have been destroyed during the wait,
    // which would leave the old pointer dangling.
    if ((swimmer = playerStory.Get())) {
      swimmer->PlayStory08();
      swimmer->SetMoveTarget(0.7f);
      // A swimmer that vanishes on the way also ends the wait; the null test comes first so that
      // isMoveTarget is not read through an empty reference, and the level can still complete.
      co_await engine::WaitUntil{[this] { return !playerStory || !playerStory->isMoveTarget; }};
    }
    co_await engine::WaitForSeconds{0.5};
    FadeOn(1);
    LevelCompleted();
  }
};

PINFOLD_COMPONENT(Story08);

}  // namespace game
