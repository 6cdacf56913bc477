// Story13: meanwhile, in the pirate captain's cave. The girl sits in a cage;
// the captain laughs that the star orbs will be his. She answers that the
// hero will come for her. No hero in this one: two voices and the scene.
#include "engine/audio/audio_clip.h"
#include "engine/scene/registry.h"
#include "game/actors/girl/girl_animation.h"
#include "game/core/game_camera.h"
#include "game/story/director.h"
#include "game/story/story_base.h"

namespace game {

class Story13 : public StoryBase {
  PINFOLD_TYPE(Story13)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    StoryBase::Describe(f);
    f.Field("villain", &Story13::villain);
    f.Field("girlAnim", &Story13::girlAnim);
    f.Field("objChatVillain", &Story13::objChatVillain);
    f.Field("objChatGirl", &Story13::objChatGirl);
    f.Field("cameraTarget2", &Story13::cameraTarget2);
    f.Field("villainClip", &Story13::villainClip);
    f.Field("girlClip", &Story13::girlClip);
  }

  engine::Ref<DirectorAnimation> villain;  // the captain: idle, talk
  engine::Ref<GirlAnimation> girlAnim;
  engine::ObjRef objChatVillain, objChatGirl;
  engine::ObjRef cameraTarget2;  // the girl's side of the cave
  engine::AudioClip villainClip, girlClip;

  engine::Routine IEStartGame() override {
    if (GirlAnimation* g = girlAnim.Get()) g->PlayIdleFear();
    co_await engine::WaitForSeconds{1.2};
    if (DirectorAnimation* v = villain.Get()) v->PlayTalk();
    Show(objChatVillain, true);
    PlaySound(villainClip, 1);
    co_await engine::WaitForSeconds{2.8};
    Show(objChatVillain, false);
    if (DirectorAnimation* v = villain.Get()) v->PlayIdle();
    if (GameCamera* camera = Camera()) {
      engine::SceneObject* t = cameraTarget2.Get();
      camera->SetMoveTarget(t ? &t->transform : nullptr, 2, true);
    }
    co_await engine::WaitForSeconds{0.8};
    if (GirlAnimation* g = girlAnim.Get()) g->PlayHappy();
    Show(objChatGirl, true);
    PlaySound(girlClip, 1);
    co_await engine::WaitForSeconds{2.8};
    Show(objChatGirl, false);
    co_await engine::WaitForSeconds{0.4};
    FadeOn(1);
    LevelCompleted();
  }
};

PINFOLD_COMPONENT(Story13);

}  // namespace game
