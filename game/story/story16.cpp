// Story16: from the hilltop the hero sees the girl's castle far away. He
// points the way, and walks off up the road until he is a dot on it.
#include "engine/scene/registry.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "game/story/player_story_heroes.h"
#include "game/story/story_base.h"

namespace game {

class Story16 : public StoryBase {
  PINFOLD_TYPE(Story16)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    StoryBase::Describe(f);
    f.Field("playerStory", &Story16::playerStory);
    f.Field("target1", &Story16::target1);
    f.Field("strWalk", &Story16::strWalk);
  }

  engine::Ref<PlayerStory16> playerStory;
  engine::ObjRef target1;  // far up the road
  std::string strWalk;

  engine::Routine IEStartGame() override {
    co_await engine::WaitForSeconds{0.5};
    if (PlayerStory16* hero = playerStory.Get()) hero->PlayPart1();
    co_await engine::WaitForSeconds{2.2};
    if (PlayerStory16* hero = playerStory.Get()) hero->PlayPart2();
    co_await engine::WaitForSeconds{1.6};
    if (PlayerStory16* hero = playerStory.Get()) {
      engine::SceneObject* far = target1.Get();
      if (PlayerStoryAnimation* a = hero->Anim()) a->SetAnimationPlay(strWalk, true);
      hero->StartMoveTarget(far ? &far->transform : nullptr, 0, nullptr);
      // going away up the road he gets smaller
      engine::Tweens::Scale(hero->transform(), 0.2f, 4)->SetEase(engine::Ease::Linear);
    }
    co_await engine::WaitForSeconds{4.2};
    FadeOn(1);
    LevelCompleted();
  }
};

PINFOLD_COMPONENT(Story16);

}  // namespace game
