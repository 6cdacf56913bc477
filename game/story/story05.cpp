// Story05: the hero walks along the castle wall. A cry for help comes from
// behind him; when he reaches the corner (a scene zone calls DoneStep1) he
// turns round, the tower window opens on the girl, he calls back to her and
// runs to the tower.
#include "engine/audio/audio_clip.h"
#include "engine/scene/registry.h"
#include "game/actors/player.h"
#include "game/actors/player_animation.h"
#include "game/story/story_base.h"

namespace game {

class Story05 : public StoryBase {
  PINFOLD_TYPE(Story05)
 public:
  template <class Self>
  static void Describe(engine::Fields<Self>& f) {
    StoryBase::Describe(f);
    f.Field("objHelp", &Story05::objHelp);
    f.Field("objWindowClose", &Story05::objWindowClose);
    f.Field("objWindowOpen", &Story05::objWindowOpen);
    f.Field("objReply", &Story05::objReply);
    f.Field("girlHelpClip", &Story05::girlHelpClip);
    f.Field("windowClip", &Story05::windowClip);
    f.Field("surpriseClip", &Story05::surpriseClip);
    f.Method("DoneStep1", &Story05::DoneStep1);
  }

  engine::ObjRef objHelp;  // the help bubble
  engine::ObjRef objWindowClose, objWindowOpen;
  engine::ObjRef objReply;  // the hero's answer
  engine::AudioClip girlHelpClip, windowClip, surpriseClip;
  bool isDoneStep1 = false;

  engine::Routine IEStartGame() override {
    if (PlayerAnimation* a = HeroAnimation()) a->PlayRun();
    HeroWalk(1.4f, DIRECTION::Right);
    co_await engine::WaitForSeconds{1.2};
    Show(objHelp, true);
    PlaySound(girlHelpClip, 1);
  }

  void DoneStep1() {
    if (isDoneStep1) return;
    isDoneStep1 = true;
    StartRoutine(IEStep1());
  }

 private:
  engine::Routine IEStep1() {
    HeroStop();
    if (PlayerAnimation* a = HeroAnimation()) a->PlayStory1Part2();
    PlaySound(surpriseClip, 1);
    co_await engine::WaitForSeconds{0.8};
    if (Player* hero = player.Get()) hero->FlipX();
    Show(objHelp, false);
    Show(objWindowClose, false);
    Show(objWindowOpen, true);
    PlaySound(windowClip, 1);
    co_await engine::WaitForSeconds{0.6};
    Show(objReply, true);
    co_await engine::WaitForSeconds{1.8};
    Show(objReply, false);
    HeroRun(3, DIRECTION::Left);
  }
};

PINFOLD_COMPONENT(Story05);

}  // namespace game
