// Story06: the hero and the girl meet again and hug, while the bandits creep
// up behind them; the pair sees them, the bandits charge, and the two run for
// it to the right.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/scene/registry.h"
#include "game/actors/enemies/enemy2.h"
#include "game/actors/girl/girl.h"
#include "game/actors/player_animation.h"
#include "game/story/story_base.h"

namespace game {

class Story06 : public StoryBase {
  PINFOLD_TYPE(Story06)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    StoryBase::Describe(f);
    f.Field("girl", &Story06::girl);
    f.Field("lstEnemy", &Story06::lstEnemy);
    f.Field("objAlert", &Story06::objAlert);
    f.Field("happyClip", &Story06::happyClip);
    f.Field("alertClip", &Story06::alertClip);
  }

  engine::Ref<Girl> girl;
  std::vector<engine::Ref<Enemy2>> lstEnemy;
  engine::ObjRef objAlert;  // the "!" over the pair when they see the bandits
  engine::AudioClip happyClip, alertClip;

  engine::Routine IEStartGame() override {
    if (PlayerAnimation* a = HeroAnimation()) a->PlayStoryLevel13();
    if (Girl* g = girl.Get())
      if (GirlAnimation* a = g->myAnimation.Get()) a->PlayStoryLevel13();
    PlaySound(happyClip, 1);
    // the bandits creep up behind the pair while they hug
    for (auto& e : lstEnemy)
      if (Enemy2* enemy = e.Get()) {
        if (Enemy2Animation* a = enemy->myAnim.Get()) a->PlayWalk();
        enemy->MoveOnStory(0.65f, ATTACKDIRECTION::Right, 0, 0);
      }
    co_await engine::WaitForSeconds{4.4};
    for (auto& e : lstEnemy)
      if (Enemy2* enemy = e.Get()) {
        enemy->StopAttack();
        if (Enemy2Animation* a = enemy->myAnim.Get()) a->PlayStoryLevel13();
      }
    Show(objAlert, true);
    PlaySound(alertClip, 1);
    if (PlayerAnimation* a = HeroAnimation()) a->PlayFrighten();
    if (Girl* g = girl.Get())
      if (GirlAnimation* a = g->myAnimation.Get()) a->PlayFear();
    co_await engine::WaitForSeconds{0.6};
    Show(objAlert, false);
    HeroRun(3, DIRECTION::Right);
    if (Girl* g = girl.Get()) {
      if (GirlAnimation* a = g->myAnimation.Get()) a->PlayRunFear();
      g->StartMove(3, true);
    }
    for (auto& e : lstEnemy)
      if (Enemy2* enemy = e.Get()) enemy->Attack(8, ATTACKDIRECTION::Right, 0, 0.8f);
  }
};

PINFOLD_COMPONENT(Story06);

}  // namespace game
