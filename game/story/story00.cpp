// Story00, after the intro: the hero walks up to the girl's house and rings;
// nobody opens. He kicks the bottle by the door, it breaks, and the note in it
// tells him where she is; the camera runs to the way out and the first level
// begins. It is not a StoryBase: it sets no shown-flag and offers no rating.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/base/log.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_animation.h"
#include "game/actors/player.h"
#include "game/actors/player_animation.h"
#include "game/actors/player_level.h"
#include "game/core/game_camera.h"
#include "game/core/game_controller.h"
#include "game/foundation/audio_manager.h"
#include "game/foundation/singleton.h"
#include "game/progress/game_managers.h"
#include "game/story/story_base.h"

namespace game {

class Story00 : public Singleton<Story00> {
  PINFOLD_TYPE(Story00)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    Singleton<Story00>::Describe(f);
    f.Field("lstTarget", &Story00::lstTarget);
    f.Field("spawnPlayerTransform", &Story00::spawnPlayerTransform);
    f.Field("dringClip", &Story00::dringClip);
    f.Field("kickBottleClip", &Story00::kickBottleClip);
    f.Field("afterKickBottleClip", &Story00::afterKickBottleClip);
    f.Field("happyClip", &Story00::happyClip);
    f.Field("cameraSize", &Story00::cameraSize);
    f.Field("strKick", &Story00::strKick);
    f.Field("strHappy", &Story00::strHappy);
    f.Field("bell", &Story00::bell);
    f.Field("bottle", &Story00::bottle);
    f.Field("objQuestion", &Story00::objQuestion);
    f.Field("objNote", &Story00::objNote);
  }

  // --- scene data
  std::vector<engine::ObjRef> lstTarget;  // the camera's two markers: the house, the way out
  engine::ObjRef spawnPlayerTransform;
  engine::AudioClip dringClip, kickBottleClip, afterKickBottleClip, happyClip;
  float cameraSize = 5.5f;
  std::string strKick, strHappy;  // the hero's kick and joy
  engine::Ref<engine::TweenAnimation> bell;    // shakes when rung
  engine::Ref<engine::TweenAnimation> bottle;  // flies when kicked
  engine::ObjRef objQuestion;                  // nobody opens
  engine::ObjRef objNote;                      // what the bottle held

  // --- run-time state
  engine::Ref<Player> player;

  void Start() override {
    if (AudioManager* audio = AudioManager::Instance()) audio->SetVolume(0.3f, true, 3);
    if (GameManagers* gm = GameManagers::Instance()) gm->PlayInGameMusic();
    GameController* gc = GameController::Instance();
    if (engine::SceneObject* spawn = spawnPlayerTransform.Get(); spawn && gc) {
      engine::Vec3 p = spawn->transform.Position();
      gc->PlayerSpawn(engine::Vec2{p.x, p.y});
      player = gc->player;
      gc->SetHeroSkins();
    }
    if (gc) gc->SetGameState(GameState::Play);
    StoryBase::HideLevelHud();
    StartRoutine(IETimeline());
  }

 private:
  engine::Transform* Marker(size_t i) const {
    engine::SceneObject* o = i < lstTarget.size() ? lstTarget[i].Get() : nullptr;
    return o ? &o->transform : nullptr;
  }
  PlayerAnimation* Anim() const {
    Player* p = player.Get();
    return p ? p->playerAnimation.Get() : nullptr;
  }
  void Sound(const engine::AudioClip& clip) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(clip, 1);
  }
  engine::Routine IETimeline() {
    if (PlayerAnimation* a = Anim()) a->PlayIdle();
    if (GameCamera* camera = GameCamera::Instance()) {
      camera->SetPosition(Marker(1));
      camera->Zoom(cameraSize, 0, 0);
      camera->SetMoveTarget(Marker(0), 3.5f, true);
    }
    co_await engine::WaitForSeconds{0.2};
    if (Player* p = player.Get()) p->StartMove(1, DIRECTION::Right);
    co_await engine::WaitForSeconds{0.3};
    if (Player* p = player.Get())
      if (PlayerLevel* level = p->playerLevel.Get()) level->PlayStory01Part01();
    co_await engine::WaitForSeconds{2.4};
    if (Player* p = player.Get()) p->StopMove();
    co_await engine::WaitForSeconds{1};
    Sound(dringClip);
    StoryBase::Play(bell);
    co_await engine::WaitForSeconds{3};
    StoryBase::Show(objQuestion, true);
    co_await engine::WaitForSeconds{3.5};
    StoryBase::Show(objQuestion, false);
    Sound(kickBottleClip);
    if (PlayerAnimation* a = Anim()) a->ResetAnimation(strKick, false);
    StoryBase::Play(bottle);
    co_await engine::WaitForSeconds{1};
    Sound(afterKickBottleClip);
    if (engine::TweenAnimation* b = bottle.Get()) b->gameObject().SetActive(false);
    StoryBase::Show(objNote, true);
    co_await engine::WaitForSeconds{1};
    Sound(happyClip);
    if (PlayerAnimation* a = Anim()) a->SetAnimation(strHappy, true);
    co_await engine::WaitForSeconds{0.5};
    if (GameCamera* camera = GameCamera::Instance()) camera->SetMoveTarget(Marker(1), 12, true);
    co_await engine::WaitForSeconds{1.5};
    StoryBase::FadeOn(1);
    co_await engine::WaitForSeconds{1.3};
    engine::Log::Info("===============> Story00 done: the first level");
    GameManagers::LevelCurrent = 0;
    GameController::LoadGamePlayWith("Level00");
  }
};

PINFOLD_COMPONENT(Story00);

}  // namespace game
